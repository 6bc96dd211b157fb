1 1
"data/items/icon/money_pouch.png" 32 32 32 32 1 32 32
0 0
3
1
0 0 -16 16 0 0 32 32
7
1 0 "money_pouch"
4 0 0
1 1 "money_pouch"
4 0 0
1 2 "money_pouch"
4 0 0
1 3 "money_pouch"
4 0 0
1 4 "money_pouch"
4 0 0
1 5 "money_pouch"
4 0 0
1 6 "money_pouch"
4 0 0
-16 -16 16 16
0
