1 1
"data/specialfx/strong.png" 32 32 32 32 1 32 32
0 0
3
1
1 0 -16 16 0 0 32 32
1
1 0 "play"
30 0 0
-16 -16 16 16
0
