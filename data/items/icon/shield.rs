1 1
"data/items/icon/shield.png" 32 32 32 32 1 32 32
0 0
3
1
0 0 -16 16 0 0 32 32
7
1 0 "shield"
4 0 0
1 1 "shield"
4 0 0
1 2 "shield"
4 0 0
1 3 "shield"
4 0 0
1 4 "shield"
4 0 0
1 5 "shield"
4 0 0
1 6 "shield"
4 0 0
-16 -16 16 16
0
