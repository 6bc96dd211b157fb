ver1.3 
0 0 1 0.8359375 0.626953125 0.003 0
0.45 0.42 0.38 0 2500 0 1024 -512 -1500
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0.024 0.012 0.004 0 420 0 2100 -585 -30
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0.1 0.12 0.25 0 3000 0 1024 -512 -2000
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
 levelname "The robbers' hollow"
 angle "1"
 boundx1 "0"
 boundx2 "2560"
 boundy1 "-1024"
 boundy2 "0"
 camera_lock "0"
 music "hollow"
 music_combat "battle"
 ambient_DaySound "data/music/ambient_wind.ogg"
 ambient_NightSound "data/music/ambient_night.ogg"
 ambient_NumSounds "1"
 ambient_sound0 "data/soundfx/ambient/crow1.wav"
 ambient_lagmin0 "200"
 ambient_lagmax0 "600"
 ambient_volmin0 "0.4"
 ambient_volmax0 "0.9"
 mapworld_player_x "700"
 mapworld_player_y "-330"
 NumTrigger_1_0 "4"
 trigger_1_0_0_enabled "1"
 trigger_1_0_0_x1 "120"
 trigger_1_0_0_y1 "-515"
 trigger_1_0_0_x2 "240"
 trigger_1_0_0_y2 "-660"
 trigger_1_0_0_type "changelevel"
 trigger_1_0_0_wparam "1"
 trigger_1_0_0_lparam "0"
 trigger_1_0_0_description "meadow"
 startscript "hollow"
 NumTrigger_0_0 "3"
 trigger_0_0_0_enabled "1"
 trigger_0_0_0_x1 "0"
 trigger_0_0_0_y1 "-315"
 trigger_0_0_0_x2 "440"
 trigger_0_0_0_y2 "-511"
 trigger_0_0_0_type "startscript"
 trigger_0_0_0_wparam "0"
 trigger_0_0_0_lparam "0"
 trigger_0_0_0_description "hollow_ward"
 trigger_1_0_1_enabled "1"
 trigger_1_0_1_x1 "0"
 trigger_1_0_1_y1 "-512"
 trigger_1_0_1_x2 "440"
 trigger_1_0_1_y2 "-860"
 trigger_1_0_1_type "startscript"
 trigger_1_0_1_wparam "0"
 trigger_1_0_1_lparam "0"
 trigger_1_0_1_description "hollow_ward"
 trigger_0_0_1_enabled "1"
 trigger_0_0_1_x1 "0"
 trigger_0_0_1_y1 "-275"
 trigger_0_0_1_x2 "480"
 trigger_0_0_1_y2 "-315"
 trigger_0_0_1_type "startscript"
 trigger_0_0_1_wparam "0"
 trigger_0_0_1_lparam "0"
 trigger_0_0_1_description "ward_leave"
 trigger_1_0_2_enabled "1"
 trigger_1_0_2_x1 "0"
 trigger_1_0_2_y1 "-860"
 trigger_1_0_2_x2 "480"
 trigger_1_0_2_y2 "-900"
 trigger_1_0_2_type "startscript"
 trigger_1_0_2_wparam "0"
 trigger_1_0_2_lparam "0"
 trigger_1_0_2_description "ward_leave"
 trigger_0_0_2_enabled "1"
 trigger_0_0_2_x1 "440"
 trigger_0_0_2_y1 "-315"
 trigger_0_0_2_x2 "480"
 trigger_0_0_2_y2 "-511"
 trigger_0_0_2_type "startscript"
 trigger_0_0_2_wparam "0"
 trigger_0_0_2_lparam "0"
 trigger_0_0_2_description "ward_leave"
 trigger_1_0_3_enabled "1"
 trigger_1_0_3_x1 "440"
 trigger_1_0_3_y1 "-512"
 trigger_1_0_3_x2 "480"
 trigger_1_0_3_y2 "-860"
 trigger_1_0_3_type "startscript"
 trigger_1_0_3_wparam "0"
 trigger_1_0_3_lparam "0"
 trigger_1_0_3_description "ward_leave"
}

