2 1
"data/ui/mapskillinv/lifehead.png" 64 64 64 64 1 64 64
"data/ui/mapskillinv/lifehead.png" 64 64 64 64 1 64 64
0 0
0 2
1
0 0
500 -150 0 0 0
580 -150 0 1 0
500 -230 0 0 1
580 -150 0 1 0
580 -230 0 1 1
500 -230 0 0 1
1
1 0 "part"
1 0 0
500 -230 580 -150
0
