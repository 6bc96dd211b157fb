1 1
"data/items/icon/leather_armor.png" 32 32 32 32 1 32 32
0 0
3
1
0 0 -16 16 0 0 32 32
7
1 0 "leather_armor"
4 0 0
1 1 "leather_armor"
4 0 0
1 2 "leather_armor"
4 0 0
1 3 "leather_armor"
4 0 0
1 4 "leather_armor"
4 0 0
1 5 "leather_armor"
4 0 0
1 6 "leather_armor"
4 0 0
-16 -16 16 16
0
