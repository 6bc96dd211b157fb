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
 startlevel_male "test"
 startlevel_female "test"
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
}
