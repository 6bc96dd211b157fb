2 1
"data/ui/mapskillinv/liferightarm.png" 64 64 64 64 1 64 64
"data/ui/mapskillinv/liferightarm.png" 64 64 64 64 1 64 64
0 0
0 2
1
0 0
604 -235 0 0 0
640 -235 0 1 0
604 -445 0 0 1
640 -235 0 1 0
640 -445 0 1 1
604 -445 0 0 1
1
1 0 "part"
1 0 0
604 -445 640 -235
0
