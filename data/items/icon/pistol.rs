1 1
"data/items/icon/pistol.png" 32 32 32 32 1 32 32
0 0
3
1
0 0 -16 16 0 0 32 32
7
1 0 "pistol"
4 0 0
1 1 "pistol"
4 0 0
1 2 "pistol"
4 0 0
1 3 "pistol"
4 0 0
1 4 "pistol"
4 0 0
1 5 "pistol"
4 0 0
1 6 "pistol"
4 0 0
-16 -16 16 16
0
