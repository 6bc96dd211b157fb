1 1
"data/ui/mainmenu/button.png" 256 64 256 64 1 256 64
0 0
1 2
1
0 0
544 -448 0 0 0
800 -448 0 1 0
544 -512 0 0 1
800 -512 0 1 1
7
1 0 "unregistered"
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
544 -512 800 -448
0
