// The examine screen filled from an item: its picture, name, description
// in pages of six lines, and a block of weapon or armour values, written
// into the level's variables that the examine screen reads. Examining
// runs the item's examine cutscene and scripts first, or its reading ones
// when the player can read it.
//
// Item texts are the designer's: they are copied as they stand (never used
// as formats) and cut to what the screen holds.
#include "world/level/level.h"

#include "core/services.h"
#include "core/variables/variable.h"
#include "world/game/data_scripts.h"
#include "world/items/examine_pages.h"
#include "core/files/contained_paths.h"

#include <array>
#include <string>
#include <string_view>

namespace {

// The description is cut to this many characters, the statistics block to
// what one variable holds.
constexpr std::size_t kMaxDescription = 2047;
constexpr std::size_t kMaxStats = CVariable::kMaxLength;
// Numbered description lines after the first ("item_examine2_<key>" ..).
constexpr int kFirstExtraLine = 2;
constexpr int kLastExtraLine = 5;

// The two attacks' labels of each kind of weapon (empty: no such attack).
struct SWeaponKind {
    std::string_view kind;
    bool prefix;
    const char* attack1;
    const char* attack2;
};
constexpr std::array<SWeaponKind, 10> kWeaponKinds = {{
    {"bow", true, "examine_ranged", "examine_smash"},
    {"axe", false, "examine_slash", ""},
    {"spear", false, "examine_thrust", ""},
    {"kris", false, "examine_slash", "examine_thrust"},
    {"itak", false, "examine_slash", "examine_thrust"},
    {"sabre", false, "examine_slash", "examine_thrust"},
    {"halberd", false, "examine_slash", "examine_thrust"},
    {"musket", false, "examine_ranged", "examine_smash"},
    {"pistol", false, "examine_ranged", "examine_smash"},
    {"bayonet", false, "examine_ranged", "examine_thrust"},
}};
// A kind the table does not know: one attack, a smash.
constexpr SWeaponKind kOtherWeapon = {"", false, "examine_smash", ""};

const SWeaponKind& FindWeaponKind(std::string_view kind) {
    for (const SWeaponKind& entry : kWeaponKinds)
        if (entry.prefix ? kind.starts_with(entry.kind) : kind == entry.kind)
            return entry;
    return kOtherWeapon;
}

std::string Global(const std::string& name) { return std::string(VariableText(LevelGlobals(), name)); }

// "<first> <second>", and a line break unless it is the block's last line.
void AddLine(std::string& block, const std::string& first, const std::string& second, bool lastLine = false) {
    block += first;
    block += ' ';
    block += second;
    if (!lastLine)
        block += '\n';
}

void AddAttackLines(std::string& block, const std::string& item, int attack, const char* label,
                    bool lastLines) {
    const std::string n = std::to_string(attack);
    AddLine(block, Global("examine_attack" + n), Global(label));
    AddLine(block, Global("examine_attackrating"), Global("item_weapon_attack" + n + "_" + item));
    AddLine(block, Global("examine_damage"),
            Global("item_weapon_damage" + n + "_min_" + item) + "-" +
                Global("item_weapon_damage" + n + "_max_" + item),
            lastLines);
}

std::string StatisticsOf(const std::string& item) {
    const std::string type = Global("item_type_" + item);
    std::string block;
    if (type == "weapon" || type.starts_with("bow") || type.starts_with("gun")) {
        const std::string kind = Global("item_weapon_type_" + item);
        const SWeaponKind& labels = FindWeaponKind(kind);
        const bool second = *labels.attack2 != '\0';
        AddLine(block, Global("examine_weapontype"), Global("examine_" + kind));
        AddAttackLines(block, item, 1, labels.attack1, false);
        if (second)
            AddAttackLines(block, item, 2, labels.attack2, true);
    } else if (type.starts_with("armor") || type.starts_with("shield")) {
        AddLine(block, Global("examine_defense"), Global("item_armor_defense_" + item));
        AddLine(block, Global("examine_damageminus"), Global("item_armor_damage_" + item));
    }
    return block.substr(0, kMaxStats);
}

std::string DescriptionOf(const std::string& item, bool reading) {
    std::string text;
    if (reading) {
        const std::string readable = Global("item_readexamine_" + item);
        if (!readable.empty())
            text = readable + "\n\n";
    }
    text += Global("item_examine_" + item);
    for (int i = kFirstExtraLine; i <= kLastExtraLine; ++i) {
        const CVariable* const line =
            LevelGlobals().FindVariable(JoinNameIndex("item_examine", i) + "_" + item);
        if (!line)
            break;
        text += '\n';
        text += line->GetString();
    }
    return text.substr(0, kMaxDescription);
}

} // namespace

void CLevel::FillExamineScreen(std::string_view item) {
    const std::string key(item);
    const std::string picture = "data/items/examine/" + key + ".rs";
    if (!IsContainedDataPath(picture)) {
        LogPrintf("Refused item picture: %s\n", picture.c_str());
        return;
    }
    CVariableTable& globals = LevelGlobals();
    const bool reading =
        VariableInt(globals, "state_read") > 0 &&
        VariableInt(globals, "state_readlevel") > VariableInt(globals, "item_readlevel_" + key);
    const char* const cutsceneName = reading ? "item_readcutscene_" : "item_examinecutscene_";
    const std::string script = Global((reading ? "item_readscript_" : "item_examinescript_") + key);
    const std::string miniscript =
        Global((reading ? "item_readminiscript_" : "item_examineminiscript_") + key);
    CVariable* const cutscene = globals.FindVariable(cutsceneName + key);
    if (cutscene && !cutscene->IsEmpty()) {
        const std::string name = cutscene->GetString();
        cutscene->Clear();
        StartCutscene(name);
    }
    RunDataScriptFile(globals, script);
    if (!miniscript.empty())
        globals.RunScriptText(key, miniscript);

    GetVariable("examine")->SetString(picture);
    GetVariable("examine_name")->SetString(Global("item_name_" + key));
    GetVariable("examine_pages")->SetInt(WriteExaminePages(*this, DescriptionOf(key, reading)));
    GetVariable("examine_stats")->SetString(StatisticsOf(key));
}
