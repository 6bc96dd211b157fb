2 1
"data/ui/mapskillinv/lifelegs.png" 64 64 64 64 1 64 64
"data/ui/mapskillinv/lifelegs.png" 64 64 64 64 1 64 64
0 0
0 2
1
0 0
480 -435 0 0 0
600 -435 0 1 0
480 -700 0 0 1
600 -435 0 1 0
600 -700 0 1 1
480 -700 0 0 1
1
1 0 "part"
1 0 0
480 -700 600 -435
0
