1 1
"data/models/village/ring.png" 128 128 128 128 1 128 128
0 0
3
1
1 0 -1 1 0 0 1 1
6
1 1 "this.line0 = '';"
1 -1 0
1 2 "this.voicefocus = 'npc_maren';" "this.camerafocus = 'npc_maren';" "this.line0 = 'Robbers came down from the hollow beyond the meadow three nights ago.';" "this.line1 = 'They took the silver bell from our well-house.';" "this.line2 = 'Without it nobody hears the alarm when they come again.';" "this.line3 = '';" "this.line4 = '';" "this.line5 = '';" "this.line6 = '';"
300 -1 0
1 2 "this.line0 = 'I will bring your bell back.';" "this.line1 = 'Who are these robbers?';" "this.line2 = 'Not now.';" "this.line3 = '';" "this.line4 = '';" "this.line5 = '';" "this.line6 = '';" "this.target0 = 3;" "this.target1 = 4;" "this.target2 = 5;"
30 -1 0
1 0 "this.voicefocus = 'npc_maren';" "this.camerafocus = 'npc_maren';" "ActivateEntry(0);" "UpdateMap(0, 2);" "NewSkill('yellow', 0);" "ActivateHint(8);" "this.line0 = 'Bless you. Go east through the meadow; the hollow lies beyond it.';" "this.line1 = 'Take these old words with you: spoken at a man, they slow his step.';" "this.line2 = 'Their chief is Black Hannu. He keeps what he steals close.';" "this.line3 = '';" "this.line4 = '';" "this.line5 = '';" "this.line6 = '';"
300 -1 0
1 2 "this.voicefocus = 'npc_maren';" "this.camerafocus = 'npc_maren';" "this.line0 = 'Cutthroats with knives, and poachers who shoot from afar.';" "this.line1 = 'Black Hannu leads them. He wears black and a gold chain.';" "this.line2 = 'They watch the meadow road, so go armed.';" "this.line3 = '';" "this.line4 = '';" "this.line5 = '';" "this.line6 = '';"
300 -1 0
1 0 "this.voicefocus = 'npc_maren';" "this.camerafocus = 'npc_maren';" "this.line0 = 'Then I will wait. Do not wait too long.';" "this.line1 = '';" "this.line2 = '';" "this.line3 = '';" "this.line4 = '';" "this.line5 = '';" "this.line6 = '';"
300 -1 0
-1 -1 1 1
0
