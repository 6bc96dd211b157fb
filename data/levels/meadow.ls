ver1.3 
0 0 1 0.8359375 0.626953125 0.003 0
0.5 0.5 0.45 0 2000 0 1024 -512 -1200
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0.5 0.5 0.45 0 2000 0 1024 -512 -1200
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
1024 -512 -525 1024 -512 -525 0 0 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 levelname "The meadow"
 music "meadow"
 angle "0"
 boundx1 "0"
 boundx2 "2048"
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
 NumTrigger_1_0 "5"
 trigger_1_0_0_enabled "1"
 trigger_1_0_0_x1 "0"
 trigger_1_0_0_y1 "-530"
 trigger_1_0_0_x2 "90"
 trigger_1_0_0_y2 "-700"
 trigger_1_0_0_type "changelevel"
 trigger_1_0_0_wparam "1"
 trigger_1_0_0_lparam "0"
 trigger_1_0_0_description "village"
 trigger_1_0_1_enabled "1"
 trigger_1_0_1_x1 "380"
 trigger_1_0_1_y1 "-512"
 trigger_1_0_1_x2 "440"
 trigger_1_0_1_y2 "-1023"
 trigger_1_0_1_type "miniscript"
 trigger_1_0_1_wparam "0"
 trigger_1_0_1_lparam "0"
 trigger_1_0_1_description "ActivateHint(4); ScreenMessage('Robbers ahead. Space takes up your weapon. Walk up to a foe, then hold the left button on him.'); this.trigger_0_0_0_enabled = 0; this.trigger_1_0_1_enabled = 0;"
 NumTrigger_0_0 "4"
 trigger_0_0_0_enabled "1"
 trigger_0_0_0_x1 "380"
 trigger_0_0_0_y1 "0"
 trigger_0_0_0_x2 "440"
 trigger_0_0_0_y2 "-511"
 trigger_0_0_0_type "miniscript"
 trigger_0_0_0_wparam "0"
 trigger_0_0_0_lparam "0"
 trigger_0_0_0_description "ActivateHint(4); ScreenMessage('Robbers ahead. Space takes up your weapon. Walk up to a foe, then hold the left button on him.'); this.trigger_0_0_0_enabled = 0; this.trigger_1_0_1_enabled = 0;"
 NumTrigger_1_3 "4"
 trigger_1_3_0_enabled "1"
 trigger_1_3_0_x1 "1940"
 trigger_1_3_0_y1 "-530"
 trigger_1_3_0_x2 "2047"
 trigger_1_3_0_y2 "-700"
 trigger_1_3_0_type "changelevel"
 trigger_1_3_0_wparam "0"
 trigger_1_3_0_lparam "0"
 trigger_1_3_0_description "hollow"
 music_combat "battle"
 mapworld_player_x "560"
 mapworld_player_y "-330"
 startscript "meadow"
 trigger_0_0_1_enabled "1"
 trigger_0_0_1_x1 "0"
 trigger_0_0_1_y1 "-330"
 trigger_0_0_1_x2 "290"
 trigger_0_0_1_y2 "-511"
 trigger_0_0_1_type "startscript"
 trigger_0_0_1_wparam "0"
 trigger_0_0_1_lparam "0"
 trigger_0_0_1_description "meadow_ward"
 trigger_1_0_2_enabled "1"
 trigger_1_0_2_x1 "0"
 trigger_1_0_2_y1 "-512"
 trigger_1_0_2_x2 "290"
 trigger_1_0_2_y2 "-900"
 trigger_1_0_2_type "startscript"
 trigger_1_0_2_wparam "0"
 trigger_1_0_2_lparam "0"
 trigger_1_0_2_description "meadow_ward"
 trigger_0_0_2_enabled "1"
 trigger_0_0_2_x1 "0"
 trigger_0_0_2_y1 "-290"
 trigger_0_0_2_x2 "330"
 trigger_0_0_2_y2 "-330"
 trigger_0_0_2_type "startscript"
 trigger_0_0_2_wparam "0"
 trigger_0_0_2_lparam "0"
 trigger_0_0_2_description "ward_leave"
 trigger_1_0_3_enabled "1"
 trigger_1_0_3_x1 "0"
 trigger_1_0_3_y1 "-900"
 trigger_1_0_3_x2 "330"
 trigger_1_0_3_y2 "-940"
 trigger_1_0_3_type "startscript"
 trigger_1_0_3_wparam "0"
 trigger_1_0_3_lparam "0"
 trigger_1_0_3_description "ward_leave"
 trigger_0_0_3_enabled "1"
 trigger_0_0_3_x1 "290"
 trigger_0_0_3_y1 "-330"
 trigger_0_0_3_x2 "330"
 trigger_0_0_3_y2 "-511"
 trigger_0_0_3_type "startscript"
 trigger_0_0_3_wparam "0"
 trigger_0_0_3_lparam "0"
 trigger_0_0_3_description "ward_leave"
 trigger_1_0_4_enabled "1"
 trigger_1_0_4_x1 "290"
 trigger_1_0_4_y1 "-512"
 trigger_1_0_4_x2 "330"
 trigger_1_0_4_y2 "-900"
 trigger_1_0_4_type "startscript"
 trigger_1_0_4_wparam "0"
 trigger_1_0_4_lparam "0"
 trigger_1_0_4_description "ward_leave"
 NumTrigger_0_3 "3"
 trigger_0_3_0_enabled "1"
 trigger_0_3_0_x1 "1740"
 trigger_0_3_0_y1 "-330"
 trigger_0_3_0_x2 "2047"
 trigger_0_3_0_y2 "-511"
 trigger_0_3_0_type "startscript"
 trigger_0_3_0_wparam "0"
 trigger_0_3_0_lparam "0"
 trigger_0_3_0_description "meadow_ward"
 trigger_1_3_1_enabled "1"
 trigger_1_3_1_x1 "1740"
 trigger_1_3_1_y1 "-512"
 trigger_1_3_1_x2 "2047"
 trigger_1_3_1_y2 "-900"
 trigger_1_3_1_type "startscript"
 trigger_1_3_1_wparam "0"
 trigger_1_3_1_lparam "0"
 trigger_1_3_1_description "meadow_ward"
 trigger_0_3_1_enabled "1"
 trigger_0_3_1_x1 "1700"
 trigger_0_3_1_y1 "-290"
 trigger_0_3_1_x2 "2047"
 trigger_0_3_1_y2 "-330"
 trigger_0_3_1_type "startscript"
 trigger_0_3_1_wparam "0"
 trigger_0_3_1_lparam "0"
 trigger_0_3_1_description "ward_leave"
 trigger_1_3_2_enabled "1"
 trigger_1_3_2_x1 "1700"
 trigger_1_3_2_y1 "-900"
 trigger_1_3_2_x2 "2047"
 trigger_1_3_2_y2 "-940"
 trigger_1_3_2_type "startscript"
 trigger_1_3_2_wparam "0"
 trigger_1_3_2_lparam "0"
 trigger_1_3_2_description "ward_leave"
 trigger_0_3_2_enabled "1"
 trigger_0_3_2_x1 "1700"
 trigger_0_3_2_y1 "-330"
 trigger_0_3_2_x2 "1740"
 trigger_0_3_2_y2 "-511"
 trigger_0_3_2_type "startscript"
 trigger_0_3_2_wparam "0"
 trigger_0_3_2_lparam "0"
 trigger_0_3_2_description "ward_leave"
 trigger_1_3_3_enabled "1"
 trigger_1_3_3_x1 "1700"
 trigger_1_3_3_y1 "-512"
 trigger_1_3_3_x2 "1740"
 trigger_1_3_3_y2 "-900"
 trigger_1_3_3_type "startscript"
 trigger_1_3_3_wparam "0"
 trigger_1_3_3_lparam "0"
 trigger_1_3_3_description "ward_leave"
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

