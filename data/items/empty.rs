1 1
"data/items/empty.png" 4 4 4 4 1 4 4
0 0
0 2
1
0 0
-18 18 0 0 0
18 18 0 1 0
-18 -18 0 0 1
18 18 0 1 0
18 -18 0 1 1
-18 -18 0 0 1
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
-18 -18 18 18
0
