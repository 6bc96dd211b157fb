ver1.3 
0 0 1 0.8359375 0.626953125 0.003 0
0.4 0.4 0.35 0 2500 0 1024 -1024 -1500
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0.025 0.015 0.005 0 300 0 700 -1000 -30
0.025 0.015 0.005 0 300 0 1300 -650 -30
0.025 0.015 0.005 0 300 0 1300 -1320 -30
0.025 0.015 0.005 0 300 0 1750 -1150 -30
0.1 0.12 0.25 0 3000 0 1024 -1024 -2000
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
1024 -1024 -525 1024 -1024 -525 0 0 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 levelname "The village"
 townname "village"
 angle "1"
 boundx1 "0"
 boundx2 "2048"
 boundy1 "-2048"
 boundy2 "0"
 camera_lock "0"
 music "theme"
 startscript "village"
 ambient_DaySound "data/music/ambient_wind.ogg"
 ambient_NightSound "data/music/ambient_night.ogg"
 ambient_NumSounds "2"
 ambient_sound0 "data/soundfx/ambient/bird1.wav"
 ambient_lagmin0 "90"
 ambient_lagmax0 "300"
 ambient_volmin0 "0.4"
 ambient_volmax0 "1"
 ambient_sound1 "data/soundfx/ambient/bird2.wav"
 ambient_lagmin1 "150"
 ambient_lagmax1 "450"
 ambient_volmin1 "0.3"
 ambient_volmax1 "0.8"
 NumTrigger_1_1 "1"
 trigger_1_1_0_enabled "1"
 trigger_1_1_0_x1 "700"
 trigger_1_1_0_y1 "-700"
 trigger_1_1_0_x2 "900"
 trigger_1_1_0_y2 "-900"
 trigger_1_1_0_type "startscript"
 trigger_1_1_0_wparam "1"
 trigger_1_1_0_lparam "0"
 trigger_1_1_0_description "welcome"
 NumTrigger_2_3 "26"
 trigger_2_3_0_enabled "1"
 trigger_2_3_0_x1 "1864"
 trigger_2_3_0_y1 "-1212"
 trigger_2_3_0_x2 "1896"
 trigger_2_3_0_y2 "-1288"
 trigger_2_3_0_type "changelevel"
 trigger_2_3_0_wparam "0"
 trigger_2_3_0_lparam "0"
 trigger_2_3_0_description "meadow"
 NumTrigger_2_1 "34"
 trigger_2_1_0_enabled "1"
 trigger_2_1_0_x1 "600"
 trigger_2_1_0_y1 "-1290"
 trigger_2_1_0_x2 "720"
 trigger_2_1_0_y2 "-1390"
 trigger_2_1_0_type "startscript"
 trigger_2_1_0_wparam "0"
 trigger_2_1_0_lparam "0"
 trigger_2_1_0_description "rest"
 player_neutral "1"
 NumTrigger_3_2 "16"
 trigger_3_2_0_enabled "1"
 trigger_3_2_0_x1 "1050"
 trigger_3_2_0_y1 "-1735"
 trigger_3_2_0_x2 "1535"
 trigger_3_2_0_y2 "-1898"
 trigger_3_2_0_type "startscript"
 trigger_3_2_0_wparam "0"
 trigger_3_2_0_lparam "0"
 trigger_3_2_0_description "guard_yard"
 NumTrigger_3_3 "16"
 trigger_3_3_0_enabled "1"
 trigger_3_3_0_x1 "1536"
 trigger_3_3_0_y1 "-1735"
 trigger_3_3_0_x2 "1600"
 trigger_3_3_0_y2 "-1898"
 trigger_3_3_0_type "startscript"
 trigger_3_3_0_wparam "0"
 trigger_3_3_0_lparam "0"
 trigger_3_3_0_description "guard_yard"
 NumTrigger_3_0 "17"
 trigger_3_0_0_enabled "1"
 trigger_3_0_0_x1 "492"
 trigger_3_0_0_y1 "-1735"
 trigger_3_0_0_x2 "511"
 trigger_3_0_0_y2 "-2047"
 trigger_3_0_0_type "startscript"
 trigger_3_0_0_wparam "0"
 trigger_3_0_0_lparam "0"
 trigger_3_0_0_description "guard_call"
 NumTrigger_3_1 "23"
 trigger_3_1_0_enabled "1"
 trigger_3_1_0_x1 "512"
 trigger_3_1_0_y1 "-1735"
 trigger_3_1_0_x2 "1023"
 trigger_3_1_0_y2 "-2047"
 trigger_3_1_0_type "startscript"
 trigger_3_1_0_wparam "0"
 trigger_3_1_0_lparam "0"
 trigger_3_1_0_description "guard_call"
 trigger_3_2_1_enabled "1"
 trigger_3_2_1_x1 "1024"
 trigger_3_2_1_y1 "-1735"
 trigger_3_2_1_x2 "1050"
 trigger_3_2_1_y2 "-2047"
 trigger_3_2_1_type "startscript"
 trigger_3_2_1_wparam "0"
 trigger_3_2_1_lparam "0"
 trigger_3_2_1_description "guard_call"
 trigger_3_3_1_enabled "1"
 trigger_3_3_1_x1 "1600"
 trigger_3_3_1_y1 "-1735"
 trigger_3_3_1_x2 "2047"
 trigger_3_3_1_y2 "-2047"
 trigger_3_3_1_type "startscript"
 trigger_3_3_1_wparam "0"
 trigger_3_3_1_lparam "0"
 trigger_3_3_1_description "guard_call"
 trigger_3_2_2_enabled "1"
 trigger_3_2_2_x1 "1050"
 trigger_3_2_2_y1 "-1898"
 trigger_3_2_2_x2 "1535"
 trigger_3_2_2_y2 "-2047"
 trigger_3_2_2_type "startscript"
 trigger_3_2_2_wparam "0"
 trigger_3_2_2_lparam "0"
 trigger_3_2_2_description "guard_call"
 trigger_3_3_2_enabled "1"
 trigger_3_3_2_x1 "1536"
 trigger_3_3_2_y1 "-1898"
 trigger_3_3_2_x2 "1600"
 trigger_3_3_2_y2 "-2047"
 trigger_3_3_2_type "startscript"
 trigger_3_3_2_wparam "0"
 trigger_3_3_2_lparam "0"
 trigger_3_3_2_description "guard_call"
 trigger_3_0_1_enabled "1"
 trigger_3_0_1_x1 "492"
 trigger_3_0_1_y1 "-1719"
 trigger_3_0_1_x2 "511"
 trigger_3_0_1_y2 "-1735"
 trigger_3_0_1_type "startscript"
 trigger_3_0_1_wparam "0"
 trigger_3_0_1_lparam "0"
 trigger_3_0_1_description "guard_call"
 trigger_3_1_1_enabled "1"
 trigger_3_1_1_x1 "512"
 trigger_3_1_1_y1 "-1719"
 trigger_3_1_1_x2 "1023"
 trigger_3_1_1_y2 "-1735"
 trigger_3_1_1_type "startscript"
 trigger_3_1_1_wparam "0"
 trigger_3_1_1_lparam "0"
 trigger_3_1_1_description "guard_call"
 trigger_3_2_3_enabled "1"
 trigger_3_2_3_x1 "1024"
 trigger_3_2_3_y1 "-1719"
 trigger_3_2_3_x2 "1535"
 trigger_3_2_3_y2 "-1735"
 trigger_3_2_3_type "startscript"
 trigger_3_2_3_wparam "0"
 trigger_3_2_3_lparam "0"
 trigger_3_2_3_description "guard_call"
 trigger_3_3_3_enabled "1"
 trigger_3_3_3_x1 "1536"
 trigger_3_3_3_y1 "-1719"
 trigger_3_3_3_x2 "2047"
 trigger_3_3_3_y2 "-1735"
 trigger_3_3_3_type "startscript"
 trigger_3_3_3_wparam "0"
 trigger_3_3_3_lparam "0"
 trigger_3_3_3_description "guard_call"
 trigger_3_0_2_enabled "1"
 trigger_3_0_2_x1 "497"
 trigger_3_0_2_y1 "-1703"
 trigger_3_0_2_x2 "511"
 trigger_3_0_2_y2 "-1719"
 trigger_3_0_2_type "startscript"
 trigger_3_0_2_wparam "0"
 trigger_3_0_2_lparam "0"
 trigger_3_0_2_description "guard_call"
 trigger_3_1_2_enabled "1"
 trigger_3_1_2_x1 "512"
 trigger_3_1_2_y1 "-1703"
 trigger_3_1_2_x2 "1023"
 trigger_3_1_2_y2 "-1719"
 trigger_3_1_2_type "startscript"
 trigger_3_1_2_wparam "0"
 trigger_3_1_2_lparam "0"
 trigger_3_1_2_description "guard_call"
 trigger_3_2_4_enabled "1"
 trigger_3_2_4_x1 "1024"
 trigger_3_2_4_y1 "-1703"
 trigger_3_2_4_x2 "1535"
 trigger_3_2_4_y2 "-1719"
 trigger_3_2_4_type "startscript"
 trigger_3_2_4_wparam "0"
 trigger_3_2_4_lparam "0"
 trigger_3_2_4_description "guard_call"
 trigger_3_3_4_enabled "1"
 trigger_3_3_4_x1 "1536"
 trigger_3_3_4_y1 "-1703"
 trigger_3_3_4_x2 "2047"
 trigger_3_3_4_y2 "-1719"
 trigger_3_3_4_type "startscript"
 trigger_3_3_4_wparam "0"
 trigger_3_3_4_lparam "0"
 trigger_3_3_4_description "guard_call"
 trigger_3_0_3_enabled "1"
 trigger_3_0_3_x1 "503"
 trigger_3_0_3_y1 "-1687"
 trigger_3_0_3_x2 "511"
 trigger_3_0_3_y2 "-1703"
 trigger_3_0_3_type "startscript"
 trigger_3_0_3_wparam "0"
 trigger_3_0_3_lparam "0"
 trigger_3_0_3_description "guard_call"
 trigger_3_1_3_enabled "1"
 trigger_3_1_3_x1 "512"
 trigger_3_1_3_y1 "-1687"
 trigger_3_1_3_x2 "1023"
 trigger_3_1_3_y2 "-1703"
 trigger_3_1_3_type "startscript"
 trigger_3_1_3_wparam "0"
 trigger_3_1_3_lparam "0"
 trigger_3_1_3_description "guard_call"
 trigger_3_2_5_enabled "1"
 trigger_3_2_5_x1 "1024"
 trigger_3_2_5_y1 "-1687"
 trigger_3_2_5_x2 "1535"
 trigger_3_2_5_y2 "-1703"
 trigger_3_2_5_type "startscript"
 trigger_3_2_5_wparam "0"
 trigger_3_2_5_lparam "0"
 trigger_3_2_5_description "guard_call"
 trigger_3_3_5_enabled "1"
 trigger_3_3_5_x1 "1536"
 trigger_3_3_5_y1 "-1687"
 trigger_3_3_5_x2 "2047"
 trigger_3_3_5_y2 "-1703"
 trigger_3_3_5_type "startscript"
 trigger_3_3_5_wparam "0"
 trigger_3_3_5_lparam "0"
 trigger_3_3_5_description "guard_call"
 trigger_3_0_4_enabled "1"
 trigger_3_0_4_x1 "508"
 trigger_3_0_4_y1 "-1671"
 trigger_3_0_4_x2 "511"
 trigger_3_0_4_y2 "-1687"
 trigger_3_0_4_type "startscript"
 trigger_3_0_4_wparam "0"
 trigger_3_0_4_lparam "0"
 trigger_3_0_4_description "guard_call"
 trigger_3_1_4_enabled "1"
 trigger_3_1_4_x1 "512"
 trigger_3_1_4_y1 "-1671"
 trigger_3_1_4_x2 "1023"
 trigger_3_1_4_y2 "-1687"
 trigger_3_1_4_type "startscript"
 trigger_3_1_4_wparam "0"
 trigger_3_1_4_lparam "0"
 trigger_3_1_4_description "guard_call"
 trigger_3_2_6_enabled "1"
 trigger_3_2_6_x1 "1024"
 trigger_3_2_6_y1 "-1671"
 trigger_3_2_6_x2 "1535"
 trigger_3_2_6_y2 "-1687"
 trigger_3_2_6_type "startscript"
 trigger_3_2_6_wparam "0"
 trigger_3_2_6_lparam "0"
 trigger_3_2_6_description "guard_call"
 trigger_3_3_6_enabled "1"
 trigger_3_3_6_x1 "1536"
 trigger_3_3_6_y1 "-1671"
 trigger_3_3_6_x2 "2047"
 trigger_3_3_6_y2 "-1687"
 trigger_3_3_6_type "startscript"
 trigger_3_3_6_wparam "0"
 trigger_3_3_6_lparam "0"
 trigger_3_3_6_description "guard_call"
 trigger_3_1_5_enabled "1"
 trigger_3_1_5_x1 "514"
 trigger_3_1_5_y1 "-1655"
 trigger_3_1_5_x2 "1023"
 trigger_3_1_5_y2 "-1671"
 trigger_3_1_5_type "startscript"
 trigger_3_1_5_wparam "0"
 trigger_3_1_5_lparam "0"
 trigger_3_1_5_description "guard_call"
 trigger_3_2_7_enabled "1"
 trigger_3_2_7_x1 "1024"
 trigger_3_2_7_y1 "-1655"
 trigger_3_2_7_x2 "1535"
 trigger_3_2_7_y2 "-1671"
 trigger_3_2_7_type "startscript"
 trigger_3_2_7_wparam "0"
 trigger_3_2_7_lparam "0"
 trigger_3_2_7_description "guard_call"
 trigger_3_3_7_enabled "1"
 trigger_3_3_7_x1 "1536"
 trigger_3_3_7_y1 "-1655"
 trigger_3_3_7_x2 "2047"
 trigger_3_3_7_y2 "-1671"
 trigger_3_3_7_type "startscript"
 trigger_3_3_7_wparam "0"
 trigger_3_3_7_lparam "0"
 trigger_3_3_7_description "guard_call"
 trigger_3_1_6_enabled "1"
 trigger_3_1_6_x1 "520"
 trigger_3_1_6_y1 "-1639"
 trigger_3_1_6_x2 "1023"
 trigger_3_1_6_y2 "-1655"
 trigger_3_1_6_type "startscript"
 trigger_3_1_6_wparam "0"
 trigger_3_1_6_lparam "0"
 trigger_3_1_6_description "guard_call"
 trigger_3_2_8_enabled "1"
 trigger_3_2_8_x1 "1024"
 trigger_3_2_8_y1 "-1639"
 trigger_3_2_8_x2 "1535"
 trigger_3_2_8_y2 "-1655"
 trigger_3_2_8_type "startscript"
 trigger_3_2_8_wparam "0"
 trigger_3_2_8_lparam "0"
 trigger_3_2_8_description "guard_call"
 trigger_3_3_8_enabled "1"
 trigger_3_3_8_x1 "1536"
 trigger_3_3_8_y1 "-1639"
 trigger_3_3_8_x2 "2047"
 trigger_3_3_8_y2 "-1655"
 trigger_3_3_8_type "startscript"
 trigger_3_3_8_wparam "0"
 trigger_3_3_8_lparam "0"
 trigger_3_3_8_description "guard_call"
 trigger_3_1_7_enabled "1"
 trigger_3_1_7_x1 "525"
 trigger_3_1_7_y1 "-1623"
 trigger_3_1_7_x2 "1023"
 trigger_3_1_7_y2 "-1639"
 trigger_3_1_7_type "startscript"
 trigger_3_1_7_wparam "0"
 trigger_3_1_7_lparam "0"
 trigger_3_1_7_description "guard_call"
 trigger_3_2_9_enabled "1"
 trigger_3_2_9_x1 "1024"
 trigger_3_2_9_y1 "-1623"
 trigger_3_2_9_x2 "1535"
 trigger_3_2_9_y2 "-1639"
 trigger_3_2_9_type "startscript"
 trigger_3_2_9_wparam "0"
 trigger_3_2_9_lparam "0"
 trigger_3_2_9_description "guard_call"
 trigger_3_3_9_enabled "1"
 trigger_3_3_9_x1 "1536"
 trigger_3_3_9_y1 "-1623"
 trigger_3_3_9_x2 "2047"
 trigger_3_3_9_y2 "-1639"
 trigger_3_3_9_type "startscript"
 trigger_3_3_9_wparam "0"
 trigger_3_3_9_lparam "0"
 trigger_3_3_9_description "guard_call"
 trigger_3_1_8_enabled "1"
 trigger_3_1_8_x1 "531"
 trigger_3_1_8_y1 "-1607"
 trigger_3_1_8_x2 "1023"
 trigger_3_1_8_y2 "-1623"
 trigger_3_1_8_type "startscript"
 trigger_3_1_8_wparam "0"
 trigger_3_1_8_lparam "0"
 trigger_3_1_8_description "guard_call"
 trigger_3_2_10_enabled "1"
 trigger_3_2_10_x1 "1024"
 trigger_3_2_10_y1 "-1607"
 trigger_3_2_10_x2 "1535"
 trigger_3_2_10_y2 "-1623"
 trigger_3_2_10_type "startscript"
 trigger_3_2_10_wparam "0"
 trigger_3_2_10_lparam "0"
 trigger_3_2_10_description "guard_call"
 trigger_3_3_10_enabled "1"
 trigger_3_3_10_x1 "1536"
 trigger_3_3_10_y1 "-1607"
 trigger_3_3_10_x2 "2047"
 trigger_3_3_10_y2 "-1623"
 trigger_3_3_10_type "startscript"
 trigger_3_3_10_wparam "0"
 trigger_3_3_10_lparam "0"
 trigger_3_3_10_description "guard_call"
 trigger_3_1_9_enabled "1"
 trigger_3_1_9_x1 "536"
 trigger_3_1_9_y1 "-1591"
 trigger_3_1_9_x2 "1023"
 trigger_3_1_9_y2 "-1607"
 trigger_3_1_9_type "startscript"
 trigger_3_1_9_wparam "0"
 trigger_3_1_9_lparam "0"
 trigger_3_1_9_description "guard_call"
 trigger_3_2_11_enabled "1"
 trigger_3_2_11_x1 "1024"
 trigger_3_2_11_y1 "-1591"
 trigger_3_2_11_x2 "1535"
 trigger_3_2_11_y2 "-1607"
 trigger_3_2_11_type "startscript"
 trigger_3_2_11_wparam "0"
 trigger_3_2_11_lparam "0"
 trigger_3_2_11_description "guard_call"
 trigger_3_3_11_enabled "1"
 trigger_3_3_11_x1 "1536"
 trigger_3_3_11_y1 "-1591"
 trigger_3_3_11_x2 "2047"
 trigger_3_3_11_y2 "-1607"
 trigger_3_3_11_type "startscript"
 trigger_3_3_11_wparam "0"
 trigger_3_3_11_lparam "0"
 trigger_3_3_11_description "guard_call"
 trigger_3_1_10_enabled "1"
 trigger_3_1_10_x1 "542"
 trigger_3_1_10_y1 "-1575"
 trigger_3_1_10_x2 "1023"
 trigger_3_1_10_y2 "-1591"
 trigger_3_1_10_type "startscript"
 trigger_3_1_10_wparam "0"
 trigger_3_1_10_lparam "0"
 trigger_3_1_10_description "guard_call"
 trigger_3_2_12_enabled "1"
 trigger_3_2_12_x1 "1024"
 trigger_3_2_12_y1 "-1575"
 trigger_3_2_12_x2 "1535"
 trigger_3_2_12_y2 "-1591"
 trigger_3_2_12_type "startscript"
 trigger_3_2_12_wparam "0"
 trigger_3_2_12_lparam "0"
 trigger_3_2_12_description "guard_call"
 trigger_3_3_12_enabled "1"
 trigger_3_3_12_x1 "1536"
 trigger_3_3_12_y1 "-1575"
 trigger_3_3_12_x2 "2047"
 trigger_3_3_12_y2 "-1591"
 trigger_3_3_12_type "startscript"
 trigger_3_3_12_wparam "0"
 trigger_3_3_12_lparam "0"
 trigger_3_3_12_description "guard_call"
 trigger_3_1_11_enabled "1"
 trigger_3_1_11_x1 "548"
 trigger_3_1_11_y1 "-1559"
 trigger_3_1_11_x2 "1023"
 trigger_3_1_11_y2 "-1575"
 trigger_3_1_11_type "startscript"
 trigger_3_1_11_wparam "0"
 trigger_3_1_11_lparam "0"
 trigger_3_1_11_description "guard_call"
 trigger_3_2_13_enabled "1"
 trigger_3_2_13_x1 "1024"
 trigger_3_2_13_y1 "-1559"
 trigger_3_2_13_x2 "1535"
 trigger_3_2_13_y2 "-1575"
 trigger_3_2_13_type "startscript"
 trigger_3_2_13_wparam "0"
 trigger_3_2_13_lparam "0"
 trigger_3_2_13_description "guard_call"
 trigger_3_3_13_enabled "1"
 trigger_3_3_13_x1 "1536"
 trigger_3_3_13_y1 "-1559"
 trigger_3_3_13_x2 "2047"
 trigger_3_3_13_y2 "-1575"
 trigger_3_3_13_type "startscript"
 trigger_3_3_13_wparam "0"
 trigger_3_3_13_lparam "0"
 trigger_3_3_13_description "guard_call"
 trigger_3_1_12_enabled "1"
 trigger_3_1_12_x1 "553"
 trigger_3_1_12_y1 "-1543"
 trigger_3_1_12_x2 "1023"
 trigger_3_1_12_y2 "-1559"
 trigger_3_1_12_type "startscript"
 trigger_3_1_12_wparam "0"
 trigger_3_1_12_lparam "0"
 trigger_3_1_12_description "guard_call"
 trigger_3_2_14_enabled "1"
 trigger_3_2_14_x1 "1024"
 trigger_3_2_14_y1 "-1543"
 trigger_3_2_14_x2 "1535"
 trigger_3_2_14_y2 "-1559"
 trigger_3_2_14_type "startscript"
 trigger_3_2_14_wparam "0"
 trigger_3_2_14_lparam "0"
 trigger_3_2_14_description "guard_call"
 trigger_3_3_14_enabled "1"
 trigger_3_3_14_x1 "1536"
 trigger_3_3_14_y1 "-1543"
 trigger_3_3_14_x2 "2047"
 trigger_3_3_14_y2 "-1559"
 trigger_3_3_14_type "startscript"
 trigger_3_3_14_wparam "0"
 trigger_3_3_14_lparam "0"
 trigger_3_3_14_description "guard_call"
 trigger_2_1_1_enabled "1"
 trigger_2_1_1_x1 "559"
 trigger_2_1_1_y1 "-1527"
 trigger_2_1_1_x2 "1023"
 trigger_2_1_1_y2 "-1535"
 trigger_2_1_1_type "startscript"
 trigger_2_1_1_wparam "0"
 trigger_2_1_1_lparam "0"
 trigger_2_1_1_description "guard_call"
 trigger_3_1_13_enabled "1"
 trigger_3_1_13_x1 "559"
 trigger_3_1_13_y1 "-1536"
 trigger_3_1_13_x2 "1023"
 trigger_3_1_13_y2 "-1543"
 trigger_3_1_13_type "startscript"
 trigger_3_1_13_wparam "0"
 trigger_3_1_13_lparam "0"
 trigger_3_1_13_description "guard_call"
 NumTrigger_2_2 "17"
 trigger_2_2_0_enabled "1"
 trigger_2_2_0_x1 "1024"
 trigger_2_2_0_y1 "-1527"
 trigger_2_2_0_x2 "1535"
 trigger_2_2_0_y2 "-1535"
 trigger_2_2_0_type "startscript"
 trigger_2_2_0_wparam "0"
 trigger_2_2_0_lparam "0"
 trigger_2_2_0_description "guard_call"
 trigger_3_2_15_enabled "1"
 trigger_3_2_15_x1 "1024"
 trigger_3_2_15_y1 "-1536"
 trigger_3_2_15_x2 "1535"
 trigger_3_2_15_y2 "-1543"
 trigger_3_2_15_type "startscript"
 trigger_3_2_15_wparam "0"
 trigger_3_2_15_lparam "0"
 trigger_3_2_15_description "guard_call"
 trigger_2_3_1_enabled "1"
 trigger_2_3_1_x1 "1536"
 trigger_2_3_1_y1 "-1527"
 trigger_2_3_1_x2 "2047"
 trigger_2_3_1_y2 "-1535"
 trigger_2_3_1_type "startscript"
 trigger_2_3_1_wparam "0"
 trigger_2_3_1_lparam "0"
 trigger_2_3_1_description "guard_call"
 trigger_3_3_15_enabled "1"
 trigger_3_3_15_x1 "1536"
 trigger_3_3_15_y1 "-1536"
 trigger_3_3_15_x2 "2047"
 trigger_3_3_15_y2 "-1543"
 trigger_3_3_15_type "startscript"
 trigger_3_3_15_wparam "0"
 trigger_3_3_15_lparam "0"
 trigger_3_3_15_description "guard_call"
 trigger_2_1_2_enabled "1"
 trigger_2_1_2_x1 "564"
 trigger_2_1_2_y1 "-1511"
 trigger_2_1_2_x2 "1023"
 trigger_2_1_2_y2 "-1527"
 trigger_2_1_2_type "startscript"
 trigger_2_1_2_wparam "0"
 trigger_2_1_2_lparam "0"
 trigger_2_1_2_description "guard_call"
 trigger_2_2_1_enabled "1"
 trigger_2_2_1_x1 "1024"
 trigger_2_2_1_y1 "-1511"
 trigger_2_2_1_x2 "1535"
 trigger_2_2_1_y2 "-1527"
 trigger_2_2_1_type "startscript"
 trigger_2_2_1_wparam "0"
 trigger_2_2_1_lparam "0"
 trigger_2_2_1_description "guard_call"
 trigger_2_3_2_enabled "1"
 trigger_2_3_2_x1 "1536"
 trigger_2_3_2_y1 "-1511"
 trigger_2_3_2_x2 "2047"
 trigger_2_3_2_y2 "-1527"
 trigger_2_3_2_type "startscript"
 trigger_2_3_2_wparam "0"
 trigger_2_3_2_lparam "0"
 trigger_2_3_2_description "guard_call"
 trigger_2_1_3_enabled "1"
 trigger_2_1_3_x1 "570"
 trigger_2_1_3_y1 "-1495"
 trigger_2_1_3_x2 "1023"
 trigger_2_1_3_y2 "-1511"
 trigger_2_1_3_type "startscript"
 trigger_2_1_3_wparam "0"
 trigger_2_1_3_lparam "0"
 trigger_2_1_3_description "guard_call"
 trigger_2_2_2_enabled "1"
 trigger_2_2_2_x1 "1024"
 trigger_2_2_2_y1 "-1495"
 trigger_2_2_2_x2 "1535"
 trigger_2_2_2_y2 "-1511"
 trigger_2_2_2_type "startscript"
 trigger_2_2_2_wparam "0"
 trigger_2_2_2_lparam "0"
 trigger_2_2_2_description "guard_call"
 trigger_2_3_3_enabled "1"
 trigger_2_3_3_x1 "1536"
 trigger_2_3_3_y1 "-1495"
 trigger_2_3_3_x2 "2047"
 trigger_2_3_3_y2 "-1511"
 trigger_2_3_3_type "startscript"
 trigger_2_3_3_wparam "0"
 trigger_2_3_3_lparam "0"
 trigger_2_3_3_description "guard_call"
 trigger_2_1_4_enabled "1"
 trigger_2_1_4_x1 "576"
 trigger_2_1_4_y1 "-1479"
 trigger_2_1_4_x2 "1023"
 trigger_2_1_4_y2 "-1495"
 trigger_2_1_4_type "startscript"
 trigger_2_1_4_wparam "0"
 trigger_2_1_4_lparam "0"
 trigger_2_1_4_description "guard_call"
 trigger_2_2_3_enabled "1"
 trigger_2_2_3_x1 "1024"
 trigger_2_2_3_y1 "-1479"
 trigger_2_2_3_x2 "1535"
 trigger_2_2_3_y2 "-1495"
 trigger_2_2_3_type "startscript"
 trigger_2_2_3_wparam "0"
 trigger_2_2_3_lparam "0"
 trigger_2_2_3_description "guard_call"
 trigger_2_3_4_enabled "1"
 trigger_2_3_4_x1 "1536"
 trigger_2_3_4_y1 "-1479"
 trigger_2_3_4_x2 "2047"
 trigger_2_3_4_y2 "-1495"
 trigger_2_3_4_type "startscript"
 trigger_2_3_4_wparam "0"
 trigger_2_3_4_lparam "0"
 trigger_2_3_4_description "guard_call"
 trigger_2_1_5_enabled "1"
 trigger_2_1_5_x1 "581"
 trigger_2_1_5_y1 "-1463"
 trigger_2_1_5_x2 "1023"
 trigger_2_1_5_y2 "-1479"
 trigger_2_1_5_type "startscript"
 trigger_2_1_5_wparam "0"
 trigger_2_1_5_lparam "0"
 trigger_2_1_5_description "guard_call"
 trigger_2_2_4_enabled "1"
 trigger_2_2_4_x1 "1024"
 trigger_2_2_4_y1 "-1463"
 trigger_2_2_4_x2 "1535"
 trigger_2_2_4_y2 "-1479"
 trigger_2_2_4_type "startscript"
 trigger_2_2_4_wparam "0"
 trigger_2_2_4_lparam "0"
 trigger_2_2_4_description "guard_call"
 trigger_2_3_5_enabled "1"
 trigger_2_3_5_x1 "1536"
 trigger_2_3_5_y1 "-1463"
 trigger_2_3_5_x2 "2047"
 trigger_2_3_5_y2 "-1479"
 trigger_2_3_5_type "startscript"
 trigger_2_3_5_wparam "0"
 trigger_2_3_5_lparam "0"
 trigger_2_3_5_description "guard_call"
 trigger_2_1_6_enabled "1"
 trigger_2_1_6_x1 "587"
 trigger_2_1_6_y1 "-1447"
 trigger_2_1_6_x2 "1023"
 trigger_2_1_6_y2 "-1463"
 trigger_2_1_6_type "startscript"
 trigger_2_1_6_wparam "0"
 trigger_2_1_6_lparam "0"
 trigger_2_1_6_description "guard_call"
 trigger_2_2_5_enabled "1"
 trigger_2_2_5_x1 "1024"
 trigger_2_2_5_y1 "-1447"
 trigger_2_2_5_x2 "1535"
 trigger_2_2_5_y2 "-1463"
 trigger_2_2_5_type "startscript"
 trigger_2_2_5_wparam "0"
 trigger_2_2_5_lparam "0"
 trigger_2_2_5_description "guard_call"
 trigger_2_3_6_enabled "1"
 trigger_2_3_6_x1 "1536"
 trigger_2_3_6_y1 "-1447"
 trigger_2_3_6_x2 "2047"
 trigger_2_3_6_y2 "-1463"
 trigger_2_3_6_type "startscript"
 trigger_2_3_6_wparam "0"
 trigger_2_3_6_lparam "0"
 trigger_2_3_6_description "guard_call"
 trigger_2_1_7_enabled "1"
 trigger_2_1_7_x1 "593"
 trigger_2_1_7_y1 "-1431"
 trigger_2_1_7_x2 "1023"
 trigger_2_1_7_y2 "-1447"
 trigger_2_1_7_type "startscript"
 trigger_2_1_7_wparam "0"
 trigger_2_1_7_lparam "0"
 trigger_2_1_7_description "guard_call"
 trigger_2_2_6_enabled "1"
 trigger_2_2_6_x1 "1024"
 trigger_2_2_6_y1 "-1431"
 trigger_2_2_6_x2 "1535"
 trigger_2_2_6_y2 "-1447"
 trigger_2_2_6_type "startscript"
 trigger_2_2_6_wparam "0"
 trigger_2_2_6_lparam "0"
 trigger_2_2_6_description "guard_call"
 trigger_2_3_7_enabled "1"
 trigger_2_3_7_x1 "1536"
 trigger_2_3_7_y1 "-1431"
 trigger_2_3_7_x2 "2047"
 trigger_2_3_7_y2 "-1447"
 trigger_2_3_7_type "startscript"
 trigger_2_3_7_wparam "0"
 trigger_2_3_7_lparam "0"
 trigger_2_3_7_description "guard_call"
 trigger_2_1_8_enabled "1"
 trigger_2_1_8_x1 "598"
 trigger_2_1_8_y1 "-1415"
 trigger_2_1_8_x2 "1023"
 trigger_2_1_8_y2 "-1431"
 trigger_2_1_8_type "startscript"
 trigger_2_1_8_wparam "0"
 trigger_2_1_8_lparam "0"
 trigger_2_1_8_description "guard_call"
 trigger_2_2_7_enabled "1"
 trigger_2_2_7_x1 "1024"
 trigger_2_2_7_y1 "-1415"
 trigger_2_2_7_x2 "1535"
 trigger_2_2_7_y2 "-1431"
 trigger_2_2_7_type "startscript"
 trigger_2_2_7_wparam "0"
 trigger_2_2_7_lparam "0"
 trigger_2_2_7_description "guard_call"
 trigger_2_3_8_enabled "1"
 trigger_2_3_8_x1 "1536"
 trigger_2_3_8_y1 "-1415"
 trigger_2_3_8_x2 "2047"
 trigger_2_3_8_y2 "-1431"
 trigger_2_3_8_type "startscript"
 trigger_2_3_8_wparam "0"
 trigger_2_3_8_lparam "0"
 trigger_2_3_8_description "guard_call"
 trigger_2_1_9_enabled "1"
 trigger_2_1_9_x1 "604"
 trigger_2_1_9_y1 "-1399"
 trigger_2_1_9_x2 "1023"
 trigger_2_1_9_y2 "-1415"
 trigger_2_1_9_type "startscript"
 trigger_2_1_9_wparam "0"
 trigger_2_1_9_lparam "0"
 trigger_2_1_9_description "guard_call"
 trigger_2_2_8_enabled "1"
 trigger_2_2_8_x1 "1024"
 trigger_2_2_8_y1 "-1399"
 trigger_2_2_8_x2 "1535"
 trigger_2_2_8_y2 "-1415"
 trigger_2_2_8_type "startscript"
 trigger_2_2_8_wparam "0"
 trigger_2_2_8_lparam "0"
 trigger_2_2_8_description "guard_call"
 trigger_2_3_9_enabled "1"
 trigger_2_3_9_x1 "1536"
 trigger_2_3_9_y1 "-1399"
 trigger_2_3_9_x2 "2046"
 trigger_2_3_9_y2 "-1415"
 trigger_2_3_9_type "startscript"
 trigger_2_3_9_wparam "0"
 trigger_2_3_9_lparam "0"
 trigger_2_3_9_description "guard_call"
 trigger_2_1_10_enabled "1"
 trigger_2_1_10_x1 "609"
 trigger_2_1_10_y1 "-1383"
 trigger_2_1_10_x2 "1023"
 trigger_2_1_10_y2 "-1399"
 trigger_2_1_10_type "startscript"
 trigger_2_1_10_wparam "0"
 trigger_2_1_10_lparam "0"
 trigger_2_1_10_description "guard_call"
 trigger_2_2_9_enabled "1"
 trigger_2_2_9_x1 "1024"
 trigger_2_2_9_y1 "-1383"
 trigger_2_2_9_x2 "1535"
 trigger_2_2_9_y2 "-1399"
 trigger_2_2_9_type "startscript"
 trigger_2_2_9_wparam "0"
 trigger_2_2_9_lparam "0"
 trigger_2_2_9_description "guard_call"
 trigger_2_3_10_enabled "1"
 trigger_2_3_10_x1 "1536"
 trigger_2_3_10_y1 "-1383"
 trigger_2_3_10_x2 "2041"
 trigger_2_3_10_y2 "-1399"
 trigger_2_3_10_type "startscript"
 trigger_2_3_10_wparam "0"
 trigger_2_3_10_lparam "0"
 trigger_2_3_10_description "guard_call"
 trigger_2_1_11_enabled "1"
 trigger_2_1_11_x1 "629"
 trigger_2_1_11_y1 "-1367"
 trigger_2_1_11_x2 "1023"
 trigger_2_1_11_y2 "-1383"
 trigger_2_1_11_type "startscript"
 trigger_2_1_11_wparam "0"
 trigger_2_1_11_lparam "0"
 trigger_2_1_11_description "guard_call"
 trigger_2_2_10_enabled "1"
 trigger_2_2_10_x1 "1024"
 trigger_2_2_10_y1 "-1367"
 trigger_2_2_10_x2 "1535"
 trigger_2_2_10_y2 "-1383"
 trigger_2_2_10_type "startscript"
 trigger_2_2_10_wparam "0"
 trigger_2_2_10_lparam "0"
 trigger_2_2_10_description "guard_call"
 trigger_2_3_11_enabled "1"
 trigger_2_3_11_x1 "1536"
 trigger_2_3_11_y1 "-1367"
 trigger_2_3_11_x2 "2021"
 trigger_2_3_11_y2 "-1383"
 trigger_2_3_11_type "startscript"
 trigger_2_3_11_wparam "0"
 trigger_2_3_11_lparam "0"
 trigger_2_3_11_description "guard_call"
 trigger_2_1_12_enabled "1"
 trigger_2_1_12_x1 "700"
 trigger_2_1_12_y1 "-1351"
 trigger_2_1_12_x2 "1023"
 trigger_2_1_12_y2 "-1367"
 trigger_2_1_12_type "startscript"
 trigger_2_1_12_wparam "0"
 trigger_2_1_12_lparam "0"
 trigger_2_1_12_description "guard_call"
 trigger_2_2_11_enabled "1"
 trigger_2_2_11_x1 "1024"
 trigger_2_2_11_y1 "-1351"
 trigger_2_2_11_x2 "1535"
 trigger_2_2_11_y2 "-1367"
 trigger_2_2_11_type "startscript"
 trigger_2_2_11_wparam "0"
 trigger_2_2_11_lparam "0"
 trigger_2_2_11_description "guard_call"
 trigger_2_3_12_enabled "1"
 trigger_2_3_12_x1 "1536"
 trigger_2_3_12_y1 "-1351"
 trigger_2_3_12_x2 "1950"
 trigger_2_3_12_y2 "-1367"
 trigger_2_3_12_type "startscript"
 trigger_2_3_12_wparam "0"
 trigger_2_3_12_lparam "0"
 trigger_2_3_12_description "guard_call"
 trigger_2_1_13_enabled "1"
 trigger_2_1_13_x1 "772"
 trigger_2_1_13_y1 "-1335"
 trigger_2_1_13_x2 "1023"
 trigger_2_1_13_y2 "-1351"
 trigger_2_1_13_type "startscript"
 trigger_2_1_13_wparam "0"
 trigger_2_1_13_lparam "0"
 trigger_2_1_13_description "guard_call"
 trigger_2_2_12_enabled "1"
 trigger_2_2_12_x1 "1024"
 trigger_2_2_12_y1 "-1335"
 trigger_2_2_12_x2 "1535"
 trigger_2_2_12_y2 "-1351"
 trigger_2_2_12_type "startscript"
 trigger_2_2_12_wparam "0"
 trigger_2_2_12_lparam "0"
 trigger_2_2_12_description "guard_call"
 trigger_2_3_13_enabled "1"
 trigger_2_3_13_x1 "1536"
 trigger_2_3_13_y1 "-1335"
 trigger_2_3_13_x2 "1878"
 trigger_2_3_13_y2 "-1351"
 trigger_2_3_13_type "startscript"
 trigger_2_3_13_wparam "0"
 trigger_2_3_13_lparam "0"
 trigger_2_3_13_description "guard_call"
 trigger_2_1_14_enabled "1"
 trigger_2_1_14_x1 "843"
 trigger_2_1_14_y1 "-1319"
 trigger_2_1_14_x2 "1023"
 trigger_2_1_14_y2 "-1335"
 trigger_2_1_14_type "startscript"
 trigger_2_1_14_wparam "0"
 trigger_2_1_14_lparam "0"
 trigger_2_1_14_description "guard_call"
 trigger_2_2_13_enabled "1"
 trigger_2_2_13_x1 "1024"
 trigger_2_2_13_y1 "-1319"
 trigger_2_2_13_x2 "1535"
 trigger_2_2_13_y2 "-1335"
 trigger_2_2_13_type "startscript"
 trigger_2_2_13_wparam "0"
 trigger_2_2_13_lparam "0"
 trigger_2_2_13_description "guard_call"
 trigger_2_3_14_enabled "1"
 trigger_2_3_14_x1 "1536"
 trigger_2_3_14_y1 "-1319"
 trigger_2_3_14_x2 "1807"
 trigger_2_3_14_y2 "-1335"
 trigger_2_3_14_type "startscript"
 trigger_2_3_14_wparam "0"
 trigger_2_3_14_lparam "0"
 trigger_2_3_14_description "guard_call"
 trigger_2_1_15_enabled "1"
 trigger_2_1_15_x1 "914"
 trigger_2_1_15_y1 "-1303"
 trigger_2_1_15_x2 "1023"
 trigger_2_1_15_y2 "-1319"
 trigger_2_1_15_type "startscript"
 trigger_2_1_15_wparam "0"
 trigger_2_1_15_lparam "0"
 trigger_2_1_15_description "guard_call"
 trigger_2_2_14_enabled "1"
 trigger_2_2_14_x1 "1024"
 trigger_2_2_14_y1 "-1303"
 trigger_2_2_14_x2 "1535"
 trigger_2_2_14_y2 "-1319"
 trigger_2_2_14_type "startscript"
 trigger_2_2_14_wparam "0"
 trigger_2_2_14_lparam "0"
 trigger_2_2_14_description "guard_call"
 trigger_2_3_15_enabled "1"
 trigger_2_3_15_x1 "1536"
 trigger_2_3_15_y1 "-1303"
 trigger_2_3_15_x2 "1736"
 trigger_2_3_15_y2 "-1319"
 trigger_2_3_15_type "startscript"
 trigger_2_3_15_wparam "0"
 trigger_2_3_15_lparam "0"
 trigger_2_3_15_description "guard_call"
 trigger_2_1_16_enabled "1"
 trigger_2_1_16_x1 "985"
 trigger_2_1_16_y1 "-1288"
 trigger_2_1_16_x2 "1023"
 trigger_2_1_16_y2 "-1303"
 trigger_2_1_16_type "startscript"
 trigger_2_1_16_wparam "0"
 trigger_2_1_16_lparam "0"
 trigger_2_1_16_description "guard_call"
 trigger_2_2_15_enabled "1"
 trigger_2_2_15_x1 "1024"
 trigger_2_2_15_y1 "-1288"
 trigger_2_2_15_x2 "1535"
 trigger_2_2_15_y2 "-1303"
 trigger_2_2_15_type "startscript"
 trigger_2_2_15_wparam "0"
 trigger_2_2_15_lparam "0"
 trigger_2_2_15_description "guard_call"
 trigger_2_3_16_enabled "1"
 trigger_2_3_16_x1 "1536"
 trigger_2_3_16_y1 "-1288"
 trigger_2_3_16_x2 "1665"
 trigger_2_3_16_y2 "-1303"
 trigger_2_3_16_type "startscript"
 trigger_2_3_16_wparam "0"
 trigger_2_3_16_lparam "0"
 trigger_2_3_16_description "guard_call"
 trigger_3_0_5_enabled "1"
 trigger_3_0_5_x1 "460"
 trigger_3_0_5_y1 "-1735"
 trigger_3_0_5_x2 "492"
 trigger_3_0_5_y2 "-2047"
 trigger_3_0_5_type "startscript"
 trigger_3_0_5_wparam "0"
 trigger_3_0_5_lparam "0"
 trigger_3_0_5_description "guard_leave"
 trigger_3_0_6_enabled "1"
 trigger_3_0_6_x1 "460"
 trigger_3_0_6_y1 "-1719"
 trigger_3_0_6_x2 "492"
 trigger_3_0_6_y2 "-1735"
 trigger_3_0_6_type "startscript"
 trigger_3_0_6_wparam "0"
 trigger_3_0_6_lparam "0"
 trigger_3_0_6_description "guard_leave"
 trigger_3_0_7_enabled "1"
 trigger_3_0_7_x1 "460"
 trigger_3_0_7_y1 "-1703"
 trigger_3_0_7_x2 "497"
 trigger_3_0_7_y2 "-1719"
 trigger_3_0_7_type "startscript"
 trigger_3_0_7_wparam "0"
 trigger_3_0_7_lparam "0"
 trigger_3_0_7_description "guard_leave"
 trigger_3_0_8_enabled "1"
 trigger_3_0_8_x1 "465"
 trigger_3_0_8_y1 "-1687"
 trigger_3_0_8_x2 "503"
 trigger_3_0_8_y2 "-1703"
 trigger_3_0_8_type "startscript"
 trigger_3_0_8_wparam "0"
 trigger_3_0_8_lparam "0"
 trigger_3_0_8_description "guard_leave"
 trigger_3_0_9_enabled "1"
 trigger_3_0_9_x1 "471"
 trigger_3_0_9_y1 "-1671"
 trigger_3_0_9_x2 "508"
 trigger_3_0_9_y2 "-1687"
 trigger_3_0_9_type "startscript"
 trigger_3_0_9_wparam "0"
 trigger_3_0_9_lparam "0"
 trigger_3_0_9_description "guard_leave"
 trigger_3_0_10_enabled "1"
 trigger_3_0_10_x1 "476"
 trigger_3_0_10_y1 "-1655"
 trigger_3_0_10_x2 "511"
 trigger_3_0_10_y2 "-1671"
 trigger_3_0_10_type "startscript"
 trigger_3_0_10_wparam "0"
 trigger_3_0_10_lparam "0"
 trigger_3_0_10_description "guard_leave"
 trigger_3_1_14_enabled "1"
 trigger_3_1_14_x1 "512"
 trigger_3_1_14_y1 "-1655"
 trigger_3_1_14_x2 "514"
 trigger_3_1_14_y2 "-1671"
 trigger_3_1_14_type "startscript"
 trigger_3_1_14_wparam "0"
 trigger_3_1_14_lparam "0"
 trigger_3_1_14_description "guard_leave"
 trigger_3_0_11_enabled "1"
 trigger_3_0_11_x1 "482"
 trigger_3_0_11_y1 "-1639"
 trigger_3_0_11_x2 "511"
 trigger_3_0_11_y2 "-1655"
 trigger_3_0_11_type "startscript"
 trigger_3_0_11_wparam "0"
 trigger_3_0_11_lparam "0"
 trigger_3_0_11_description "guard_leave"
 trigger_3_1_15_enabled "1"
 trigger_3_1_15_x1 "512"
 trigger_3_1_15_y1 "-1639"
 trigger_3_1_15_x2 "520"
 trigger_3_1_15_y2 "-1655"
 trigger_3_1_15_type "startscript"
 trigger_3_1_15_wparam "0"
 trigger_3_1_15_lparam "0"
 trigger_3_1_15_description "guard_leave"
 trigger_3_0_12_enabled "1"
 trigger_3_0_12_x1 "488"
 trigger_3_0_12_y1 "-1623"
 trigger_3_0_12_x2 "511"
 trigger_3_0_12_y2 "-1639"
 trigger_3_0_12_type "startscript"
 trigger_3_0_12_wparam "0"
 trigger_3_0_12_lparam "0"
 trigger_3_0_12_description "guard_leave"
 trigger_3_1_16_enabled "1"
 trigger_3_1_16_x1 "512"
 trigger_3_1_16_y1 "-1623"
 trigger_3_1_16_x2 "525"
 trigger_3_1_16_y2 "-1639"
 trigger_3_1_16_type "startscript"
 trigger_3_1_16_wparam "0"
 trigger_3_1_16_lparam "0"
 trigger_3_1_16_description "guard_leave"
 trigger_3_0_13_enabled "1"
 trigger_3_0_13_x1 "493"
 trigger_3_0_13_y1 "-1607"
 trigger_3_0_13_x2 "511"
 trigger_3_0_13_y2 "-1623"
 trigger_3_0_13_type "startscript"
 trigger_3_0_13_wparam "0"
 trigger_3_0_13_lparam "0"
 trigger_3_0_13_description "guard_leave"
 trigger_3_1_17_enabled "1"
 trigger_3_1_17_x1 "512"
 trigger_3_1_17_y1 "-1607"
 trigger_3_1_17_x2 "531"
 trigger_3_1_17_y2 "-1623"
 trigger_3_1_17_type "startscript"
 trigger_3_1_17_wparam "0"
 trigger_3_1_17_lparam "0"
 trigger_3_1_17_description "guard_leave"
 trigger_3_0_14_enabled "1"
 trigger_3_0_14_x1 "499"
 trigger_3_0_14_y1 "-1591"
 trigger_3_0_14_x2 "511"
 trigger_3_0_14_y2 "-1607"
 trigger_3_0_14_type "startscript"
 trigger_3_0_14_wparam "0"
 trigger_3_0_14_lparam "0"
 trigger_3_0_14_description "guard_leave"
 trigger_3_1_18_enabled "1"
 trigger_3_1_18_x1 "512"
 trigger_3_1_18_y1 "-1591"
 trigger_3_1_18_x2 "536"
 trigger_3_1_18_y2 "-1607"
 trigger_3_1_18_type "startscript"
 trigger_3_1_18_wparam "0"
 trigger_3_1_18_lparam "0"
 trigger_3_1_18_description "guard_leave"
 trigger_3_0_15_enabled "1"
 trigger_3_0_15_x1 "504"
 trigger_3_0_15_y1 "-1575"
 trigger_3_0_15_x2 "511"
 trigger_3_0_15_y2 "-1591"
 trigger_3_0_15_type "startscript"
 trigger_3_0_15_wparam "0"
 trigger_3_0_15_lparam "0"
 trigger_3_0_15_description "guard_leave"
 trigger_3_1_19_enabled "1"
 trigger_3_1_19_x1 "512"
 trigger_3_1_19_y1 "-1575"
 trigger_3_1_19_x2 "542"
 trigger_3_1_19_y2 "-1591"
 trigger_3_1_19_type "startscript"
 trigger_3_1_19_wparam "0"
 trigger_3_1_19_lparam "0"
 trigger_3_1_19_description "guard_leave"
 trigger_3_0_16_enabled "1"
 trigger_3_0_16_x1 "510"
 trigger_3_0_16_y1 "-1559"
 trigger_3_0_16_x2 "511"
 trigger_3_0_16_y2 "-1575"
 trigger_3_0_16_type "startscript"
 trigger_3_0_16_wparam "0"
 trigger_3_0_16_lparam "0"
 trigger_3_0_16_description "guard_leave"
 trigger_3_1_20_enabled "1"
 trigger_3_1_20_x1 "512"
 trigger_3_1_20_y1 "-1559"
 trigger_3_1_20_x2 "548"
 trigger_3_1_20_y2 "-1575"
 trigger_3_1_20_type "startscript"
 trigger_3_1_20_wparam "0"
 trigger_3_1_20_lparam "0"
 trigger_3_1_20_description "guard_leave"
 trigger_3_1_21_enabled "1"
 trigger_3_1_21_x1 "516"
 trigger_3_1_21_y1 "-1543"
 trigger_3_1_21_x2 "553"
 trigger_3_1_21_y2 "-1559"
 trigger_3_1_21_type "startscript"
 trigger_3_1_21_wparam "0"
 trigger_3_1_21_lparam "0"
 trigger_3_1_21_description "guard_leave"
 trigger_2_1_17_enabled "1"
 trigger_2_1_17_x1 "521"
 trigger_2_1_17_y1 "-1527"
 trigger_2_1_17_x2 "559"
 trigger_2_1_17_y2 "-1535"
 trigger_2_1_17_type "startscript"
 trigger_2_1_17_wparam "0"
 trigger_2_1_17_lparam "0"
 trigger_2_1_17_description "guard_leave"
 trigger_3_1_22_enabled "1"
 trigger_3_1_22_x1 "521"
 trigger_3_1_22_y1 "-1536"
 trigger_3_1_22_x2 "559"
 trigger_3_1_22_y2 "-1543"
 trigger_3_1_22_type "startscript"
 trigger_3_1_22_wparam "0"
 trigger_3_1_22_lparam "0"
 trigger_3_1_22_description "guard_leave"
 trigger_2_1_18_enabled "1"
 trigger_2_1_18_x1 "527"
 trigger_2_1_18_y1 "-1511"
 trigger_2_1_18_x2 "564"
 trigger_2_1_18_y2 "-1527"
 trigger_2_1_18_type "startscript"
 trigger_2_1_18_wparam "0"
 trigger_2_1_18_lparam "0"
 trigger_2_1_18_description "guard_leave"
 trigger_2_1_19_enabled "1"
 trigger_2_1_19_x1 "532"
 trigger_2_1_19_y1 "-1495"
 trigger_2_1_19_x2 "570"
 trigger_2_1_19_y2 "-1511"
 trigger_2_1_19_type "startscript"
 trigger_2_1_19_wparam "0"
 trigger_2_1_19_lparam "0"
 trigger_2_1_19_description "guard_leave"
 trigger_2_1_20_enabled "1"
 trigger_2_1_20_x1 "538"
 trigger_2_1_20_y1 "-1479"
 trigger_2_1_20_x2 "576"
 trigger_2_1_20_y2 "-1495"
 trigger_2_1_20_type "startscript"
 trigger_2_1_20_wparam "0"
 trigger_2_1_20_lparam "0"
 trigger_2_1_20_description "guard_leave"
 trigger_2_1_21_enabled "1"
 trigger_2_1_21_x1 "544"
 trigger_2_1_21_y1 "-1463"
 trigger_2_1_21_x2 "581"
 trigger_2_1_21_y2 "-1479"
 trigger_2_1_21_type "startscript"
 trigger_2_1_21_wparam "0"
 trigger_2_1_21_lparam "0"
 trigger_2_1_21_description "guard_leave"
 trigger_2_1_22_enabled "1"
 trigger_2_1_22_x1 "549"
 trigger_2_1_22_y1 "-1447"
 trigger_2_1_22_x2 "587"
 trigger_2_1_22_y2 "-1463"
 trigger_2_1_22_type "startscript"
 trigger_2_1_22_wparam "0"
 trigger_2_1_22_lparam "0"
 trigger_2_1_22_description "guard_leave"
 trigger_2_1_23_enabled "1"
 trigger_2_1_23_x1 "555"
 trigger_2_1_23_y1 "-1431"
 trigger_2_1_23_x2 "593"
 trigger_2_1_23_y2 "-1447"
 trigger_2_1_23_type "startscript"
 trigger_2_1_23_wparam "0"
 trigger_2_1_23_lparam "0"
 trigger_2_1_23_description "guard_leave"
 trigger_2_1_24_enabled "1"
 trigger_2_1_24_x1 "561"
 trigger_2_1_24_y1 "-1415"
 trigger_2_1_24_x2 "598"
 trigger_2_1_24_y2 "-1431"
 trigger_2_1_24_type "startscript"
 trigger_2_1_24_wparam "0"
 trigger_2_1_24_lparam "0"
 trigger_2_1_24_description "guard_leave"
 trigger_2_1_25_enabled "1"
 trigger_2_1_25_x1 "566"
 trigger_2_1_25_y1 "-1399"
 trigger_2_1_25_x2 "604"
 trigger_2_1_25_y2 "-1415"
 trigger_2_1_25_type "startscript"
 trigger_2_1_25_wparam "0"
 trigger_2_1_25_lparam "0"
 trigger_2_1_25_description "guard_leave"
 trigger_2_3_17_enabled "1"
 trigger_2_3_17_x1 "2046"
 trigger_2_3_17_y1 "-1399"
 trigger_2_3_17_x2 "2047"
 trigger_2_3_17_y2 "-1415"
 trigger_2_3_17_type "startscript"
 trigger_2_3_17_wparam "0"
 trigger_2_3_17_lparam "0"
 trigger_2_3_17_description "guard_leave"
 trigger_2_1_26_enabled "1"
 trigger_2_1_26_x1 "572"
 trigger_2_1_26_y1 "-1383"
 trigger_2_1_26_x2 "609"
 trigger_2_1_26_y2 "-1399"
 trigger_2_1_26_type "startscript"
 trigger_2_1_26_wparam "0"
 trigger_2_1_26_lparam "0"
 trigger_2_1_26_description "guard_leave"
 trigger_2_3_18_enabled "1"
 trigger_2_3_18_x1 "2041"
 trigger_2_3_18_y1 "-1383"
 trigger_2_3_18_x2 "2047"
 trigger_2_3_18_y2 "-1399"
 trigger_2_3_18_type "startscript"
 trigger_2_3_18_wparam "0"
 trigger_2_3_18_lparam "0"
 trigger_2_3_18_description "guard_leave"
 trigger_2_1_27_enabled "1"
 trigger_2_1_27_x1 "577"
 trigger_2_1_27_y1 "-1367"
 trigger_2_1_27_x2 "629"
 trigger_2_1_27_y2 "-1383"
 trigger_2_1_27_type "startscript"
 trigger_2_1_27_wparam "0"
 trigger_2_1_27_lparam "0"
 trigger_2_1_27_description "guard_leave"
 trigger_2_3_19_enabled "1"
 trigger_2_3_19_x1 "2021"
 trigger_2_3_19_y1 "-1367"
 trigger_2_3_19_x2 "2047"
 trigger_2_3_19_y2 "-1383"
 trigger_2_3_19_type "startscript"
 trigger_2_3_19_wparam "0"
 trigger_2_3_19_lparam "0"
 trigger_2_3_19_description "guard_leave"
 trigger_2_1_28_enabled "1"
 trigger_2_1_28_x1 "597"
 trigger_2_1_28_y1 "-1351"
 trigger_2_1_28_x2 "700"
 trigger_2_1_28_y2 "-1367"
 trigger_2_1_28_type "startscript"
 trigger_2_1_28_wparam "0"
 trigger_2_1_28_lparam "0"
 trigger_2_1_28_description "guard_leave"
 trigger_2_3_20_enabled "1"
 trigger_2_3_20_x1 "1950"
 trigger_2_3_20_y1 "-1351"
 trigger_2_3_20_x2 "2047"
 trigger_2_3_20_y2 "-1367"
 trigger_2_3_20_type "startscript"
 trigger_2_3_20_wparam "0"
 trigger_2_3_20_lparam "0"
 trigger_2_3_20_description "guard_leave"
 trigger_2_1_29_enabled "1"
 trigger_2_1_29_x1 "668"
 trigger_2_1_29_y1 "-1335"
 trigger_2_1_29_x2 "772"
 trigger_2_1_29_y2 "-1351"
 trigger_2_1_29_type "startscript"
 trigger_2_1_29_wparam "0"
 trigger_2_1_29_lparam "0"
 trigger_2_1_29_description "guard_leave"
 trigger_2_3_21_enabled "1"
 trigger_2_3_21_x1 "1878"
 trigger_2_3_21_y1 "-1335"
 trigger_2_3_21_x2 "1982"
 trigger_2_3_21_y2 "-1351"
 trigger_2_3_21_type "startscript"
 trigger_2_3_21_wparam "0"
 trigger_2_3_21_lparam "0"
 trigger_2_3_21_description "guard_leave"
 trigger_2_1_30_enabled "1"
 trigger_2_1_30_x1 "740"
 trigger_2_1_30_y1 "-1319"
 trigger_2_1_30_x2 "843"
 trigger_2_1_30_y2 "-1335"
 trigger_2_1_30_type "startscript"
 trigger_2_1_30_wparam "0"
 trigger_2_1_30_lparam "0"
 trigger_2_1_30_description "guard_leave"
 trigger_2_3_22_enabled "1"
 trigger_2_3_22_x1 "1807"
 trigger_2_3_22_y1 "-1319"
 trigger_2_3_22_x2 "1910"
 trigger_2_3_22_y2 "-1335"
 trigger_2_3_22_type "startscript"
 trigger_2_3_22_wparam "0"
 trigger_2_3_22_lparam "0"
 trigger_2_3_22_description "guard_leave"
 trigger_2_1_31_enabled "1"
 trigger_2_1_31_x1 "811"
 trigger_2_1_31_y1 "-1303"
 trigger_2_1_31_x2 "914"
 trigger_2_1_31_y2 "-1319"
 trigger_2_1_31_type "startscript"
 trigger_2_1_31_wparam "0"
 trigger_2_1_31_lparam "0"
 trigger_2_1_31_description "guard_leave"
 trigger_2_3_23_enabled "1"
 trigger_2_3_23_x1 "1736"
 trigger_2_3_23_y1 "-1303"
 trigger_2_3_23_x2 "1839"
 trigger_2_3_23_y2 "-1319"
 trigger_2_3_23_type "startscript"
 trigger_2_3_23_wparam "0"
 trigger_2_3_23_lparam "0"
 trigger_2_3_23_description "guard_leave"
 trigger_2_1_32_enabled "1"
 trigger_2_1_32_x1 "882"
 trigger_2_1_32_y1 "-1288"
 trigger_2_1_32_x2 "985"
 trigger_2_1_32_y2 "-1303"
 trigger_2_1_32_type "startscript"
 trigger_2_1_32_wparam "0"
 trigger_2_1_32_lparam "0"
 trigger_2_1_32_description "guard_leave"
 trigger_2_3_24_enabled "1"
 trigger_2_3_24_x1 "1665"
 trigger_2_3_24_y1 "-1288"
 trigger_2_3_24_x2 "1768"
 trigger_2_3_24_y2 "-1303"
 trigger_2_3_24_type "startscript"
 trigger_2_3_24_wparam "0"
 trigger_2_3_24_lparam "0"
 trigger_2_3_24_description "guard_leave"
 trigger_2_1_33_enabled "1"
 trigger_2_1_33_x1 "953"
 trigger_2_1_33_y1 "-1256"
 trigger_2_1_33_x2 "1023"
 trigger_2_1_33_y2 "-1288"
 trigger_2_1_33_type "startscript"
 trigger_2_1_33_wparam "0"
 trigger_2_1_33_lparam "0"
 trigger_2_1_33_description "guard_leave"
 trigger_2_2_16_enabled "1"
 trigger_2_2_16_x1 "1024"
 trigger_2_2_16_y1 "-1256"
 trigger_2_2_16_x2 "1535"
 trigger_2_2_16_y2 "-1288"
 trigger_2_2_16_type "startscript"
 trigger_2_2_16_wparam "0"
 trigger_2_2_16_lparam "0"
 trigger_2_2_16_description "guard_leave"
 trigger_2_3_25_enabled "1"
 trigger_2_3_25_x1 "1536"
 trigger_2_3_25_y1 "-1256"
 trigger_2_3_25_x2 "1697"
 trigger_2_3_25_y2 "-1288"
 trigger_2_3_25_type "startscript"
 trigger_2_3_25_wparam "0"
 trigger_2_3_25_lparam "0"
 trigger_2_3_25_description "guard_leave"
 music_combat "battle"
 mapworld_player_x "420"
 mapworld_player_y "-330"
}

