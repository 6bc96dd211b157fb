2 1
"data/textures/test.png" 64 64 64 64 0 64 64
"data/textures/test.tga" 32 32 64 64 0 32 32
1 1
"data/soundfx/test.wav" 1
0 2
1
0 0
-16 -16 0 0 1
16 -16 0 1 1
-16 16 0 0 0
16 -16 0 1 1
16 16 0 1 0
-16 16 0 0 0
1
1 0 "still"
1 0 0
-16 -16 16 16
0
