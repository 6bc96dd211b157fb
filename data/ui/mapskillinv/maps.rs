3 1
"data/ui/mapskillinv/world.png" 512 512 512 512 1 512 512
"data/ui/mapskillinv/area.png" 512 512 512 512 1 512 512
"data/ui/mapskillinv/area.png" 512 512 512 512 1 512 512
0 0
1 2
1
0 0
64 -40 0 0 0
960 -40 0 1 0
64 -700 0 0 1
960 -700 0 1 1
1
1 0 "map"
1 0 0
64 -700 960 -40
0