{

area00
"data/models/village/ground.rs"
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
"data/models/village/ground.rs"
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
"data/models/village/ground.rs"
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
"data/models/village/ground_road.rs"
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

area10
"data/models/village/ground.rs"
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
"data/models/village/square.rs"
1 1 0 0 0
0 0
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
"data/models/village/square.rs"
1 1 0 0 0
0 0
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
"data/models/village/ground_road.rs"
1 1 0 0 0
1 0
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

area20
"data/models/village/ground.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
0.1 0.25 0.45 0.1 0.25 0.45 0 0 0 
0
256 -1280 0 256 -1280 0 0 0 
256 -1280 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

area21
"data/models/village/square.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
0.1 0.25 0.45 0.1 0.25 0.45 0 0 0 
0
768 -1280 0 768 -1280 0 0 0 
768 -1280 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

area22
"data/models/village/square.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
0.1 0.25 0.45 0.1 0.25 0.45 0 0 0 
0
1280 -1280 0 1280 -1280 0 0 0 
1280 -1280 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

area23
"data/models/village/ground_road.rs"
1 1 0 0 0
2 0
0 0 0 0
1 1 0
0.1 0.25 0.45 0.1 0.25 0.45 0 0 0 
0
1792 -1280 0 1792 -1280 0 0 0 
1792 -1280 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

area30
"data/models/village/ground.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
0.1 0.25 0.45 0.1 0.25 0.45 0 0 0 
0
256 -1792 0 256 -1792 0 0 0 
256 -1792 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

area31
"data/models/village/ground.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
0.1 0.25 0.45 0.1 0.25 0.45 0 0 0 
0
768 -1792 0 768 -1792 0 0 0 
768 -1792 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

area32
"data/models/village/ground.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
0.1 0.25 0.45 0.1 0.25 0.45 0 0 0 
0
1280 -1792 0 1280 -1792 0 0 0 
1280 -1792 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

area33
"data/models/village/ground_road.rs"
1 1 0 0 0
3 0
0 0 0 0
1 1 0
0.1 0.25 0.45 0.1 0.25 0.45 0 0 0 
0
1792 -1792 0 1792 -1792 0 0 0 
1792 -1792 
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
1000 -1250 0 1000 -1250 0 0 0 
1000 -1250 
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
1680 -1260 0 1680 -1260 0 0 0 
1680 -1260 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 rotate "6"
 light_showbyday "1"
 light_showbynight "1"
}

