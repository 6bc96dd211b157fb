1 1
"data/items/world/bread.png" 32 32 32 32 1 32 32
0 0
3
1
0 0 -16 16 0 0 32 32
2
1 0 "lie"
4 0 0
1 0 "land"
4 0 0
-16 -16 16 16
0
