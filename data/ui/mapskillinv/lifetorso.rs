2 1
"data/ui/mapskillinv/lifetorso.png" 64 64 64 64 1 64 64
"data/ui/mapskillinv/lifetorso.png" 64 64 64 64 1 64 64
0 0
0 2
1
0 0
490 -158 0 0 0
590 -158 0 1 0
490 -330 0 0 1
590 -158 0 1 0
590 -330 0 1 1
490 -330 0 0 1
1
1 0 "part"
1 0 0
490 -330 590 -158
0