fx_glow0
"data/models/village/glow.rs"
1 0 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
700 -1001 0 700 -1001 0 0 0 
700 -1001 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 light_showbyday "0"
 light_showbynight "1"
}

fx_glow1
"data/models/village/glow.rs"
1 0 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
1300 -651 0 1300 -651 0 0 0 
1300 -651 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 light_showbyday "0"
 light_showbynight "1"
}

fx_glow2
"data/models/village/glow.rs"
1 0 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
1300 -1321 0 1300 -1321 0 0 0 
1300 -1321 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 light_showbyday "0"
 light_showbynight "1"
}

fx_glow3
"data/models/village/glow.rs"
1 0 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
1750 -1151 0 1750 -1151 0 0 0 
1750 -1151 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 light_showbyday "0"
 light_showbynight "1"
}

item1
"data/items/world/hook.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
0.1 0.25 0.45 0.1 0.25 0.45 0 0 0 
0
1080 -1360 0 1080 -1360 0 0 0 
1080 -1360 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 item_name "hook"
 count "1"
 light_showbyday "1"
 light_showbynight "1"
}

item2
"data/items/world/apple.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
0.1 0.25 0.45 0.1 0.25 0.45 0 0 0 
0
920 -1320 0 920 -1320 0 0 0 
920 -1320 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 item_name "apple"
 count "1"
 text "An apple"
 examine_text "A red apple, fallen from somewhere."
 startscript "globals.apples_picked = globals.apples_picked + 1; ScreenMessage('The apple smells sweet.');"
 light_showbyday "1"
 light_showbynight "1"
}

