2 1
"data/ui/mapskillinv/liferightarm.png" 64 64 64 64 1 64 64
"data/ui/mapskillinv/liferightarm.png" 64 64 64 64 1 64 64
0 0
1 2
1
0 0
110 400 0 0 0
190 400 0 1 0
110 80 0 0 1
190 80 0 1 1
1
1 0 "part"
1 0 0
110 80 190 400
0
