1 1
"data/items/icon/bell.png" 32 32 32 32 1 32 32
0 0
3
1
0 0 -16 16 0 0 32 32
7
1 0 "bell"
4 0 0
1 1 "bell"
4 0 0
1 2 "bell"
4 0 0
1 3 "bell"
4 0 0
1 4 "bell"
4 0 0
1 5 "bell"
4 0 0
1 6 "bell"
4 0 0
-16 -16 16 16
0
