1 1
"data/items/icon/bullets.png" 32 32 32 32 1 32 32
0 0
3
1
0 0 -16 16 0 0 32 32
7
1 0 "bullets"
4 0 0
1 1 "bullets"
4 0 0
1 2 "bullets"
4 0 0
1 3 "bullets"
4 0 0
1 4 "bullets"
4 0 0
1 5 "bullets"
4 0 0
1 6 "bullets"
4 0 0
-16 -16 16 16
0
