// The sample data is whole for what the program's code names: every data
// file the sources name (whole, or as a folder joined with words of the
// data), and every value the game reads from its globals, is shipped; the
// names the game writes itself as it runs and the ones it reads only when
// they are set are listed here with their reasons. A value is read where
// the globals table is, or through a helper that is handed its name (the
// built-ins' own, one file's, or one that a header shares), however many
// helpers pass the name on.
#include "tests/support/shipped_data.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char* const kColours[] = {"red", "orange", "yellow", "green", "blue", "white"};
const char* const kBodyParts[] = {"head", "torso", "leftarm", "rightarm", "legs"};

// ---- Files the code names ----

// A data folder (or the start of a file name) that the code joins with
// words: the files it makes of the shipped data's words.
struct SJoinedFiles {
    const char* literal;
    std::function<std::vector<std::string>()> files;
};

std::vector<std::string> Joined(const std::string& before, const std::vector<std::string>& words,
                                const std::string& after) {
    std::vector<std::string> files;
    for (const std::string& word : words)
        files.push_back(before + word + after);
    return files;
}

std::vector<std::string> ItemPictures(const char* folder) { return Joined(folder, ItemKeys(), ".rs"); }

// The sound prefixes of the globals and of the levels' characters and
// objects (a value that is no path of its own is a prefix).
std::vector<std::string> SoundPrefixes() {
    std::vector<std::string> prefixes;
    for (const std::string& word : GlobalsAfter("playersound_"))
        prefixes.push_back(ShippedGlobal("playersound_" + word));
    for (const std::string& value : LevelValuesOf([](const SLevelValue& v) {
             return v.name.find("sound") != std::string::npos && v.name != "sound_timer" &&
                    !v.value.starts_with("data/");
         }))
        prefixes.push_back(value);
    return prefixes;
}

// The looks of the skill holders, each a word of the looks table of the
// skill hot keys.
std::vector<std::string> SkillLooks() {
    static const std::regex row(R"(\{"[a-z]+", \d+, \{([^}]*)\}\})");
    static const std::regex word(R"("([a-z0-9_]+)\")");
    const std::string source = ReadSourceFile("player/skill_hotkeys.cpp");
    std::set<std::string> looks;
    for (std::sregex_iterator it(source.begin(), source.end(), row), end; it != end; ++it) {
        const std::string holders = (*it)[1];
        for (std::sregex_iterator w(holders.begin(), holders.end(), word); w != end; ++w)
            looks.insert((*w)[1]);
    }
    EXPECT_GT(looks.size(), 5u) << "the skill looks table was not found";
    return {looks.begin(), looks.end()};
}

const std::vector<SJoinedFiles>& JoinedFiles() {
    static const std::vector<SJoinedFiles> table = {
        {"data/items/world/", [] { return ItemPictures("data/items/world/"); }},
        {"data/items/examine/", [] { return ItemPictures("data/items/examine/"); }},
        {"data/items/icon/", [] { return ItemPictures("data/items/icon/"); }},
        // A chest's portrait in the container and talk panels.
        {"data/items/chest/",
         [] {
             return Joined("data/items/chest/", LevelValuesOf([](const SLevelValue& v) {
                               return v.key.starts_with("obj") && v.name == "portrait";
                           }),
                           ".rs");
         }},
        {"data/npcs/EXAMINE/",
         [] {
             auto portraits = LevelValuesOf(
                 [](const SLevelValue& v) { return v.key.starts_with("npc") && v.name == "portrait"; });
             portraits.push_back("default"); // a character without one of his own
             return Joined("data/npcs/EXAMINE/", portraits, ".rs");
         }},
        {"data/levels/",
         [] {
             std::vector<std::string> changes;
             for (const SLevelValue& v : LevelValues())
                 if (v.name.ends_with("_type") && v.value == "changelevel") {
                     const std::string description = v.name.substr(0, v.name.size() - 4) + "description";
                     for (const SLevelValue& d : LevelValues())
                         if (d.level == v.level && d.key == v.key && d.name == description)
                             changes.push_back(d.value);
                 }
             changes.push_back(ShippedGlobal("startlevel_male"));
             changes.push_back(ShippedGlobal("startlevel_female"));
             return Joined("data/levels/", changes, ".ls");
         }},
        {"data/music/",
         [] {
             return Joined("data/music/", LevelValuesOf([](const SLevelValue& v) {
                               return v.key.empty() && (v.name == "music" || v.name == "music_combat");
                           }),
                           ".ogg");
         }},
        {"data/soundfx/", [] { return Joined("data/soundfx/", SoundPrefixes(), "1.wav"); }},
        {"data/npcs/NONHUMANS/summon/summon%d.rs",
         [] {
             // Grades reach two above the highest skill level, 4.
             std::vector<std::string> grades;
             for (int grade = 1; grade <= 6; ++grade)
                 grades.push_back(std::to_string(grade));
             return Joined("data/npcs/NONHUMANS/summon/summon", grades, ".rs");
         }},
        {"data/specialfx/", [] { return Joined("data/specialfx/", SkillLooks(), ".rs"); }},
    };
    return table;
}

