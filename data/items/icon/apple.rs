1 1
"data/items/icon/apple.png" 32 32 32 32 1 32 32
0 0
3
1
0 0 -16 16 0 0 32 32
7
1 0 "apple"
4 0 0
1 1 "apple"
4 0 0
1 2 "apple"
4 0 0
1 3 "apple"
4 0 0
1 4 "apple"
4 0 0
1 5 "apple"
4 0 0
1 6 "apple"
4 0 0
-16 -16 16 16
0
