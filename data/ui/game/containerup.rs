1 1
"data/ui/game/containerlight.png" 32 32 32 32 1 32 32
0 0
0 2
1
0 0
55 135 0 0 0
83 135 0 1 0
55 115 0 0 1
83 135 0 1 0
83 115 0 1 1
55 115 0 0 1
7
1 0 "plain"
1 0 0
1 1 "idle"
1 0 0
1 2 "focused"
1 0 0
1 3 "released"
1 0 0
1 5 "pressed"
1 0 0
1 5 "held"
1 0 0
1 6 "repeat"
1 0 0
55 115 83 135
0
