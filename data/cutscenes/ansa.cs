0 0
0 0
0 1
1
0
0
0 0 0 0 0
0 0 0 0 0
0 0 0 0 0
7
1 1
1 -1 0
1 2 "this.voicefocus = 'npc_villager'; this.line0 = 'Welcome to our village, stranger.'; this.line1 = 'The well never runs dry, they say.'; this.line2 = ''; this.line3 = ''; this.line4 = ''; this.line5 = ''; this.line6 = '';"
180 -1 0
1 2 "this.voicefocus = 'npc_villager'; this.line0 = 'Who guards the east road?'; this.line1 = 'Is there somewhere to trade?'; this.line2 = 'Farewell.'; this.line3 = ''; this.line4 = ''; this.line5 = ''; this.line6 = ''; this.target0 = 3; this.target1 = 4; this.target2 = 6;"
1 -1 0
1 5 "this.voicefocus = 'npc_villager'; this.line0 = 'A hard man in a red tunic, with his archer and his healer.'; this.line1 = 'They keep to their yard in the south-east. Stay out of it.'; this.line2 = ''; this.line3 = ''; this.line4 = ''; this.line5 = ''; this.line6 = '';"
180 -1 0
1 5 "this.voicefocus = 'npc_villager'; this.line0 = 'Tuomas by the square sells apples and rope.'; this.line1 = 'Pay with your pouch.'; this.line2 = ''; this.line3 = ''; this.line4 = ''; this.line5 = ''; this.line6 = '';"
180 -1 0
1 5 "this.voicefocus = 'npc_villager'; this.line0 = '(more)'; this.line1 = ''; this.line2 = ''; this.line3 = ''; this.line4 = ''; this.line5 = ''; this.line6 = ''; this.target0 = 2;"
1 -1 0
1 0 "this.voicefocus = 'npc_villager'; this.line0 = 'Safe travels.'; this.line1 = ''; this.line2 = ''; this.line3 = ''; this.line4 = ''; this.line5 = ''; this.line6 = '';"
90 -1 0
-1 -1 1 1
0
