1 1
"data/specialfx/arrow_trail.png" 4 32 4 32 1 4 32
0 0
3
1
1 0 -2 32 0 0 4 32
1
1 0 "play"
9 0 0
-2 0 2 32
0
