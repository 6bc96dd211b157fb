1 1
"data/models/village/ring.png" 128 128 128 128 1 128 128
0 0
3
1
1 0 -1 1 0 0 1 1
2
1 1 "this.line0 = '';"
1 -1 0
1 0 "this.voicefocus = 'npc_maren';" "this.camerafocus = 'npc_maren';" "this.line0 = 'The bell, stranger. The hollow lies east, beyond the meadow.';" "this.line1 = 'Black Hannu keeps it close.';" "this.line2 = '';" "this.line3 = '';" "this.line4 = '';" "this.line5 = '';" "this.line6 = '';"
300 -1 0
-1 -1 1 1
0