item3
"data/items/world/gem.rs"
0 1 0 0 0
0 0
0 0 0 0
1 1 0
0.1 0.25 0.45 0.1 0.25 0.45 0 0 0 
0
1280 -1220 0 1280 -1220 0 0 0 
1280 -1220 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 item_name "gem"
 count "1"
 light_showbyday "0"
 light_showbynight "0"
}

item_crate_bread
"data/items/world/bread.rs"
0 1 0 0 0
0 0
0 0 0 0
1 1 0
0.1 0.25 0.45 0.1 0.25 0.45 0 0 0 
0
1370 -1175 0 1370 -1175 0 0 0 
1370 -1175 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 item_name "bread"
 count "1"
 text "A loaf of bread"
 light_showbyday "0"
 light_showbynight "0"
}

npc_archer
"data/npcs/body.rs"
1 1 1 0 0
1 0
1 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
1130 -1800 0 1130 -1800 0 0 0 
1130 -1800 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 behavior "range_fight"
 side "hostile"
 original_side "hostile"
 is_killable "1"
 health_totalmult "16"
 speed "5"
 sight_distance "450"
 defense "5"
 num_attacks "1"
 attack_rating0 "15"
 attack_mindamage0 "2"
 attack_maxdamage0 "4"
 attack_range0 "100"
 attack_lag0 "45"
 attack_rs0 "data/specialfx/arrow.rs"
 attack_rs_speed0 "14"
 sound_attackhit1 "arrow_hit"
 sound_hit "npc_hit"
 follow_entity "post_archer"
 real_name "An archer"
 examine_text "An archer in green, quick with the bow."
 light_showbyday "1"
 light_showbynight "1"
 death_rs "data/npcs/dead/archer.rs"
}

