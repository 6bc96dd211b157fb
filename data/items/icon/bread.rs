1 1
"data/items/icon/bread.png" 32 32 32 32 1 32 32
0 0
3
1
0 0 -16 16 0 0 32 32
7
1 0 "bread"
4 0 0
1 1 "bread"
4 0 0
1 2 "bread"
4 0 0
1 3 "bread"
4 0 0
1 4 "bread"
4 0 0
1 5 "bread"
4 0 0
1 6 "bread"
4 0 0
-16 -16 16 16
0
