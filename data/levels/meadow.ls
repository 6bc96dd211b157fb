ver1.3 
0 0 1 0.8359375 0.626953125 0.003 0
0.5 0.5 0.45 0 2000 0 512 -512 -1200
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
512 -512 -525 512 -512 -525 0 0 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 title "The meadow"
 angle "0"
 boundx1 "0"
 boundx2 "1024"
 boundy1 "-1024"
 boundy2 "0"
 camera_lock "1"
 ambient_DaySound "data/music/ambient_wind.ogg"
 ambient_NightSound "data/music/ambient_night.ogg"
 ambient_NumSounds "1"
 ambient_sound0 "data/soundfx/ambient/bird2.wav"
 ambient_lagmin0 "60"
 ambient_lagmax0 "240"
 ambient_volmin0 "0.5"
 ambient_volmax0 "1"
 NumTrigger_1_0 "1"
 trigger_1_0_0_enabled "1"
 trigger_1_0_0_x1 "0"
 trigger_1_0_0_y1 "-530"
 trigger_1_0_0_x2 "90"
 trigger_1_0_0_y2 "-700"
 trigger_1_0_0_type "changelevel"
 trigger_1_0_0_wparam "1"
 trigger_1_0_0_lparam "10"
 trigger_1_0_0_description "village"
}

{

area00
"data/models/village/meadow.rs"
1 0 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
256 -256 0 256 -256 0 0 0 
256 -256 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

area01
"data/models/village/meadow.rs"
1 0 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
768 -256 0 768 -256 0 0 0 
768 -256 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

area10
"data/models/village/meadow.rs"
1 0 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
256 -768 0 256 -768 0 0 0 
256 -768 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

area11
"data/models/village/meadow.rs"
1 0 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
768 -768 0 768 -768 0 0 0 
768 -768 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

entry0
1 0 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
180 -600 0 180 -600 0 0 0 
180 -600 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 rotate "2"
 light_showbyday "1"
 light_showbynight "1"
}

spot_gate
1 0 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
40 -600 0 40 -600 0 0 0 
40 -600 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_sign
"data/models/village/signpost.rs"
1 0 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
130 -480 0 130 -480 0 0 0 
130 -480 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_stone0
"data/models/village/stone.rs"
1 0 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
300 -200 0 300 -200 0 0 0 
300 -200 
0 0 0 0 0 0 0 0 0 
1.2 1.2 1.2 1.2 1.2 1.2 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_stone1
"data/models/village/stone.rs"
1 0 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
700 -300 0 700 -300 0 0 0 
700 -300 
0 0 0 0 0 0 0 0 0 
1.2 1.2 1.2 1.2 1.2 1.2 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_stone2
"data/models/village/stone.rs"
1 0 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
820 -760 0 820 -760 0 0 0 
820 -760 
0 0 0 0 0 0 0 0 0 
1.2 1.2 1.2 1.2 1.2 1.2 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_stone3
"data/models/village/stone.rs"
1 0 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
420 -820 0 420 -820 0 0 0 
420 -820 
0 0 0 0 0 0 0 0 0 
1.2 1.2 1.2 1.2 1.2 1.2 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_stone4
"data/models/village/stone.rs"
1 0 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
600 -560 0 600 -560 0 0 0 
600 -560 
0 0 0 0 0 0 0 0 0 
1.2 1.2 1.2 1.2 1.2 1.2 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0
"data/models/village/tree.rs"
1 0 1 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
900 -150 0 900 -150 0 0 0 
900 -150 
0 0 0 0 0 0 0 0 0 
1.3 1.3 1.3 1.3 1.3 1.3 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree1
"data/models/village/tree.rs"
1 0 1 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
120 -900 0 120 -900 0 0 0 
120 -900 
0 0 0 0 0 0 0 0 0 
1.3 1.3 1.3 1.3 1.3 1.3 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree2
"data/models/village/tree.rs"
1 0 1 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
950 -950 0 950 -950 0 0 0 
950 -950 
0 0 0 0 0 0 0 0 0 
1.3 1.3 1.3 1.3 1.3 1.3 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

}
