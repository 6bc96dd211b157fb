2 1
"data/ui/mapskillinv/lifelegs.png" 64 64 64 64 1 64 64
"data/ui/mapskillinv/lifelegs.png" 64 64 64 64 1 64 64
0 0
0 2
1
0 0
490 -334 0 0 0
590 -334 0 1 0
490 -518 0 0 1
590 -334 0 1 0
590 -518 0 1 1
490 -518 0 0 1
1
1 0 "part"
1 0 0
490 -518 590 -334
0