{

area00
"data/models/hollow/dirt.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
0.1 0.25 0.45 0.1 0.25 0.45 0 0 0 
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
"data/models/hollow/dirt.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
0.1 0.25 0.45 0.1 0.25 0.45 0 0 0 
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
"data/models/hollow/dirt.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
0.1 0.25 0.45 0.1 0.25 0.45 0 0 0 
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
"data/models/hollow/dirt.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
0.1 0.25 0.45 0.1 0.25 0.45 0 0 0 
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

area04
"data/models/hollow/dirt.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
0.1 0.25 0.45 0.1 0.25 0.45 0 0 0 
0
2304 -256 0 2304 -256 0 0 0 
2304 -256 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

area10
"data/models/hollow/dirt_road.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
0.1 0.25 0.45 0.1 0.25 0.45 0 0 0 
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
"data/models/hollow/dirt_road.rs"
1 1 0 0 0
1 0
0 0 0 0
1 1 0
0.1 0.25 0.45 0.1 0.25 0.45 0 0 0 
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
"data/models/hollow/dirt_road.rs"
1 1 0 0 0
2 0
0 0 0 0
1 1 0
0.1 0.25 0.45 0.1 0.25 0.45 0 0 0 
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
"data/models/hollow/dirt_road.rs"
1 1 0 0 0
3 0
0 0 0 0
1 1 0
0.1 0.25 0.45 0.1 0.25 0.45 0 0 0 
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

area14
"data/models/hollow/dirt.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
0.1 0.25 0.45 0.1 0.25 0.45 0 0 0 
0
2304 -768 0 2304 -768 0 0 0 
2304 -768 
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
540 -770 0 540 -770 0 0 0 
540 -770 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 rotate "2"
 light_showbyday "1"
 light_showbynight "1"
}

fx_fire
"data/models/hollow/fire.rs"
1 0 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
2100 -585 0 2100 -585 0 0 0 
2100 -585 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

fx_fireglow
"data/models/village/glow.rs"
1 0 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
2100 -586 0 2100 -586 0 0 0 
2100 -586 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 light_showbyday "0"
 light_showbynight "1"
}

item_bell
"data/items/world/bell.rs"
0 1 0 0 0
0 0
0 0 0 0
1 1 0
0.1 0.25 0.45 0.1 0.25 0.45 0 0 0 
0
2314 -610 0 2314 -610 0 0 0 
2314 -610 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 item_name "bell"
 count "1"
 text "The silver bell"
 examine_text "The village's silver bell,
its cord cut."
 startscript "if (!CheckEntry(2)) RemapEntry(1, 2); ScreenMessage('The bell! Maren will be glad.'); PlaySoundFX('player', 'data/soundfx/bell.wav');"
 light_showbyday "0"
 light_showbynight "0"
}

item_stash0
"data/items/world/apple.rs"
0 1 0 0 0
0 0
0 0 0 0
1 1 0
0.1 0.25 0.45 0.1 0.25 0.45 0 0 0 
0
2074 -930 0 2074 -930 0 0 0 
2074 -930 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 item_name "apple"
 count "3"
 light_showbyday "0"
 light_showbynight "0"
}

item_stash1
"data/items/world/hook.rs"
0 1 0 0 0
0 0
0 0 0 0
1 1 0
0.1 0.25 0.45 0.1 0.25 0.45 0 0 0 
0
2134 -940 0 2134 -940 0 0 0 
2134 -940 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 item_name "hook"
 count "1"
 light_showbyday "0"
 light_showbynight "0"
}

item_straw_apples
"data/items/world/apple.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
0.1 0.25 0.45 0.1 0.25 0.45 0 0 0 
0
760 -730 0 760 -730 0 0 0 
760 -730 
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

