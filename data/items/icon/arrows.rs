1 1
"data/items/icon/arrows.png" 32 32 32 32 1 32 32
0 0
3
1
0 0 -16 16 0 0 32 32
7
1 0 "arrows"
4 0 0
1 1 "arrows"
4 0 0
1 2 "arrows"
4 0 0
1 3 "arrows"
4 0 0
1 4 "arrows"
4 0 0
1 5 "arrows"
4 0 0
1 6 "arrows"
4 0 0
-16 -16 16 16
0
