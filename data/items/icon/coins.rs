1 1
"data/items/icon/coins.png" 32 32 32 32 1 32 32
0 0
3
1
0 0 -16 16 0 0 32 32
7
1 0 "coins"
4 0 0
1 1 "coins"
4 0 0
1 2 "coins"
4 0 0
1 3 "coins"
4 0 0
1 4 "coins"
4 0 0
1 5 "coins"
4 0 0
1 6 "coins"
4 0 0
-16 -16 16 16
0