npc_guard
"data/npcs/body.rs"
1 1 1 0 0
0 0
1 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
1230 -1785 0 1230 -1785 0 0 0 
1230 -1785 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 behavior "melee_fight"
 side "hostile"
 original_side "hostile"
 is_killable "1"
 health_totalmult "24"
 speed "4"
 sight_distance "400"
 defense "10"
 num_attacks "1"
 attack_rating0 "20"
 attack_mindamage0 "1"
 attack_maxdamage0 "3"
 attack_range0 "70"
 attack_lag0 "25"
 attack_soundhit1 "npc_hit"
 sound_attackhit1 "blade_hit"
 sound_hit "npc_hit"
 sound_death "data/soundfx/npc_death.wav"
 follow_entity "post_guard"
 real_name "A village guard"
 examine_text "A guard in a red tunic. He does not like strangers."
 light_showbyday "1"
 light_showbynight "1"
 death_rs "data/npcs/dead/guard.rs"
}

npc_healer
"data/npcs/body.rs"
1 1 1 0 0
3 0
1 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
1320 -1800 0 1320 -1800 0 0 0 
1320 -1800 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 behavior "melee_fight"
 side "hostile"
 original_side "hostile"
 is_killable "1"
 health_totalmult "14"
 speed "4"
 sight_distance "400"
 defense "5"
 num_attacks "1"
 attack_rating0 "10"
 attack_mindamage0 "1"
 attack_maxdamage0 "2"
 attack_range0 "60"
 attack_lag0 "40"
 sound_attackhit1 "blade_hit"
 sound_hit "npc_hit"
 num_skills "1"
 chakra_skill0 "HEAL"
 chakra_level0 "2"
 chakra_numtimes0 "-1"
 follow_entity "post_healer"
 real_name "The guard's healer"
 examine_text "A healer in a yellow robe, watching over the guard."
 light_showbyday "1"
 light_showbynight "1"
 death_rs "data/npcs/dead/merchant.rs"
}

