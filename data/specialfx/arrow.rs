1 1
"data/specialfx/arrow.png" 32 8 32 8 1 32 8
0 0
3
1
1 0 -16 4 0 0 32 8
1
1 0 "still"
1 0 0
-16 -4 16 4
0
