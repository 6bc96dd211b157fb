1 1
"data/ui/mapskillinv/mapplayer.png" 32 32 32 32 1 32 32
0 0
1 2
1
0 0
-12 12 0 0 0
12 12 0 1 0
-12 -12 0 0 1
12 -12 0 1 1
1
1 0 "player"
1 0 0
-12 -12 12 12
0
