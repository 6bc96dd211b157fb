1 1
"data/items/icon/rope.png" 32 32 32 32 1 32 32
0 0
3
1
0 0 -16 16 0 0 32 32
7
1 0 "rope"
4 0 0
1 1 "rope"
4 0 0
1 2 "rope"
4 0 0
1 3 "rope"
4 0 0
1 4 "rope"
4 0 0
1 5 "rope"
4 0 0
1 6 "rope"
4 0 0
-16 -16 16 16
0
