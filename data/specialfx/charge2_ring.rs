1 1
"data/specialfx/charge2_ring.png" 64 64 64 64 1 64 64
0 0
3
1
1 0 -32 32 0 0 64 64
1
1 0 "play"
15 0 0
-32 -32 32 32
0
