ver1.3 
0 0 1 0.8359375 0.626953125 0.003 0
1 1 0.9 0.8 3000 0 1024 -1024 -800
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0.2 0.2 0.5 0.5 1500 0 1024 -1024 -800
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0.9 0.6 0.2 0 400 2 800 -800 -100
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
1024 -1024 -525 1024 -1024 -525 0 0 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 angle "0"
 ambient_NumSounds "0"
 boundx1 "0"
 boundx2 "2048"
 boundy1 "-2048"
 boundy2 "0"
 camera_lock "0"
 lightcustom0 "1"
 title "Test level"
}

{

area1
"Data\\Models//./TEST_AREA.rs"
1 0 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
1024 -1024 0 1024 -1024 0 0 0 
1024 -1024 
0 0 0 0 0 0 0 0 0 
64 64 64 64 64 64 0 0 0 
1 0
{
}

entry1
0 0 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
300 -300 0 300 -300 0 0 0 
300 -300 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 rotate "2"
}

entry2
0 0 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
600 -600 0 600 -600 0 0 0 
600 -600 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 rotate "0"
}

lamp1
1 0 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
900 -300 0 900 -300 0 0 0 
900 -300 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 light_showbyday "0"
 light_showbynight "1"
}

npc_guard1
1 0 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
1200 -1200 0 1200 -1200 0 0 0 
1200 -1200 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 health_totalmult "50"
 light_showbyday "1"
 light_showbynight "1"
 state "idle"
}

struc_spelled0
"data/models/test_crate.rs"
1 0 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
700 -700 0 700 -700 0 0 0 
700 -700 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_spelled1
"DATA/MODELS/TEST_CRATE.RS"
1 0 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
740 -740 0 740 -740 0 0 0 
740 -740 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_spelled2
"Data/Models/Test_Crate.rs"
1 0 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
780 -780 0 780 -780 0 0 0 
780 -780 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_spelled3
"./data/models/test_crate.rs"
1 0 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
820 -820 0 820 -820 0 0 0 
820 -820 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_spelled4
"data//models//test_crate.rs"
1 0 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
860 -860 0 860 -860 0 0 0 
860 -860 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_spelled5
"data/./models/./test_crate.rs"
1 0 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
900 -900 0 900 -900 0 0 0 
900 -900 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_spelled6
"data\models\test_crate.rs"
1 0 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
940 -940 0 940 -940 0 0 0 
940 -940 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_spelled7
".\DATA\models\Test_Crate.RS"
1 0 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
980 -980 0 980 -980 0 0 0 
980 -980 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_spelled8
"data/models/test_crate.rs/"
1 0 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
1020 -1020 0 1020 -1020 0 0 0 
1020 -1020 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_spelled9
"./DATA//Models/.\TEST_CRATE.rs"
1 0 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
1060 -1060 0 1060 -1060 0 0 0 
1060 -1060 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_spelled10
"data/models/TEST_CRATE.RS"
1 0 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
1100 -1100 0 1100 -1100 0 0 0 
1100 -1100 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_spelled11
"data/MODELS/test_crate.rs"
1 0 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
1140 -1140 0 1140 -1140 0 0 0 
1140 -1140 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

}
