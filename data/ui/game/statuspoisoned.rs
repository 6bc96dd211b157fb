1 1
"data/ui/game/statuspoisoned.png" 32 32 32 32 1 32 32
0 0
0 2
1
0 0
798 -624 0 0 0
820 -624 0 1 0
798 -646 0 0 1
820 -624 0 1 0
820 -646 0 1 1
798 -646 0 0 1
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
798 -646 820 -624
0
