2 1
"data/ui/mapskillinv/lifehead.png" 64 64 64 64 1 64 64
"data/ui/mapskillinv/lifehead.png" 64 64 64 64 1 64 64
0 0
1 2
1
0 0
-80 560 0 0 0
80 560 0 1 0
-80 400 0 0 1
80 400 0 1 1
1
1 0 "part"
1 0 0
-80 400 80 560
0
