{
// Starting globals of a new game.
 player_ai_directory "data/scripts/"

// Music of the front end.
 music_menu "data/music/theme.ogg"
 music_credits "data/music/ambient_wind.ogg"

// Character creation: the bases of each gender, the names shown, and the
// start of a game for each.
 male_strength "10"
 male_agility "8"
 male_constitution "10"
 male_wisdom "8"
 female_strength "8"
 female_agility "10"
 female_constitution "8"
 female_wisdom "10"
 stat_strength_name "Strength"
 stat_agility_name "Agility"
 stat_constitution_name "Constitution"
 stat_wisdom_name "Wisdom"
 stat_up_name "Points to spend"
 name_male "Kalev"
 name_female "Aino"
 player_gender "female"
 startlevel_male "village"
 startlevel_female "village"
 directory_male "data/characters/player/"
 directory_female "data/characters/player/"
 directory_cs_male "data/cutscenes/"
 directory_cs_female "data/cutscenes/"
 directory_ai_male "data/scripts/"
 directory_ai_female "data/scripts/"
 textureid_male "0"
 textureid_female "1"
 spawnx_male "0"
 spawnx_female "0"
 starttime_male "8"
 starttime_female "8"

// Tooltips of character creation.
 tooltip_minus1 "Take a point back"
 tooltip_minus2 "Already at the base value"
 tooltip_plus1 "Spend a point"
 tooltip_plus2 "No points left to spend"
 tooltip_male "Play a man"
 tooltip_female "Play a woman"
 tooltip_start1 "Begin the journey"
 tooltip_start2 "Spend all points first"
 tooltip_cancel "Back to the main menu"
 tooltip_strength "Strength: the weight of a blow"
 tooltip_agility "Agility: speed and aim"
 tooltip_constitution "Constitution: health and endurance"
 tooltip_wisdom "Wisdom: chakra and skills"

// The maps: the world and the area map of the sample village.
 num_maps "2"
 map1 "village"
 map1_enabled "1"
 map1_name "The village"
 map1_left "100"
 map1_right "900"
 map1_top "60"
 map1_bottom "690"
 map1_num_markers "2"
 map1_marker0_enabled "1"
 map1_marker0_x "300"
 map1_marker0_y "250"
 map1_marker0_name "Well"
 map1_marker1_enabled "1"
 map1_marker1_x "640"
 map1_marker1_y "420"
 map1_marker1_name "Smithy"
 map0_num_markers "1"
 map0_marker0_enabled "1"
 map0_marker0_x "420"
 map0_marker0_y "330"
 map0_marker0_name "The village"
 mapworld_player_x "420"
 mapworld_player_y "-330"
 tooltip_worldmap "World map"
 tooltip_areamap "Area map"

// Hints: the pages of the hints screen (title, first and optional second
// text), the word before the page number, and the page shown first.
 num_hints "3"
 hint_index "0"
 hint_name "Hint"
 hint_entry0 "Moving about"
 hint_text0 "Click where you want to walk."
 hint_entry1 "Items"
 hint_text1 "Take items with the left button."
 hint_text1_2 "The right button examines them."
 hint_entry2 "Saving"
 hint_text2 "Save often from the game menu."

// The player's health: each body part's share and the whole, per ten points
// of constitution; and the constitution in effect until the player's
// statistics are worked out from the attributes.
 health_totalmult "30"
 health_headmult "5"
 health_torsomult "10"
 health_leftarmmult "5"
 health_rightarmmult "5"
 health_legsmult "5"
 stat_cur_constitution "10"
// The base statistics (character creation sets them for a new game).
 stat_strength "10"
 stat_agility "10"
 stat_constitution "10"
 stat_wisdom "10"
// Full health for these statistics (a new game fills it anew).
 health_total "30"
 health_head "5"
 health_torso "10"
 health_leftarm "5"
 health_rightarm "5"
 health_legs "5"
 score_name "Score"

// The player's action state at the start: standing in his normal set, the
// sword in hand (until the equipment says otherwise), and his look from the
// first armour.
 state "normal"
 state_detail "stance"
 renderer_index "0"
 weapon_active "1"
 equip_armortype "0"
 prim_type "sword"
 prim_attack1_type "slash"
 prim_attack2_type "thrust"
 sec_type "none"
 msg_death "You have died."
// Texts over characters struck by the player.
 msg_missed "Missed"
 msg_npc_damaged "Hit"
 msg_npc_partdead "Hit"
 msg_headdead "head destroyed"
 msg_torsodead "torso broken"
 msg_leftarmdead "left arm broken"
 msg_rightarmdead "right arm broken"
 msg_legsdead "legs broken"
 msg_lifedrain "Life drained"

// The clock of the sample: two ticks a game minute, so that a day passes in
// under two minutes of play.
 time_ticloop "2"
// A new game starts rested and fed for ten of those quick days; needs fall
// by one a game minute, and at 0 the player starts to starve.
 state_sleep "14400"
 state_food "14400"
// Rested and fed, a point of health comes back every 300 / constitution
// game minutes (about every two seconds of play at constitution 10), and a
// point of each chakra every 300 / wisdom; passing time heals by the same
// rates.
 regenerate_health "300"
 regenerate_energy "300"

// The items of the sample level: names, kinds and descriptions; the rope
// and the hook make a grappling hook; the gem announces itself once.
 item_name_rope "Rope"
 item_type_rope "tool"
 item_examine_rope "A coil of stout hemp rope."
 item_examine2_rope "Tied to something with a hook, it would climb walls."
 item_num_combine_rope "1"
 item_combine_name0_rope "hook"
 item_combine_take0_rope "1"
 item_combine_return0_rope "grapple"
 item_combine_miniscript0_rope "ScreenMessage('You tie the hook to the rope.');"
 item_name_hook "Iron hook"
 item_type_hook "tool"
 item_examine_hook "A heavy iron hook with an eye for a rope."
 item_name_grapple "Grappling hook"
 item_type_grapple "tool"
 item_examine_grapple "A rope with an iron hook tied to its end."
 item_name_apple "Apple"
 item_type_apple "food"
 item_examine_apple "A red apple. It smells sweet."
 item_name_gem "Green gem"
 item_type_gem "treasure"
 item_examine_gem "A green gem cut with many faces."
 item_examine2_gem "It glows faintly in the dark."
 item_acquirescript_gem "ScreenMessage('The gem is warm in your hand.');"
 item_perclick_apple "1"

// Notices of the status overlay when the journal or a map changes, and the
// names of the chakra colours on its energy read-out.
 journal_addmsg "Journal updated: a new entry"
 journal_removemsg "Journal updated: an entry is done"
 journal_updatemsg "Journal updated"
 msg_mapupdate "Map updated"

// The unit after the hours passed, floated over the level when time passes.
 msg_passtime1 "hour passed"
 msg_passtime2 "hours passed"
 chakra_brown_name "Brown"
 chakra_red_name "Red"
 chakra_orange_name "Orange"
 chakra_yellow_name "Yellow"
 chakra_green_name "Green"
 chakra_blue_name "Blue"
 chakra_white_name "White"

// Feedback floated over the player when scripts move his items and money
// (followed by " : " and the item's name or the amount), and his awards.
 msg_itemlost "Item given"
 msg_itemgained "Item received"
 msg_itemdropped "No room, item dropped"
 msg_moneylost "Money paid"
 msg_moneygained "Money received"
 msg_statup "New attribute point"
 msg_skillup "New skill point"
 msg_newskill "New skill learned"

// The player takes part in the game: his entity is made and placed at the
// level's entry point.
 player_present "1"

// Characters: regeneration, body-part shares of a character's health,
// the odds and clamps of blows, and the words of their floating texts.
 npc_regen "300"
 npc_headmult "0.3"
 npc_torsomult "0.7"
 npc_legsmult "0.5"
 npc_leftarmmult "0.4"
 npc_rightarmmult "0.4"
 attack_min "5"
 attack_max "95"
 prob_head "15"
 prob_torso "45"
 prob_legs "20"
 prob_leftarm "10"
 part_torso_penalty "0.5"
 part_rightarm_penalty "-20"
 part_leftarm_penalty "-20"
 parry_damage_mult "0.5"
 msg_npc_damaged "Hit"
 msg_npc_partdead "Crippling hit"
 msg_missed "Missed"
 msg_lifedrain "Life drained"
 part_head_name "Head"
 part_torso_name "Torso"
 part_legs_name "Legs"
 part_leftarm_name "Left arm"
 part_rightarm_name "Right arm"
 msg_headdead "the head is struck down"
 msg_torsodead "the body gives way"
 msg_legsdead "the legs give way"
 msg_leftarmdead "the left arm hangs limp"
 msg_rightarmdead "the right arm hangs limp"
}