npc_cutthroat1
"data/npcs/body.rs"
1 1 1 0 0
6 0
1 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
1240 -660 0 1240 -660 0 0 0 
1240 -660 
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
 sight_distance "300"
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
 follow_entity "post_cutthroat1"
}

npc_cutthroat2
"data/npcs/body.rs"
1 1 1 0 0
6 0
1 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
1720 -400 0 1720 -400 0 0 0 
1720 -400 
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
 sight_distance "300"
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
 follow_entity "post_cutthroat2"
}

npc_hannu
"data/npcs/body.rs"
1 1 1 0 0
8 0
1 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
2304 -520 0 2304 -520 0 0 0 
2304 -520 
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
 health_totalmult "36"
 speed "4"
 sight_distance "250"
 defense "10"
 num_attacks "1"
 attack_rating0 "20"
 attack_mindamage0 "2"
 attack_maxdamage0 "5"
 attack_range0 "75"
 attack_lag0 "50"
 attack_soundhit1 "npc_hit"
 num_skills "1"
 chakra_skill0 "HEAL"
 chakra_level0 "1"
 chakra_numtimes0 "1"
 death_startscript "hannu"
 real_name "Black Hannu"
 examine_text "The robbers' chief, in black with a gold chain.
A cut cord hangs at his belt."
 death_rs "data/npcs/dead/chief.rs"
 light_showbyday "1"
 light_showbynight "1"
 follow_entity "post_hannu"
}

npc_poacher1
"data/npcs/body.rs"
1 1 1 0 0
7 0
1 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
2332 -340 0 2332 -340 0 0 0 
2332 -340 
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
 follow_entity "post_poacher1"
}

obj_bed
"data/models/village/bed.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
0.1 0.25 0.45 0.1 0.25 0.45 0 0 0 
0
700 -690 0 700 -690 0 0 0 
700 -690 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 is_interactive "1"
 action_startscript "sleep"
 examine_text "Straw heaped by the road, still warm.
A night's sleep here heals."
 light_showbyday "1"
 light_showbynight "1"
}

obj_lever_stash
"data/models/lever.rs"
1 1 1 0 0
0 0
0 0 0 0
1 1 0
0.1 0.25 0.45 0.1 0.25 0.45 0 0 0 
0
1940 -790 0 1940 -790 0 0 0 
1940 -790 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 is_interactive "1"
 action_startscript "stash"
 examine_text "A lever half hidden beside the tent."
 light_showbyday "1"
 light_showbynight "1"
}

obj_sign_hollow
"data/models/sign.rs"
1 1 1 0 0
0 0
0 0 0 0
1 1 0
0.1 0.25 0.45 0.1 0.25 0.45 0 0 0 
0
640 -560 0 640 -560 0 0 0 
640 -560 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 is_interactive "1"
 read_level "0"
 action_text "TURN BACK. This road
belongs to Black Hannu."
 action_miniscript "ActivateHint(2);"
 examine_text "A board nailed to a post,
the letters burnt in."
 light_showbyday "1"
 light_showbynight "1"
}

post_cutthroat1
1 0 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
1240 -660 0 1240 -660 0 0 0 
1240 -660 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

post_cutthroat2
1 0 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
1720 -400 0 1720 -400 0 0 0 
1720 -400 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

post_hannu
1 0 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
2304 -520 0 2304 -520 0 0 0 
2304 -520 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

post_poacher1
1 0 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
2332 -340 0 2332 -340 0 0 0 
2332 -340 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

