2 1
"data/ui/mapskillinv/lifelegs.png" 64 64 64 64 1 64 64
"data/ui/mapskillinv/lifelegs.png" 64 64 64 64 1 64 64
0 0
1 2
1
0 0
-100 100 0 0 0
100 100 0 1 0
-100 -300 0 0 1
100 -300 0 1 1
1
1 0 "part"
1 0 0
-100 -300 100 100
0
