1 1
"data/items/icon/sabre.png" 32 32 32 32 1 32 32
0 0
3
1
0 0 -16 16 0 0 32 32
7
1 0 "sabre"
4 0 0
1 1 "sabre"
4 0 0
1 2 "sabre"
4 0 0
1 3 "sabre"
4 0 0
1 4 "sabre"
4 0 0
1 5 "sabre"
4 0 0
1 6 "sabre"
4 0 0
-16 -16 16 16
0