spot_camp
1 0 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
2224 -480 0 2224 -480 0 0 0 
2224 -480 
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
180 -587 0 180 -587 0 0 0 
180 -587 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_gatepost0
"data/models/village/gatepost.rs"
1 1 1 0 0
0 0
0 0 0 0
1 1 0
0.1 0.25 0.45 0.1 0.25 0.45 0 0 0 
0
180 -506 0 180 -506 0 0 0 
180 -506 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_gatepost1
"data/models/village/gatepost.rs"
1 1 1 0 0
0 0
0 0 0 0
1 1 0
0.1 0.25 0.45 0.1 0.25 0.45 0 0 0 
0
180 -669 0 180 -669 0 0 0 
180 -669 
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
0.1 0.25 0.45 0.1 0.25 0.45 0 0 0 
0
932 -420 0 932 -420 0 0 0 
932 -420 
0 0 0 0 0 0 0 0 0 
1.5 1.5 1.5 1.5 1.5 1.5 0 0 0 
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
0.1 0.25 0.45 0.1 0.25 0.45 0 0 0 
0
972 -760 0 972 -760 0 0 0 
972 -760 
0 0 0 0 0 0 0 0 0 
1.5 1.5 1.5 1.5 1.5 1.5 0 0 0 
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
0.1 0.25 0.45 0.1 0.25 0.45 0 0 0 
0
1332 -240 0 1332 -240 0 0 0 
1332 -240 
0 0 0 0 0 0 0 0 0 
1.5 1.5 1.5 1.5 1.5 1.5 0 0 0 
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
0.1 0.25 0.45 0.1 0.25 0.45 0 0 0 
0
1080 -520 0 1080 -520 0 0 0 
1080 -520 
0 0 0 0 0 0 0 0 0 
1.5 1.5 1.5 1.5 1.5 1.5 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tent0
"data/models/hollow/tent.rs"
1 1 1 0 0
0 0
0 0 0 0
1 1 0
0.1 0.25 0.45 0.1 0.25 0.45 0 0 0 
0
2130 -330 0 2130 -330 0 0 0 
2130 -330 
0 0 0 0 0 0 0 0 0 
1.5 1.5 1.5 1.5 1.5 1.5 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tent1
"data/models/hollow/tent.rs"
1 1 1 0 0
0 0
0 0 0 0
1 1 0
0.1 0.25 0.45 0.1 0.25 0.45 0 0 0 
0
2420 -880 0 2420 -880 0 0 0 
2420 -880 
0 0 0 0 0 0 0 0 0 
1.5 1.5 1.5 1.5 1.5 1.5 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tent2
"data/models/hollow/tent.rs"
1 1 1 0 0
0 0
0 0 0 0
1 1 0
0.1 0.25 0.45 0.1 0.25 0.45 0 0 0 
0
2104 -880 0 2104 -880 0 0 0 
2104 -880 
0 0 0 0 0 0 0 0 0 
1.5 1.5 1.5 1.5 1.5 1.5 0 0 0 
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
0.05 0.1 0.45 0.05 0.1 0.45 0 0 0 
0
120 -150 0 120 -150 0 0 0 
120 -150 
0 0 0 0 0 0 0 0 0 
1.4 1.4 1.4 1.4 1.4 1.4 0 0 0 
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
0.05 0.1 0.45 0.05 0.1 0.45 0 0 0 
0
300 -900 0 300 -900 0 0 0 
300 -900 
0 0 0 0 0 0 0 0 0 
1.4 1.4 1.4 1.4 1.4 1.4 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree10
"data/models/village/tree.rs"
1 1 1 0 0
0 0
0 0 0 0
1 1 0
0.05 0.1 0.45 0.05 0.1 0.45 0 0 0 
0
572 -980 0 572 -980 0 0 0 
572 -980 
0 0 0 0 0 0 0 0 0 
1.4 1.4 1.4 1.4 1.4 1.4 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree11
"data/models/village/tree.rs"
1 1 1 0 0
0 0
0 0 0 0
1 1 0
0.05 0.1 0.45 0.05 0.1 0.45 0 0 0 
0
1552 -130 0 1552 -130 0 0 0 
1552 -130 
0 0 0 0 0 0 0 0 0 
1.4 1.4 1.4 1.4 1.4 1.4 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree12
"data/models/village/tree.rs"
1 1 1 0 0
0 0
0 0 0 0
1 1 0
0.05 0.1 0.45 0.05 0.1 0.45 0 0 0 
0
1732 -960 0 1732 -960 0 0 0 
1732 -960 
0 0 0 0 0 0 0 0 0 
1.4 1.4 1.4 1.4 1.4 1.4 0 0 0 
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
0.05 0.1 0.45 0.05 0.1 0.45 0 0 0 
0
380 -200 0 380 -200 0 0 0 
380 -200 
0 0 0 0 0 0 0 0 0 
1.4 1.4 1.4 1.4 1.4 1.4 0 0 0 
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
0.05 0.1 0.45 0.05 0.1 0.45 0 0 0 
0
60 -980 0 60 -980 0 0 0 
60 -980 
0 0 0 0 0 0 0 0 0 
1.4 1.4 1.4 1.4 1.4 1.4 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree4
"data/models/village/tree.rs"
1 1 1 0 0
0 0
0 0 0 0
1 1 0
0.05 0.1 0.45 0.05 0.1 0.45 0 0 0 
0
632 -150 0 632 -150 0 0 0 
632 -150 
0 0 0 0 0 0 0 0 0 
1.4 1.4 1.4 1.4 1.4 1.4 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree5
"data/models/village/tree.rs"
1 1 1 0 0
0 0
0 0 0 0
1 1 0
0.05 0.1 0.45 0.05 0.1 0.45 0 0 0 
0
812 -900 0 812 -900 0 0 0 
812 -900 
0 0 0 0 0 0 0 0 0 
1.4 1.4 1.4 1.4 1.4 1.4 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree6
"data/models/village/tree.rs"
1 1 1 0 0
0 0
0 0 0 0
1 1 0
0.05 0.1 0.45 0.05 0.1 0.45 0 0 0 
0
1032 -120 0 1032 -120 0 0 0 
1032 -120 
0 0 0 0 0 0 0 0 0 
1.4 1.4 1.4 1.4 1.4 1.4 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree7
"data/models/village/tree.rs"
1 1 1 0 0
0 0
0 0 0 0
1 1 0
0.05 0.1 0.45 0.05 0.1 0.45 0 0 0 
0
950 -975 0 950 -975 0 0 0 
950 -975 
0 0 0 0 0 0 0 0 0 
1.4 1.4 1.4 1.4 1.4 1.4 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree8
"data/models/village/tree.rs"
1 1 1 0 0
0 0
0 0 0 0
1 1 0
0.05 0.1 0.45 0.05 0.1 0.45 0 0 0 
0
2504 -120 0 2504 -120 0 0 0 
2504 -120 
0 0 0 0 0 0 0 0 0 
1.4 1.4 1.4 1.4 1.4 1.4 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree9
"data/models/village/tree.rs"
1 1 1 0 0
0 0
0 0 0 0
1 1 0
0.05 0.1 0.45 0.05 0.1 0.45 0 0 0 
0
2524 -950 0 2524 -950 0 0 0 
2524 -950 
0 0 0 0 0 0 0 0 0 
1.4 1.4 1.4 1.4 1.4 1.4 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_westedge
"data/models/hollow/westedge.rs"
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

trap_spikes_road
"data/models/traps/spikes.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
0.1 0.25 0.45 0.1 0.25 0.45 0 0 0 
0
1624 -640 0 1624 -640 0 0 0 
1624 -640 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 behavior "sporadic_use"
 sporadic_on "30"
 sporadic_off "90"
 sporadic_timer "0"
 animate "1"
 animate_out "2"
 using "0"
 trap_distance "0"
 trap_prob_head "1"
 trap_prob_torso "14"
 trap_prob_larm "0"
 trap_prob_legs "85"
 trap_spread "1"
 trigger_text "Spikes!"
 miniscript "StartTrap('explode', 3, '', 'trap_spikes_road', this.victim, ''); PlaySoundFX('trap_spikes_road', 'data/soundfx/traps/spikes1.wav');"
 light_showbyday "1"
 light_showbynight "1"
}

}
