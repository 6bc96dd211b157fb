1 1
"data/specialfx/lightning_hitN.png" 64 32 64 32 1 64 32
0 0
3
2
1 0 -16 16 0 0 32 32
1 0 -16 16 32 0 64 32
1
2 0 "play"
2 0 0
2 1 0
-16 -16 16 16
0
