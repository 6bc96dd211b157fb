2 1
"data/ui/mapskillinv/lifeleftarm.png" 64 64 64 64 1 64 64
"data/ui/mapskillinv/lifeleftarm.png" 64 64 64 64 1 64 64
0 0
0 2
1
0 0
454 -158 0 0 0
486 -158 0 1 0
454 -340 0 0 1
486 -158 0 1 0
486 -340 0 1 1
454 -340 0 0 1
1
1 0 "part"
1 0 0
454 -340 486 -158
0
