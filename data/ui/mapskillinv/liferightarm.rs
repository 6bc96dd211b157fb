2 1
"data/ui/mapskillinv/liferightarm.png" 64 64 64 64 1 64 64
"data/ui/mapskillinv/liferightarm.png" 64 64 64 64 1 64 64
0 0
0 2
1
0 0
594 -158 0 0 0
626 -158 0 1 0
594 -340 0 0 1
626 -158 0 1 0
626 -340 0 1 1
594 -340 0 0 1
1
1 0 "part"
1 0 0
594 -340 626 -158
0
