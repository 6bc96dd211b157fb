1 1
"data/items/icon/hook.png" 32 32 32 32 1 32 32
0 0
3
1
0 0 -16 16 0 0 32 32
7
1 0 "hook"
4 0 0
1 1 "hook"
4 0 0
1 2 "hook"
4 0 0
1 3 "hook"
4 0 0
1 4 "hook"
4 0 0
1 5 "hook"
4 0 0
1 6 "hook"
4 0 0
-16 -16 16 16
0
