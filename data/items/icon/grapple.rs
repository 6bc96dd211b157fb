1 1
"data/items/icon/grapple.png" 32 32 32 32 1 32 32
0 0
3
1
0 0 -16 16 0 0 32 32
7
1 0 "grapple"
4 0 0
1 1 "grapple"
4 0 0
1 2 "grapple"
4 0 0
1 3 "grapple"
4 0 0
1 4 "grapple"
4 0 0
1 5 "grapple"
4 0 0
1 6 "grapple"
4 0 0
-16 -16 16 16
0
