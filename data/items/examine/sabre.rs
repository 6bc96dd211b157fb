1 1
"data/items/examine/sabre.png" 64 64 64 64 1 64 64
0 0
3
1
0 0 -32 32 0 0 64 64
1
1 0 "sabre"
4 0 0
-32 -32 32 32
0
