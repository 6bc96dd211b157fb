2 1
"data/ui/mapskillinv/lifehead.png" 64 64 64 64 1 64 64
"data/ui/mapskillinv/lifehead.png" 64 64 64 64 1 64 64
0 0
0 2
1
0 0
509 -92 0 0 0
571 -92 0 1 0
509 -154 0 0 1
571 -92 0 1 0
571 -154 0 1 1
509 -154 0 0 1
1
1 0 "part"
1 0 0
509 -154 571 -92
0