npc_maren
"data/npcs/body.rs"
1 1 1 0 0
5 0
1 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
560 -900 0 560 -900 0 0 0 
560 -900 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 behavior "rotateonstill_idle"
 side "neutral"
 health_totalmult "12"
 talk_startscript "maren"
 talk_rotate "1"
 portrait "default"
 is_merchant "1"
 container_item0 "bread"
 container_count0 "4"
 container_item1 "apple"
 container_count1 "6"
 real_name "Old Maren"
 examine_text "The village elder, white-haired and sharp-eyed.
She keeps watch over the well."
 light_showbyday "1"
 light_showbynight "1"
}

npc_merchant
"data/npcs/body.rs"
1 1 1 0 0
3 0
1 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
1150 -1000 0 1150 -1000 0 0 0 
1150 -1000 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 behavior "rotateonstill_idle"
 side "neutral"
 health_totalmult "12"
 is_merchant "1"
 container_item0 "apple"
 container_count0 "5"
 container_item1 "rope"
 container_count1 "2"
 container_item2 "bread"
 container_count2 "6"
 container_item3 "arrows"
 container_count3 "40"
 container_item4 "hook"
 container_count4 "1"
 container_item5 "helm"
 container_count5 "1"
 talk_message "Pay with your pouch and take what you need."
 real_name "Tuomas the trader"
 examine_text "A merchant with a heavy purse."
 light_showbyday "1"
 light_showbynight "1"
}

