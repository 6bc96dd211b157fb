1 1
"data/ui/game/statusfatigued.png" 32 32 32 32 1 32 32
0 0
0 2
1
0 0
750 -624 0 0 0
772 -624 0 1 0
750 -646 0 0 1
772 -624 0 1 0
772 -646 0 1 1
750 -646 0 0 1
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
750 -646 772 -624
0
