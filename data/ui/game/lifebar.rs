1 1
"data/ui/game/lifebar.png" 8 64 8 64 1 8 64
0 0
3
1
1 0 -10 64 0 0 8 64
1
1 0 "bar"
30 0 0
-10 0 -2 64
0
