// What the stats panel prints while it rests: the attribute values in the
// colour of their change (red when lowered, green when raised, gold as
// they are), the pool, attack, defence, damage, life and energy, and the
// labels, each printed white and then once more in a shadow colour one
// unit further.
#include "core/entities/entity.h"
#include "core/variables/numbers.h"
#include "core/variables/variable.h"
#include "core/variables/variable_table.h"
#include "player/health_chakra.h"
#include "player/shown_values.h"
#include "runtime/engine.h"
#include "runtime/screens/text_process.h"
#include "ui/game/inventory/stats_panel.h"
#include "ui/game/inventory/stats_panel_parts.h"
#include "ui/kit/game_globals.h"
#include "ui/kit/standard_screens.h"
#include "world/level/level.h"

#include <span>
#include <string>

namespace {

constexpr int kValueAlignment = CTextProcess::kAlignLeft | CTextProcess::kAlignTop;
constexpr int kFigureAlignment = CTextProcess::kAlignRight | CTextProcess::kAlignBottom;
constexpr int kLabelAlignment = CTextProcess::kAlignLeft | CTextProcess::kAlignBottom;
constexpr int kCentred = 0;

struct CLabel {
    const char* variable;
    float x, y;             // white
    float shadowX, shadowY; // the shadow pass
};

constexpr CLabel kAttributeLabels[] = {{"stat_strength_name", 257, -200, 258, -201},
                                       {"stat_agility_name", 257, -281, 258, -282},
                                       {"stat_constitution_name", 257, -356, 258, -357},
                                       {"stat_wisdom_name", 257, -436, 258, -437}};
constexpr CLabel kCombatLabels[] = {{"stat_attack_name", 207, -562, 208, -562},
                                    {"stat_defense_name", 207, -607, 208, -607}};
constexpr CLabel kBodyLabels[] = {{"stat_damage_name", 207, -650, 208, -650},
                                  {"stat_life_name", 207, -694, 208, -695},
                                  {"stat_energy_name", 207, -741, 208, -742}};

bool IsExamining() {
    CProcess* const level = FindScreenProcess("game");
    return level && !level->GetVariable("examine")->IsEmpty();
}

void PrintAttributeValues(CProcess& screen, CTextProcess& text) {
    text.SetAlignment(kValueAlignment);
    for (const CStatRow& row : kStatRows) {
        const std::string attribute(row.attribute);
        const CVariable& current = GameGlobal("stat_cur_" + attribute);
        const int base = GameGlobal("stat_" + attribute).GetInt();
        if (current.GetInt() < base)
            text.SetColour(1.0f, 0.3f, 0.3f);
        else if (current.GetInt() > base)
            text.SetColour(0.2f, 1.0f, 0.2f);
        else
            text.SetColour(0.9f, 0.8f, 0.2f);
        if (const CEntity* const button = screen.FindEntity(ButtonName(row)))
            text.PrintAt(&screen, button->GetBoundX1() + 7.0f, button->GetPositionY() - 6.0f,
                         current.GetString());
    }
}

void PrintFigures(CProcess& screen, CTextProcess& text, bool showCombat) {
    CLevel* const level = FindScreen<CLevel>("game");
    text.SetAlignment(kFigureAlignment);
    text.SetColour(0.9f, 0.9f, 0.9f);
    if (showCombat && level) {
        text.PrintAt(&screen, 140.0f, -558.0f, FormatInt(GetShownAttack(*level)));
        text.PrintAt(&screen, 140.0f, -603.0f, FormatInt(GetShownDefense(*level)));
    }
    if (level)
        text.PrintAt(&screen, 154.0f, -646.0f,
                     FormatInt(GetShownDamageMin(*level)) + "-" + FormatInt(GetShownDamageMax(*level)));
    CVariableTable& globals = GameGlobals();
    text.PrintAt(&screen, 154.0f, -690.0f,
                 std::string(GameGlobal("health_total").GetString()) + "/" +
                     FormatInt(PlayerHealthMaximum(globals)));
    int energy = 0;
    for (const std::string_view colour : kChakraColours)
        energy += GameGlobal("chakra_" + std::string(colour)).GetInt();
    text.PrintAt(&screen, 154.0f, -738.0f,
                 FormatInt(energy) + "/" + FormatInt(GetShownEnergyMaximum(globals)));
}

void PrintPool(CProcess& screen, CTextProcess& text) {
    text.SetAlignment(kCentred);
    text.SetColour(0.25f, 0.2f, 0.1f);
    text.PrintAt(&screen, 125.0f, -128.0f, GameGlobal("stat_up_name").GetString());
    text.SetColour(1.0f, 1.0f, 1.0f);
    text.PrintAt(&screen, 254.0f, -130.0f, GameGlobal("stat_allocatable").GetString());
}

// A group of labels: all in white, then all in shadow.
void PrintLabels(CProcess& screen, CTextProcess& text, std::span<const CLabel> labels) {
    text.SetColour(1.0f, 1.0f, 1.0f);
    for (const CLabel& label : labels)
        text.PrintAt(&screen, label.x, label.y, GameGlobal(label.variable).GetString());
    text.SetColour(0.1882f, 0.1569f, 0.004f);
    for (const CLabel& label : labels)
        text.PrintAt(&screen, label.shadowX, label.shadowY, GameGlobal(label.variable).GetString());
}

} // namespace

int GetShownEnergyMaximum(CVariableTable& globals) {
    // The tenth is held as a float; the product is not rounded back to one
    // before the truncation, so 0.7 (just under it as a float) times 10 is 6.
    // Saved numbers may carry a colour's maximum and the sum past the int
    // range: both stop at its end.
    const float wisdom = static_cast<float>(globals.GetVariable("stat_cur_wisdom")->GetInt()) / 10.0f;
    long long most = 0;
    for (const std::string_view colour : kChakraColours) {
        const int multiplier = globals.GetVariable("chakra_" + std::string(colour) + "mult")->GetInt();
        most += TruncateToInt(static_cast<double>(wisdom) * multiplier);
    }
    return ClampToInt(most);
}

void PrintStatsReadouts(CProcess& screen, bool examineHides) {
    const CEntity* const plate = screen.FindEntity(kPlate);
    if (!g_engine || !plate || plate->GetPositionX() != 0.0f) // the slide has ended exactly at 0
        return;
    const bool showCombat = !(examineHides && IsExamining());

    if (CTextProcess* const small = g_engine->GetSmallText()) {
        small->SetAlpha(1.0f);
        PrintAttributeValues(screen, *small);
        PrintFigures(screen, *small, showCombat);
        PrintPool(screen, *small);
    }
    if (CTextProcess* const text = g_engine->GetText()) {
        text->SetAlpha(1.0f);
        if (showCombat) {
            text->SetAlignment(kCentred);
            PrintLabels(screen, *text, kAttributeLabels);
            text->SetAlignment(kLabelAlignment);
            PrintLabels(screen, *text, kCombatLabels);
        }
        text->SetAlignment(kLabelAlignment);
        PrintLabels(screen, *text, kBodyLabels);
    }
}
