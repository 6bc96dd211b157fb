2 1
"data/ui/mapskillinv/lifeleftarm.png" 64 64 64 64 1 64 64
"data/ui/mapskillinv/lifeleftarm.png" 64 64 64 64 1 64 64
0 0
0 2
1
0 0
440 -235 0 0 0
476 -235 0 1 0
440 -445 0 0 1
476 -235 0 1 0
476 -445 0 1 1
440 -445 0 0 1
1
1 0 "part"
1 0 0
440 -445 476 -235
0