area02
"data/models/village/meadow.rs"
1 0 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
1280 -256 0 1280 -256 0 0 0 
1280 -256 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

area03
"data/models/village/meadow.rs"
1 0 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
1792 -256 0 1792 -256 0 0 0 
1792 -256 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

area10
"data/models/village/meadow_road.rs"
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
"data/models/village/meadow_road.rs"
1 0 0 0 0
1 0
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

area12
"data/models/village/meadow_road.rs"
1 0 0 0 0
2 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
1280 -768 0 1280 -768 0 0 0 
1280 -768 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

area13
"data/models/village/meadow_road.rs"
1 0 0 0 0
3 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
1792 -768 0 1792 -768 0 0 0 
1792 -768 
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
330 -600 0 330 -600 0 0 0 
330 -600 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 rotate "2"
 light_showbyday "1"
 light_showbynight "1"
}

entry1
1 0 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
1718 -610 0 1718 -610 0 0 0 
1718 -610 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 rotate "6"
 light_showbyday "1"
 light_showbynight "1"
}

fx_night
"data/models/village/night.rs"
1 0 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
1024 -512 -90 1024 -512 -90 0 0 
1024 -512 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 light_showbyday "0"
 light_showbynight "1"
}

item1
"data/items/world/apple.rs"
1 0 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
1320 -660 0 1320 -660 0 0 0 
1320 -660 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 item_name "apple"
 count "2"
 text "Apples"
 light_showbyday "1"
 light_showbynight "1"
}

item2
"data/items/world/rope.rs"
1 0 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
1180 -300 0 1180 -300 0 0 0 
1180 -300 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 item_name "rope"
 count "1"
 text "A coil of rope"
 light_showbyday "1"
 light_showbynight "1"
}

