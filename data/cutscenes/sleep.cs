1 1
"data/models/village/ring.png" 128 128 128 128 1 128 128
0 0
3
1
1 0 -1 1 0 0 1 1
4
1 1 "this.line0 = '';"
1 -1 0
1 2 "FadeOut();"
85 -1 0
1 3 "Rest(480);" "FadeIn();"
85 -1 0
1 0 "minutes = globals.time_hour * 60 + globals.time_minute;" "if (minutes >= 330 && minutes < 720) ScreenMessage('You sleep eight hours and wake in the morning, rested, your wounds closed.', 3);" "else if (minutes >= 720 && minutes < 1020) ScreenMessage('You sleep eight hours and wake in the afternoon, rested, your wounds closed.', 3);" "else if (minutes >= 1020 && minutes < 1170) ScreenMessage('You sleep eight hours and wake in the evening, rested, your wounds closed.', 3);" "else ScreenMessage('You sleep eight hours and wake in the dark of night, rested, your wounds closed.', 3);"
2 -1 0
-1 -1 1 1
0