npc_villager
"data/npcs/body.rs"
1 1 1 0 0
2 0
1 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
900 -1050 0 900 -1050 0 0 0 
900 -1050 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 behavior "idle"
 side "neutral"
 health_totalmult "12"
 talk_message "Welcome, stranger. Keep out of the guards' yard in the south-east."
 talk_cutscene "ansa"
 portrait "default"
 num_talk_random "2"
 talk_random0 "Fine weather for the crops."
 talk_random1 "The well never runs dry."
 talk_randomlag_min "150"
 talk_randomlag_max "400"
 real_name "Ansa"
 examine_text "A villager in a blue tunic, leaning on nothing in particular."
 light_showbyday "1"
 light_showbynight "1"
}

npc_walker
"data/npcs/body.rs"
1 1 1 0 0
4 0
1 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
600 -1400 0 600 -1400 0 0 0 
600 -1400 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 behavior "walker"
 side "neutral"
 health_totalmult "12"
 walk_lag "60"
 walk_length "400"
 walk_num_points "3"
 walk_point0 "walkpoint0"
 walk_point1 "walkpoint1"
 walk_point2 "walkpoint2"
 real_name "A traveller"
 examine_text "A traveller walking his rounds of the village."
 light_showbyday "1"
 light_showbynight "1"
}

obj_appletree
"data/models/village/appletree.rs"
1 1 1 0 0
0 0
0 0 0 0
1 1 0
0.1 0.25 0.45 0.1 0.25 0.45 0 0 0 
0
430 -1060 0 430 -1060 0 0 0 
430 -1060 
0 0 0 0 0 0 0 0 0 
1.3 1.3 1.3 1.3 1.3 1.3 0 0 0 
1 0
{
 is_interactive "1"
 action_item "apple"
 action_item_count "3"
 action_text "You pick an apple."
 examine_text "An old apple tree, heavy with red apples."
 light_showbyday "1"
 light_showbynight "1"
}

obj_barrel0
"data/models/village/barrel.rs"
1 1 1 0 0
0 0
0 0 0 0
1 1 0
0.1 0.25 0.45 0.1 0.25 0.45 0 0 0 
0
1170 -830 0 1170 -830 0 0 0 
1170 -830 
0 0 0 0 0 0 0 0 0 
0.8 0.8 0.8 0.8 0.8 0.8 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

obj_barrel1
"data/models/village/barrel.rs"
1 1 1 0 0
0 0
0 0 0 0
1 1 0
0.1 0.25 0.45 0.1 0.25 0.45 0 0 0 
0
1200 -830 0 1200 -830 0 0 0 
1200 -830 
0 0 0 0 0 0 0 0 0 
0.8 0.8 0.8 0.8 0.8 0.8 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

obj_barrel2
"data/models/village/barrel.rs"
1 1 1 0 0
0 0
0 0 0 0
1 1 0
0.1 0.25 0.45 0.1 0.25 0.45 0 0 0 
0
1185 -846 0 1185 -846 0 0 0 
1185 -846 
0 0 0 0 0 0 0 0 0 
0.8 0.8 0.8 0.8 0.8 0.8 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

