1 1
"data/npcs/EXAMINE/default.png" 128 128 128 128 1 128 128
0 0
3
1
1 0 -64 64 0 0 128 128
1
1 0 "still"
1 0 0
-64 -64 64 64
0