item3
"data/items/world/helm.rs"
1 0 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
640 -720 0 640 -720 0 0 0 
640 -720 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 item_name "helm"
 count "1"
 text "An iron helm"
 light_showbyday "1"
 light_showbynight "1"
}

npc_cutthroat0
"data/npcs/body.rs"
1 1 1 0 0
6 0
1 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
1000 -380 0 1000 -380 0 0 0 
1000 -380 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 side "hostile"
 original_side "hostile"
 is_killable "1"
 sound_hit "npc_hit"
 sound_death "data/soundfx/npc_death.wav"
 sound_attackhit1 "blade_hit"
 behavior "melee_fight"
 health_totalmult "18"
 speed "5"
 sight_distance "450"
 defense "6"
 num_attacks "1"
 attack_rating0 "16"
 attack_mindamage0 "1"
 attack_maxdamage0 "3"
 attack_range0 "65"
 attack_lag0 "40"
 attack_soundhit1 "npc_hit"
 real_name "A cutthroat"
 examine_text "A robber in grey with a long knife and a red scarf."
 death_rs "data/npcs/dead/robber.rs"
 light_showbyday "1"
 light_showbynight "1"
 follow_entity "post_cutthroat0"
}

npc_poacher0
"data/npcs/body.rs"
1 1 1 0 0
7 0
1 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
1400 -740 0 1400 -740 0 0 0 
1400 -740 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 side "hostile"
 original_side "hostile"
 is_killable "1"
 sound_hit "npc_hit"
 sound_death "data/soundfx/npc_death.wav"
 sound_attackhit1 "arrow_hit"
 no_bounce "1"
 behavior "still_fight"
 health_totalmult "14"
 speed "4"
 sight_distance "300"
 defense "4"
 num_attacks "1"
 attack_rating0 "14"
 attack_mindamage0 "1"
 attack_maxdamage0 "3"
 attack_range0 "100"
 attack_lag0 "150"
 attack_rs0 "data/specialfx/arrow.rs"
 attack_rs_speed0 "14"
 real_name "A poacher"
 examine_text "A poacher turned robber, his bow always strung."
 death_rs "data/npcs/dead/poacher.rs"
 light_showbyday "1"
 light_showbynight "1"
 follow_entity "post_poacher0"
}

obj_sign_east
"data/models/sign.rs"
1 0 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
1880 -480 0 1880 -480 0 0 0 
1880 -480 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 is_interactive "1"
 read_level "0"
 action_text "East: the old hollow.
Scratched below: ROBBERS."
 examine_text "A signpost, its paint long gone."
 light_showbyday "1"
 light_showbynight "1"
}

post_cutthroat0
1 0 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
1000 -380 0 1000 -380 0 0 0 
1000 -380 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

post_poacher0
1 0 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
1400 -740 0 1400 -740 0 0 0 
1400 -740 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

spot_east
1 0 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
1980 -610 0 1980 -610 0 0 0 
1980 -610 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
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
1 1 0 0 0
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
1 1 0 0 0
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
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
760 -260 0 760 -260 0 0 0 
760 -260 
0 0 0 0 0 0 0 0 0 
1.2 1.2 1.2 1.2 1.2 1.2 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_stone2
"data/models/village/stone.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
1200 -560 0 1200 -560 0 0 0 
1200 -560 
0 0 0 0 0 0 0 0 0 
1.2 1.2 1.2 1.2 1.2 1.2 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_stone3
"data/models/village/stone.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
560 -840 0 560 -840 0 0 0 
560 -840 
0 0 0 0 0 0 0 0 0 
1.2 1.2 1.2 1.2 1.2 1.2 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_stone4
"data/models/village/stone.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
1200 -930 0 1200 -930 0 0 0 
1200 -930 
0 0 0 0 0 0 0 0 0 
1.2 1.2 1.2 1.2 1.2 1.2 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_stone5
"data/models/village/stone.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
1700 -300 0 1700 -300 0 0 0 
1700 -300 
0 0 0 0 0 0 0 0 0 
1.2 1.2 1.2 1.2 1.2 1.2 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0
"data/models/village/tree.rs"
1 1 1 0 0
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
1 1 1 0 0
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
1 1 1 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
1900 -940 0 1900 -940 0 0 0 
1900 -940 
0 0 0 0 0 0 0 0 0 
1.3 1.3 1.3 1.3 1.3 1.3 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree3
"data/models/village/tree.rs"
1 1 1 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
1500 -120 0 1500 -120 0 0 0 
1500 -120 
0 0 0 0 0 0 0 0 0 
1.3 1.3 1.3 1.3 1.3 1.3 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_westedge
"data/models/village/westedge_flat.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
0 0 0 0 0 0 0 0 
0 0 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

}
