1 1
"data/models/village/ring.png" 128 128 128 128 1 128 128
0 0
3
1
1 0 -1 1 0 0 1 1
3
1 1 "this.line0 = '';"
1 -1 0
1 2 "this.voicefocus = 'npc_maren';" "this.camerafocus = 'npc_maren';" "GiveItem('bell', 1);" "RemapEntry(2, 3);" "ScoreUp(100);" "TakeMoney(50);" "this.line0 = 'Our bell! You found it, and Hannu will not trouble us again.';" "this.line1 = 'Take these coins. It is all the village can spare.';" "this.line2 = '';" "this.line3 = '';" "this.line4 = '';" "this.line5 = '';" "this.line6 = '';"
300 -1 0
1 0 "this.voicefocus = 'npc_maren';" "this.camerafocus = 'npc_maren';" "globals.wingame = 1;" "this.line0 = 'Tonight the bell rings over the well again.';" "this.line1 = 'Stay as long as you like, friend of the village.';" "this.line2 = '';" "this.line3 = '';" "this.line4 = '';" "this.line5 = '';" "this.line6 = '';"
300 -1 0
-1 -1 1 1
0
