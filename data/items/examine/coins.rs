1 1
"data/items/examine/coins.png" 64 64 64 64 1 64 64
0 0
3
1
0 0 -32 32 0 0 64 64
1
1 0 "coins"
4 0 0
-32 -32 32 32
0