// Folders whose files the code names in tables of the screens' elements:
// the screens test opens every screen on the shipped data and fails on a
// missing file.
const std::set<std::string> kScreenArtFolders = {
    "data/ui/game/",    "data/ui/mainmenu/", "data/ui/mapskillinv/", "data/ui/mapskillinv/equip",
    "data/ui/newgame/",
};

// Literals that name no data file: the file layer's own checks of a path.
const std::set<std::string> kNotDataFiles = {"data/"};

// File names the program writes itself rather than reads from data/.
const std::set<std::string> kWrittenFiles = {"globals.gs", "screenshot.rs", "screenshot.tga", "config.ini"};

} // namespace

TEST(WholeSampleData, EveryDataFileTheCodeNamesIsShipped) {
    static const std::regex dataLiteral(R"("(data/[^"]*)\")");
    static const std::regex fileLiteral(R"("([A-Za-z0-9_./]+\.(rs|png|wav|ogg|divX|cs|ai|gs|ls|ini))\")");
    std::map<std::string, std::string> joined; // literal -> a file that names it
    int whole = 0;
    for (const SSourceFile& source : ProgramSources()) {
        const std::string& text = source.text;
        for (std::sregex_iterator it(text.begin(), text.end(), dataLiteral), end; it != end; ++it) {
            const std::string literal = (*it)[1];
            // A comment's pattern of a name ("data/soundfx/<prefix>1.wav").
            if (literal.find('<') != std::string::npos)
                continue;
            const bool isFile = std::regex_match(literal, std::regex(R"(.*/[^/%]+\.[A-Za-z]+)"));
            if (isFile) {
                ++whole;
                EXPECT_TRUE(IsShipped(literal))
                    << literal << " (named in " << source.path << ") is not shipped";
            } else if (!kNotDataFiles.count(literal)) {
                joined.emplace(literal, source.path);
            }
        }
        // A file named without its folder: some shipped file ends so.
        for (std::sregex_iterator it(text.begin(), text.end(), fileLiteral), end; it != end; ++it) {
            const std::string name = (*it)[1];
            if (name.starts_with("data/") || name.starts_with("save/") ||
                kWrittenFiles.count(name.substr(name.rfind('/') + 1)))
                continue;
            const std::string tail =
                LowerCase("/" + std::string(name.starts_with("/") ? name.substr(1) : name));
            const bool found = std::any_of(ShippedFiles().begin(), ShippedFiles().end(),
                                           [&](const std::string& file) { return file.ends_with(tail); });
            EXPECT_TRUE(found) << name << " (named in " << source.path << ") is not shipped anywhere";
        }
    }
    EXPECT_GT(whole, 20) << "the sources were not found";
    for (const auto& [literal, file] : joined) {
        if (kScreenArtFolders.count(literal))
            continue;
        const auto rule =
            std::find_if(JoinedFiles().begin(), JoinedFiles().end(),
                         [&literal = literal](const SJoinedFiles& r) { return literal == r.literal; });
        if (rule == JoinedFiles().end()) {
            ADD_FAILURE() << file << " joins \"" << literal << "\" with words this test does not know";
            continue;
        }
        const std::vector<std::string> files = rule->files();
        EXPECT_FALSE(files.empty()) << literal;
        for (const std::string& path : files)
            EXPECT_TRUE(IsShipped(path)) << path << " (joined in " << file << ") is not shipped";
    }
}

// ---- Values the code reads from the globals ----

namespace {

// Names the game writes into the globals itself as it runs; none of them
// is a value of the data.
const std::set<std::string> kWrittenByTheGame = {
    // A new game copies them from the chosen gender's start values and the
    // display (the level played, which level changes write again).
    "currentlevel",
    "player_name",
    "player_directory",
    "player_cs_directory",
    "player_textureid",
    "spawnx",
    "camera_zoom",
    // The clock and the time played.
    "time_day",
    "time_hour",
    "time_minute",
    "time_tic",
    "Total_Playing_Time",
    "is_night",
    // The player's moves, charges and aim.
    "last_state",
    "weapon_entity",
    "secondary_entity",
    "helm_entity",
    "strike_hit",
    "is_aiming",
    "bowaim_tics",
    "is_attackaimed",
    "is_casting",
    "is_charging",
    "is_charged",
    "charged_skill",
    "charged_level",
    "charged_timer",
    "charged_color_aura1",
    "charged_color_aura2",
    "is_skillleft",
    "is_skillright",
    "is_bow",
    "is_parry",
    "is_shoot",
    "is_slash",
    "is_thrust",
    "cursor_mode",
    "cursor_item",
    "cursor_count",
    "portrait",
    "astral_mod",
    "astral_timer",
    // His conditions, counted down as they run out (a skill or a trap
    // starts them).
    "state_avoid",
    "state_avoidpoints",
    "state_curse",
    "state_cursepoints",
    "state_flash",
    "state_focus",
    "state_focuspoints",
    "state_poison",
    "state_poisonrate",
    "state_read",
    "state_readlevel",
    "state_reversal",
    "state_sense",
    "state_slow",
    "state_stun",
    "flash_flag",
    "camera_shake",
    // What his attributes, wounds and equipment work out to.
    "stat_cur_agility",
    "stat_cur_strength",
    "stat_cur_wisdom",
    "stat_allocatable",
    "health_leftarmstate",
    "health_rightarmstate",
    "health_torsostate",
    "health_legsstate",
    "defense_total",
    "defense_armor",
    "defense_primary",
    "defense_secondary",
    "damage_bonus_armor",
    "damage_bonus_arms",
    "equip_helm",
    "equip_boot",
    "equip_shieldtype",
    "sec_range",
    "prim_attack1_mod",
    "prim_attack2_mod",
    "prim_damage1_min",
    "prim_damage1_max",
    "prim_damage2_min",
    "prim_damage2_max",
    "prim_special",
    "sec_attack1_type",
    "sec_attack2_type",
    "sec_attack1_mod",
    "sec_attack2_mod",
    "sec_damage1_min",
    "sec_damage1_max",
    "sec_damage2_max",
    "sec_special",
    // The score, the journal, the hints, the world messages and the HUD's
    // read-outs.
    "score_current",
    "score_old",
    "score_alpha",
    "score_startplus",
    "journal_msg",
    "journal_numactiveentries",
    "journal_updateflag",
    "journal_updatestart",
    "hint_counter",
    "hint_frommenu",
    "quest_cutscene",
    "quest_time",
    "quest_timer",
    "smpl_message_text",
    "smpl_message_color",
    "smpl_message_delay",
    "smpl_message_x",
    "smpl_message_y",
    "display_health_timer",
    "display_energy_timer",
    "world_examine_text",
    "world_examine_delay",
    "highlight_pressed",
    "highlight_blinker",
    "inventory_seed",
    "skill_number",
    "ui_chakra",
    "map_active",
    // Level changes and the end of the game.
    "nextlevel",
    "spawntime",
    "lastplayeryaw",
    "map_player_x",
    "map_player_y",
    "map_bound_x",
    "map_bound_y",
    "music",
    "musiclooptime",
    "endgame",
    "wingame",
    "gameover",
    // The developer console's switches.
    "label",
    "wireframe",
    "draw_sections",
    "draw_walls",
};

// Names read only when they are set, each with what the game does without
// it; the sample leaves them out on purpose.
const std::map<std::string, std::string> kOptional = {
    {"npc_damageoff", "set, it hides the damage numbers over characters; the sample shows them"},
};

// A family of globals: a name the code joins with words or numbers, and the
// members the sample must ship (none for families the game writes itself,
// whose reason stands in the comment).
struct SFamily {
    const char* prefix;
    std::function<std::vector<std::string>()> members;
};

std::vector<std::string> EveryColour(const std::string& before, const std::string& after) {
    std::vector<std::string> names;
    for (const char* colour : kColours)
        names.push_back(before + colour + after);
    return names;
}

std::vector<std::string> EveryPart(const std::string& before, const std::string& after) {
    std::vector<std::string> names;
    for (const char* part : kBodyParts)
        names.push_back(before + part + after);
    return names;
}

std::vector<std::string> Numbered(const std::string& before, int first, int last, const std::string& after) {
    std::vector<std::string> names;
    for (int i = first; i <= last; ++i)
        names.push_back(before + std::to_string(i) + after);
    return names;
}

std::vector<std::string> ForItems(const std::function<bool(const std::string&)>& kind,
                                  std::initializer_list<const char*> prefixes) {
    std::vector<std::string> names;
    for (const std::string& item : ItemKeys())
        if (kind(ShippedGlobal("item_type_" + item)))
            for (const char* prefix : prefixes)
                names.push_back(prefix + item);
    return names;
}

bool IsWeapon(const std::string& type) {
    return type == "weapon" || type.starts_with("bow") || type.starts_with("gun");
}
bool IsRanged(const std::string& type) { return type.starts_with("bow") || type.starts_with("gun"); }
bool IsArmour(const std::string& type) { return type.starts_with("armor") || type.starts_with("shield"); }
bool AnyItem(const std::string&) { return true; }

// The skill slots of the sample ("red0", "green2", ...).
std::vector<std::string> SkillSlots() {
    std::vector<std::string> slots;
    for (const std::string& word : GlobalsAfter("skill_"))
        if (std::regex_match(word, std::regex("(red|orange|yellow|green|blue|white)[0-9]+")))
            slots.push_back(word);
    return slots;
}

// The skills the sample's characters cast, in lower case.
std::vector<std::string> CharacterSkills() {
    std::set<std::string> skills;
    for (const std::string& skill :
         LevelValuesOf([](const SLevelValue& v) { return v.name.starts_with("chakra_skill"); }))
        skills.insert(LowerCase(skill));
    return {skills.begin(), skills.end()};
}

const std::vector<SFamily>& Families() {
    static const std::vector<SFamily> table = {
        {"bow_power", [] { return Numbered("bow_power", 0, 3, "bonus"); }},
        {"chakra_",
         [] {
             std::vector<std::string> names;
             for (const char* after : {"mult", "mult_start", "mult_plus"})
                 for (const std::string& name : EveryColour("chakra_", after))
                     names.push_back(name);
             return names;
         }},
        {"examine_",
         [] {
             std::vector<std::string> names;
             for (const std::string& item : ItemKeys())
                 if (IsWeapon(ShippedGlobal("item_type_" + item)))
                     names.push_back("examine_" + ShippedGlobal("item_weapon_type_" + item));
             return names;
         }},
        {"examine_attack", [] { return Numbered("examine_attack", 1, 2, ""); }},
        {"health_", [] { return EveryPart("health_", ""); }},
        {"hint_entry",
         [] { return Numbered("hint_entry", 0, std::stoi(ShippedGlobal("num_hints")) - 1, ""); }},
        {"hint_text", [] { return Numbered("hint_text", 0, std::stoi(ShippedGlobal("num_hints")) - 1, ""); }},
        {"npc_", [] { return EveryPart("npc_", "mult"); }},
        {"npc_skills_",
         [] {
             std::vector<std::string> names;
             for (const std::string& skill : CharacterSkills())
                 for (const char* after : {"_range", "_lag"})
                     names.push_back("npc_skills_" + skill + after);
             return names;
         }},
        {"part_", [] { return EveryPart("part_", "_name"); }},
        {"playersound_armor",
         [] {
             // Every armour type the sample's body armour gives.
             std::set<std::string> types = {ShippedGlobal("equip_armortype")};
             for (const std::string& name :
                  ForItems([](const std::string& t) { return t == "armor_body"; }, {"item_armor_type_"}))
                 types.insert(ShippedGlobal(name));
             std::vector<std::string> names;
             for (const std::string& type : types)
                 for (const char* after : {"_hit", "_block"})
                     names.push_back("playersound_armor" + type + after);
             return names;
         }},
        {"skill_",
         [] {
             std::vector<std::string> names;
             for (const std::string& slot : SkillSlots())
                 for (const char* prefix : {"skill_type_", "skill_level_"})
                     names.push_back(prefix + slot);
             return names;
         }},
        {"skill_type_", [] { return std::vector<std::string>(); }},  // with "skill_"
        {"skill_level_", [] { return std::vector<std::string>(); }}, // with "skill_"
        {"skill_chakra_level",
         [] {
             // Each level's price; a brown skill is a weapon's proficiency and
             // costs nothing (the chart shows "none").
             std::vector<std::string> names;
             for (const std::string& slot : SkillSlots())
                 for (const std::string& name : Numbered("skill_chakra_level", 1, 4, "_" + slot))
                     names.push_back(name);
             return names;
         }},
        {"skill_description",
         [] {
             std::vector<std::string> names;
             for (const std::string& slot : SkillSlots())
                 for (const std::string& name : Numbered("skill_description", 1, 4, "_" + slot))
                     names.push_back(name);
             return names;
         }},
        // The hot keys set at the start each name a slot; one without a
        // colour is the player's to set (the first is set).
        {"skillhotkey_color",
         [] {
             std::vector<std::string> names = {"skillhotkey_color1"};
             for (const std::string& key : Numbered("skillhotkey_color", 1, 3, ""))
                 if (GlobalIsSet(key))
                     names.push_back("skillhotkey_index" +
                                     key.substr(std::string("skillhotkey_color").size()));
             return names;
         }},
        {"skillhotkey_index", [] { return std::vector<std::string>(); }}, // with "skillhotkey_color"
        {"stat_",
         [] {
             return std::vector<std::string>{"stat_strength", "stat_agility", "stat_constitution",
                                             "stat_wisdom"};
         }},
        // The hours the clock reads: 1 to 24, midnight being 24.
        {"time_description", [] { return Numbered("time_description", 1, 24, ""); }},
        // Every item: its name, kind, description and how many one click
        // takes; a weapon's attacks, a bow's or gun's ammunition, an
        // armour's values.
        {"item_name_", [] { return ForItems(AnyItem, {"item_name_"}); }},
        {"item_type_", [] { return ForItems(AnyItem, {"item_type_"}); }},
        {"item_examine_", [] { return ForItems(AnyItem, {"item_examine_"}); }},
        {"item_perclick_", [] { return ForItems(AnyItem, {"item_perclick_"}); }},
        {"item_weapon_type_", [] { return ForItems(IsWeapon, {"item_weapon_type_"}); }},
        {"item_weapon_attack",
         [] {
             return ForItems(IsWeapon, {"item_weapon_attack1_", "item_weapon_attack2_"});
         }},
        {"item_weapon_damage",
         [] {
             return ForItems(IsWeapon, {"item_weapon_damage1_min_", "item_weapon_damage1_max_",
                                        "item_weapon_damage2_min_", "item_weapon_damage2_max_"});
         }},
        {"item_weapon_ammo_", [] { return ForItems(IsRanged, {"item_weapon_ammo_"}); }},
        {"item_armor_", [] { return ForItems(IsArmour, {"item_armor_type_"}); }},
        {"item_armor_type_", [] { return ForItems(IsArmour, {"item_armor_type_"}); }},
        {"item_armor_defense_", [] { return ForItems(IsArmour, {"item_armor_defense_"}); }},
        {"item_armor_damage_", [] { return ForItems(IsArmour, {"item_armor_damage_"}); }},
        // What the merchants keep to sell is priced.
        {"item_price_buying_",
         [] {
             return Joined("item_price_buying_", LevelValuesOf([](const SLevelValue& v) {
                               return v.key.starts_with("npc") && v.name.starts_with("container_item");
                           }),
                           "");
         }},
        {"item_foodscript_",
         [] { return ForItems([](const std::string& t) { return t == "food"; }, {"item_foodscript_"}); }},
    };
    return table;
}

// Families the game writes itself, or reads only when a member is set.
const std::map<std::string, std::string> kFamiliesWithoutData = {
    {"chakralastselected_", "the slot last chosen in each colour, kept as the player chooses"},
    {"damage_bonus_", "worked out from the equipment"},
    {"defense_", "worked out from the equipment"},
    {"equip_", "the equipment's types, written as it is put on"},
    {"inventory_item", "the inventory's slots, filled as the player takes things"},
    {"inventory_count", "the inventory's slots, filled as the player takes things"},
    {"journal_active", "the journal's entries, set by the quest's scripts"},
    {"journal_new", "the journal's entries, set by the quest's scripts"},
    {"ls", "the levels visited, kept by level changes"},
    {"skill_allocatable_", "a colour's pool of points; a colour without a pool has none to spend"},
    {"stat_cur_", "worked out from the attributes"},
    {"item_num_combine_", "an item without recipes combines with nothing"},
    {"item_price_selling_", "an item without a selling price is one no merchant takes (the bell)"},
    {"item_readexamine_", "read only while the player reads (the READ skill): the gem carries one"},
    {"item_readlevel_",
     "a text with no level needed is read at any level of the READ skill: the bell needs the second"},
};

// Names read from the globals: whole ones, and the first words of families
// (followed by a join or an index).
struct SGlobalReads {
    std::map<std::string, std::string> whole;    // name -> a file that reads it
    std::map<std::string, std::string> families; // prefix -> a file that joins it
};

// The ways the code reaches the globals, and a name passed on (a regex).
const std::string kGlobalsTable = R"((?:\*?globals|t\.globals|\w*Globals\(\)))";

std::vector<std::regex> TableReads(const std::string& name) {
    return {
        std::regex(R"(\bVariable(?:Int|Float|Text|IsTrue)\(\s*)" + kGlobalsTable + R"(\s*,\s*)" + name),
        std::regex(kGlobalsTable + R"(\s*(?:\.|->)\s*(?:GetVariable|FindVariable)\(\s*)" + name),
        std::regex(R"(\b\w*ShippedGlobal(?:Int|Text|Float|True)?\(\s*)" + name),
    };
}

// A function of the code that reads the globals by a name it is handed: the
// argument that holds the name. Built-ins and the player's rules read
// through small helpers of their own (one file's, or one that a header
// shares), and helpers hand names on to one another.
struct SGlobalsHelper {
    std::string function;
    std::size_t argument = 0;
    std::string file;   // where it is defined
    std::string header; // the header beside it, which others include to call it
};

// The arguments of the call whose opening parenthesis is at `open`, split at
// the commas outside brackets and quotes.
std::vector<std::string> CallArguments(const std::string& text, std::size_t open) {
    std::vector<std::string> arguments(1);
    int depth = 0;
    bool quoted = false;
    for (std::size_t i = open + 1; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            quoted = !(c == '"' && text[i - 1] != '\\');
        } else if (c == '"') {
            quoted = true;
        } else if (c == '(' || c == '{' || c == '[') {
            ++depth;
        } else if ((c == ')' || c == '}' || c == ']') && depth-- == 0) {
            return arguments;
        } else if (c == ',' && depth == 0) {
            arguments.emplace_back();
            continue;
        }
        arguments.back() += c;
    }
    return {};
}

struct SFunction {
    std::string name;
    std::vector<std::string> textParameters; // the name of each, empty where it holds no text
    std::string body;
};

// The functions a source defines, with their text parameters: a name, its
// parameters in one pair of parentheses, and a body in braces.
std::vector<SFunction> DefinedFunctions(const std::string& text) {
    static const std::regex textParameter(
        R"(^\s*(?:const\s+)?(?:char\s*\*|std::string\s*&|std::string_view)\s*(\w+)\s*$)");
    static const std::set<std::string> statements = {"if", "for", "while", "switch", "catch"};
    const auto isWord = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    std::vector<SFunction> functions;
    for (std::size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
        std::size_t at = text.find_last_not_of(" \t\n", open == 0 ? 0 : open - 1);
        if (at != std::string::npos && at >= 5 && text.compare(at - 4, 5, "const") == 0)
            at = text.find_last_not_of(" \t\n", at - 5);
        if (at == std::string::npos || text[at] != ')')
            continue;
        const std::size_t parameters = text.find_last_of("()", at - 1);
        if (parameters == std::string::npos || text[parameters] != '(')
            continue;
        std::size_t nameStart = parameters;
        while (nameStart > 0 && isWord(text[nameStart - 1]))
            --nameStart;
        SFunction function{text.substr(nameStart, parameters - nameStart), {}, {}};
        if (function.name.empty() || statements.count(function.name))
            continue;
        std::stringstream split(text.substr(parameters + 1, at - parameters - 1));
        for (std::string parameter; std::getline(split, parameter, ',');) {
            std::smatch match;
            function.textParameters.push_back(
                std::regex_match(parameter, match, textParameter) ? std::string(match[1]) : "");
        }
        // The body, to its closing brace.
        int depth = 0;
        std::size_t close = open;
        for (; close < text.size(); ++close) {
            if (text[close] == '{')
                ++depth;
            else if (text[close] == '}' && --depth == 0)
                break;
        }
        function.body = text.substr(open, close - open);
        functions.push_back(std::move(function));
    }
    return functions;
}

std::string HeaderBeside(const std::string& path) { return path.substr(0, path.rfind('.')) + ".h"; }

// The helpers a source may call: its own, and those of the headers it includes.
bool Reaches(const SSourceFile& source, const SGlobalsHelper& helper) {
    return source.path == helper.file || source.path == helper.header ||
           source.text.find("#include \"" + helper.header + "\"") != std::string::npos;
}

// Each call of the helper in the text, with the argument that holds the name.
template <class Visit> void ForEachCall(const std::string& text, const SGlobalsHelper& helper, Visit visit) {
    const std::string call = helper.function + "(";
    for (std::size_t at = text.find(call); at != std::string::npos; at = text.find(call, at + 1)) {
        const bool wordStarts =
            at == 0 || !(std::isalnum(static_cast<unsigned char>(text[at - 1])) || text[at - 1] == '_');
        if (!wordStarts)
            continue;
        const std::vector<std::string> arguments = CallArguments(text, at + call.size() - 1);
        if (helper.argument < arguments.size())
            visit(arguments[helper.argument]);
    }
}

std::vector<SGlobalsHelper> GlobalsHelpers() {
    // A text parameter of a function, and whether the function reads the
    // globals by it.
    struct SCandidate {
        const SSourceFile* source;
        SFunction function;
        std::size_t argument;
        bool reads;
    };
    std::vector<SCandidate> candidates;
    for (const SSourceFile& source : ProgramSources())
        for (const SFunction& function : DefinedFunctions(source.text))
            for (std::size_t a = 0; a < function.textParameters.size(); ++a) {
                const std::string& parameter = function.textParameters[a];
                if (parameter.empty() || function.body.find(parameter) == std::string::npos)
                    continue;
                bool reads = false;
                for (const std::regex& pattern : TableReads(R"(\b)" + parameter + R"(\s*\))"))
                    reads = reads || std::regex_search(function.body, pattern);
                candidates.push_back({&source, function, a, reads});
            }
    std::vector<SGlobalsHelper> helpers;
    // Until no new helper turns up: a helper may read through another.
    for (bool found = true; found;) {
        found = false;
        for (SCandidate& candidate : candidates) {
            const std::string& parameter = candidate.function.textParameters[candidate.argument];
            for (const SGlobalsHelper& helper : helpers)
                if (!candidate.reads && Reaches(*candidate.source, helper))
                    ForEachCall(candidate.function.body, helper, [&](const std::string& argument) {
                        candidate.reads =
                            candidate.reads ||
                            std::regex_match(argument, std::regex(R"(\s*)" + parameter + R"(\s*)"));
                    });
            if (!candidate.reads)
                continue;
            const auto same = [&](const SGlobalsHelper& h) {
                return h.function == candidate.function.name && h.argument == candidate.argument &&
                       h.file == candidate.source->path;
            };
            if (std::none_of(helpers.begin(), helpers.end(), same)) {
                helpers.push_back({candidate.function.name, candidate.argument, candidate.source->path,
                                   HeaderBeside(candidate.source->path)});
                found = true;
            }
        }
    }
    return helpers;
}

SGlobalReads GlobalReadsInSources() {
    // The literal name passed on: whole, or the first words of a family
    // (joined with more, or ending in a joining underscore).
    static const std::string literal = R"re((std::string\()?"([A-Za-z0-9_]+)"\s*([),+])(\s*\+)?)re";
    static const std::regex argument(R"re(\s*(std::string\()?"([A-Za-z0-9_]+)"\s*(\))?\s*(\+)?[\s\S]*)re");
    const std::vector<SGlobalsHelper> helpers = GlobalsHelpers();
    EXPECT_TRUE(std::any_of(helpers.begin(), helpers.end(), [](const SGlobalsHelper& h) {
        return h.function == "BuiltinGlobal";
    })) << "the built-ins' reader was not found";
    SGlobalReads reads;
    const auto note = [&](const std::string& name, bool joined, const std::string& file) {
        if (!joined && !name.ends_with("_"))
            reads.whole.emplace(name, file);
        else
            reads.families.emplace(name, file);
    };
    for (const SSourceFile& source : ProgramSources()) {
        for (const std::regex& pattern : TableReads(literal))
            for (std::sregex_iterator it(source.text.begin(), source.text.end(), pattern), end; it != end;
                 ++it) {
                const bool wrapped = (*it)[1].matched, joinedAfter = (*it)[4].matched;
                note((*it)[2], (*it)[3] != ")" || (wrapped && joinedAfter), source.path);
            }
        for (const SGlobalsHelper& helper : helpers)
            if (Reaches(source, helper))
                ForEachCall(source.text, helper, [&](const std::string& text) {
                    std::smatch match;
                    if (std::regex_match(text, match, argument))
                        note(match[2], match[4].matched, source.path);
                });
    }
    return reads;
}

} // namespace

TEST(WholeSampleData, EveryGlobalTheGameReadsIsShippedOrWrittenByTheGame) {
    const SGlobalReads reads = GlobalReadsInSources();
    ASSERT_GT(reads.whole.size(), 100u) << "the sources were not found";
    for (const auto& [name, file] : reads.whole)
        EXPECT_TRUE(GlobalIsSet(name) || kWrittenByTheGame.count(name) || kOptional.count(name))
            << name << " (read in " << file << ") is not in data/globals.gs";
    for (const auto& [prefix, file] : reads.families) {
        if (kFamiliesWithoutData.count(prefix))
            continue;
        const auto family = std::find_if(Families().begin(), Families().end(),
                                         [&prefix = prefix](const SFamily& f) { return prefix == f.prefix; });
        if (family == Families().end()) {
            // A whole name read here as a family's first words elsewhere.
            EXPECT_TRUE(GlobalIsSet(prefix) || kWrittenByTheGame.count(prefix))
                << file << " joins \"" << prefix << "\" with words this test does not know";
            continue;
        }
        for (const std::string& member : family->members())
            EXPECT_TRUE(GlobalIsSet(member))
                << member << " (joined in " << file << ") is not in data/globals.gs";
    }
}

// A name the test lists as the game's own must not also be shipped: the
// shipped value would be dead, overwritten before it is read.
TEST(WholeSampleData, NamesTheGameWritesAreNotShipped) {
    for (const std::string& name : kWrittenByTheGame)
        EXPECT_FALSE(GlobalIsSet(name)) << name << " is written by the game and shipped as well";
}
