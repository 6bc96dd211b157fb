1 1
"data/ui/mapskillinv/mapmarker.png" 32 32 32 32 1 32 32
0 0
1 2
1
0 0
-10 10 0 0 0
10 10 0 1 0
-10 -10 0 0 1
10 -10 0 1 1
1
1 0 "marker"
1 0 0
-10 -10 10 10
0
