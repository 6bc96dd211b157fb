1 1
"data/items/icon/helm.png" 32 32 32 32 1 32 32
0 0
3
1
0 0 -16 16 0 0 32 32
7
1 0 "helm"
4 0 0
1 1 "helm"
4 0 0
1 2 "helm"
4 0 0
1 3 "helm"
4 0 0
1 4 "helm"
4 0 0
1 5 "helm"
4 0 0
1 6 "helm"
4 0 0
-16 -16 16 16
0
