1 1
"data/specialfx/icons/sensetrap.png" 32 32 32 32 1 32 32
0 0
3
1
1 0 -16 60 0 0 32 32
1
1 0 "trap"
30 0 0
-16 28 16 60
0
