2 1
"data/ui/mapskillinv/lifetorso.png" 64 64 64 64 1 64 64
"data/ui/mapskillinv/lifetorso.png" 64 64 64 64 1 64 64
0 0
0 2
1
0 0
480 -235 0 0 0
600 -235 0 1 0
480 -430 0 0 1
600 -235 0 1 0
600 -430 0 1 1
480 -430 0 0 1
1
1 0 "part"
1 0 0
480 -430 600 -235
0