obj_barrel3
"data/models/village/barrel.rs"
1 1 1 0 0
0 0
0 0 0 0
1 1 0
0.1 0.25 0.45 0.1 0.25 0.45 0 0 0 
0
650 -1250 0 650 -1250 0 0 0 
650 -1250 
0 0 0 0 0 0 0 0 0 
0.8 0.8 0.8 0.8 0.8 0.8 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

obj_bed
"data/models/village/bed.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
0.1 0.25 0.45 0.1 0.25 0.45 0 0 0 
0
1750 -800 0 1750 -800 0 0 0 
1750 -800 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 is_interactive "1"
 action_startscript "sleep"
 examine_text "A straw bed kept for travellers.
A night's sleep here heals."
 light_showbyday "1"
 light_showbynight "1"
}

obj_chest1
"data/models/chest.rs"
1 1 1 0 0
0 0
0 0 0 0
1 1 0
0.1 0.25 0.45 0.1 0.25 0.45 0 0 0 
0
1130 -1180 0 1130 -1180 0 0 0 
1130 -1180 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 is_chest "1"
 portrait "chest"
 container_item0 "rope"
 container_count0 "1"
 container_item1 "apple"
 container_count1 "2"
 examine_text "An old chest bound with brass."
 light_showbyday "1"
 light_showbynight "1"
}

obj_crate
"data/models/village/crate.rs"
1 1 1 0 0
0 0
0 0 0 0
1 1 0
0.1 0.25 0.45 0.1 0.25 0.45 0 0 0 
0
1340 -1150 0 1340 -1150 0 0 0 
1340 -1150 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 is_attackable "1"
 hit_text "The crate splits open."
 hit_miniscript "engine.game.item_crate_bread.is_enabled = 1;"
 examine_text "A nailed-up crate. A good blow would open it."
 light_showbyday "1"
 light_showbynight "1"
}

obj_lever1
"data/models/lever.rs"
1 1 1 0 0
0 0
0 0 0 0
1 1 0
0.1 0.25 0.45 0.1 0.25 0.45 0 0 0 
0
1230 -1110 0 1230 -1110 0 0 0 
1230 -1110 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 is_interactive "1"
 action_startscript "lever"
 examine_text "A rusty lever set in the ground."
 light_showbyday "1"
 light_showbynight "1"
}

obj_sign1
"data/models/sign.rs"
1 1 1 0 0
0 0
0 0 0 0
1 1 0
0.1 0.25 0.45 0.1 0.25 0.45 0 0 0 
0
870 -1150 0 870 -1150 0 0 0 
870 -1150 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 is_interactive "1"
 read_level "0"
 action_text "North: the well. East: the gate to the meadow."
 action_miniscript "ActivateHint(5);"
 examine_text "A weathered signpost."
 read_text "Scratched under the arrows: the lever opens the hiding place."
 light_showbyday "1"
 light_showbynight "1"
}

obj_well
"data/models/village/well.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
0.1 0.25 0.45 0.1 0.25 0.45 0 0 0 
0
800 -800 0 800 -800 0 0 0 
800 -800 
0 0 0 0 0 0 0 0 0 
1.25 1.25 1.25 1.25 1.25 1.25 0 0 0 
1 0
{
 examine_text "The village well. The water is cold and clear."
 num_interactive_items "1"
 item_name0 "rope"
 item_startscript0 "well_water"
 item_text0 "You let the rope down and draw up cold water. You drink, and feel better."
 light_showbyday "1"
 light_showbynight "1"
}

post_archer
1 0 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
1130 -1800 0 1130 -1800 0 0 0 
1130 -1800 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

post_guard
1 0 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
1230 -1785 0 1230 -1785 0 0 0 
1230 -1785 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

post_healer
1 0 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
1320 -1800 0 1320 -1800 0 0 0 
1320 -1800 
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
1880 -1250 0 1880 -1250 0 0 0 
1880 -1250 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

spot_well
1 0 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
830 -950 0 830 -950 0 0 0 
830 -950 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_arrowslit
"data/models/traps/slit.rs"
1 1 1 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
560 -1320 0 560 -1320 0 0 0 
560 -1320 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_eastwall
"data/models/village/eastwall.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
1880 -1250 0 1880 -1250 0 0 0 
1880 -1250 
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
1 1 1 1 1 1 0 0 0 
0
1880 -1204 0 1880 -1204 0 0 0 
1880 -1204 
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
1 1 1 1 1 1 0 0 0 
0
1880 -1296 0 1880 -1296 0 0 0 
1880 -1296 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_house0
"data/models/village/house.rs"
1 1 1 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
300 -350 0 300 -350 0 0 0 
300 -350 
0 0 0 0 0 0 0 0 0 
2 2 2 2 2 2 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_house1
"data/models/village/house.rs"
1 1 1 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
730 -300 0 730 -300 0 0 0 
730 -300 
0 0 0 0 0 0 0 0 0 
2 2 2 2 2 2 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_house2
"data/models/village/house.rs"
1 1 1 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
1500 -350 0 1500 -350 0 0 0 
1500 -350 
0 0 0 0 0 0 0 0 0 
2 2 2 2 2 2 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_house3
"data/models/village/house.rs"
1 1 1 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
1750 -700 0 1750 -700 0 0 0 
1750 -700 
0 0 0 0 0 0 0 0 0 
2 2 2 2 2 2 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_house4
"data/models/village/house.rs"
1 1 1 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
300 -1700 0 300 -1700 0 0 0 
300 -1700 
0 0 0 0 0 0 0 0 0 
2 2 2 2 2 2 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_house5
"data/models/village/house.rs"
1 1 1 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
1400 -1690 0 1400 -1690 0 0 0 
1400 -1690 
0 0 0 0 0 0 0 0 0 
2 2 2 2 2 2 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_lamp0
"data/models/village/lamp.rs"
1 1 1 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
700 -1000 0 700 -1000 0 0 0 
700 -1000 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_lamp1
"data/models/village/lamp.rs"
1 1 1 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
1300 -650 0 1300 -650 0 0 0 
1300 -650 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_lamp2
"data/models/village/lamp.rs"
1 1 1 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
1300 -1320 0 1300 -1320 0 0 0 
1300 -1320 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_lamp3
"data/models/village/lamp.rs"
1 1 1 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
1750 -1150 0 1750 -1150 0 0 0 
1750 -1150 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_sign
"data/models/village/signpost.rs"
1 1 1 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
1800 -1070 0 1800 -1070 0 0 0 
1800 -1070 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree00
"data/models/village/tree.rs"
1 1 1 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
150 -900 0 150 -900 0 0 0 
150 -900 
0 0 0 0 0 0 0 0 0 
1.3 1.3 1.3 1.3 1.3 1.3 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree01
"data/models/village/tree.rs"
1 1 1 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
250 -1150 0 250 -1150 0 0 0 
250 -1150 
0 0 0 0 0 0 0 0 0 
1.3 1.3 1.3 1.3 1.3 1.3 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree02
"data/models/village/tree.rs"
1 1 1 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
120 -1400 0 120 -1400 0 0 0 
120 -1400 
0 0 0 0 0 0 0 0 0 
1.3 1.3 1.3 1.3 1.3 1.3 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree03
"data/models/village/tree.rs"
1 1 1 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
600 -1850 0 600 -1850 0 0 0 
600 -1850 
0 0 0 0 0 0 0 0 0 
1.3 1.3 1.3 1.3 1.3 1.3 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree04
"data/models/village/tree.rs"
1 1 1 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
780 -1950 0 780 -1950 0 0 0 
780 -1950 
0 0 0 0 0 0 0 0 0 
1.3 1.3 1.3 1.3 1.3 1.3 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree05
"data/models/village/tree.rs"
1 1 1 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
1000 -1560 0 1000 -1560 0 0 0 
1000 -1560 
0 0 0 0 0 0 0 0 0 
1.3 1.3 1.3 1.3 1.3 1.3 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree06
"data/models/village/tree.rs"
1 1 1 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
1800 -1850 0 1800 -1850 0 0 0 
1800 -1850 
0 0 0 0 0 0 0 0 0 
1.3 1.3 1.3 1.3 1.3 1.3 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree07
"data/models/village/tree.rs"
1 1 1 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
1950 -1600 0 1950 -1600 0 0 0 
1950 -1600 
0 0 0 0 0 0 0 0 0 
1.3 1.3 1.3 1.3 1.3 1.3 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree08
"data/models/village/tree.rs"
1 1 1 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
1650 -150 0 1650 -150 0 0 0 
1650 -150 
0 0 0 0 0 0 0 0 0 
1.3 1.3 1.3 1.3 1.3 1.3 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree09
"data/models/village/tree.rs"
1 1 1 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
1950 -200 0 1950 -200 0 0 0 
1950 -200 
0 0 0 0 0 0 0 0 0 
1.3 1.3 1.3 1.3 1.3 1.3 0 0 0 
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
1 1 1 1 1 1 0 0 0 
0
1100 -150 0 1100 -150 0 0 0 
1100 -150 
0 0 0 0 0 0 0 0 0 
1.3 1.3 1.3 1.3 1.3 1.3 0 0 0 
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
1 1 1 1 1 1 0 0 0 
0
500 -600 0 500 -600 0 0 0 
500 -600 
0 0 0 0 0 0 0 0 0 
1.3 1.3 1.3 1.3 1.3 1.3 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_westedge
"data/models/village/westedge.rs"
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

trap_plate
"data/models/traps/plate.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
0.1 0.25 0.45 0.1 0.25 0.45 0 0 0 
0
820 -1320 0 820 -1320 0 0 0 
820 -1320 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 behavior "multiuse"
 animate "1"
 animate_out "0"
 using "0"
 trigger_text "Click."
 miniscript "StartTrap('arrow30', 4, '', 'struc_arrowslit', this.victim, 'data/specialfx/arrow.rs'); PlaySoundFX('trap_plate', 'data/soundfx/traps/click1.wav');"
 light_showbyday "1"
 light_showbynight "1"
}

trap_spikes
"data/models/traps/spikes.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
0.1 0.25 0.45 0.1 0.25 0.45 0 0 0 
0
1000 -1430 0 1000 -1430 0 0 0 
1000 -1430 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 behavior "sporadic_use"
 sporadic_on "30"
 sporadic_off "60"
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
 trigger_text "Spikes spring from the ground!"
 miniscript "StartTrap('explode', 3, '', 'trap_spikes', this.victim, ''); PlaySoundFX('trap_spikes', 'data/soundfx/traps/spikes1.wav');"
 light_showbyday "1"
 light_showbynight "1"
}

walkpoint0
1 0 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
600 -1400 0 600 -1400 0 0 0 
600 -1400 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

walkpoint1
1 0 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
600 -1050 0 600 -1050 0 0 0 
600 -1050 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

walkpoint2
1 0 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
900 -1200 0 900 -1200 0 0 0 
900 -1200 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

}
