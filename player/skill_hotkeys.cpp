/*
 * Lets hot keys pick a stored skill slot and dresses the hidden skill holders to match it.
 * UpdateSkillHotkeys copies the slot stored for the first pressed hot key into the selection
 * globals, then calls StopSkillCharge. StopSkillCharge clears the charging and casting flags and
 * calls UpdateSkillEffects. UpdateSkillEffects looks up the selection in a fixed table of four
 * looks per colour and slot, and loads each holder's renderer through ShowNamedEntityN.
 */
#include "player/skill_hotkeys.h"

#include "core/entities/entity.h"
#include "core/variables/variable.h"
#include "core/variables/variable_table.h"
#include "runtime/engine.h"
#include "runtime/key_bindings.h"
#include "world/level/level.h"

#include <array>
#include <string>

namespace {

constexpr int kHotKeys = 3;
constexpr int kSkillHolders = 4;
constexpr std::string_view kHolderPrefix = "dummySkill";

// The holders' looks by selected colour and slot: a special effect under
// "data/specialfx/", "off" (no look), the player's projection look
// ("project"), or "" (left as it is).
struct CSkillLooks {
    std::string_view colour;
    int slot;
    std::array<std::string_view, kSkillHolders> holders;
};
constexpr std::string_view kOff = "off";
constexpr std::string_view kProjection = "project";
// Not every colour lists all four slots: orange has no slot 2 and white has no slot 1, so
// selecting either leaves the holders unchanged.
constexpr std::array<CSkillLooks, 22> kSkillLooks = {{
    {"red", 0, {"charge2", "aura1", "aura2", "hit3"}},
    {"red", 1, {"hit3", kOff, kOff, "charge"}},
    {"red", 2, {"charge2", "aura1", "aura2", "hit3"}},
    {"red", 3, {"avoid", kOff, kOff, kOff}},
    {"orange", 0, {"target1", "target2", kOff, "charge"}},
    {"orange", 1, {"target1", "target2", kOff, "charge"}},
    {"orange", 3, {"charge2", "aura1", "aura2", "hit3"}},
    {"yellow", 0, {"target1", "target2", kOff, "charge"}},
    {"yellow", 1, {"target1", "target2", kOff, "charge"}},
    {"yellow", 2, {"sense", kOff, kOff, kOff}},
    {"yellow", 3, {"charge2", "aura1", "aura2", "heal"}},
    {"green", 0, {"teleport", kOff, kOff, kOff}},
    {"green", 1, {"heal", kOff, kOff, "charge"}},
    {"green", 2, {"focus", kOff, kOff, kOff}},
    {"green", 3, {"charge2", "aura1", "aura2", "hit1"}},
    {"blue", 0, {kProjection, kOff, kOff, kOff}},
    {"blue", 1, {"charge1", "reversal", kOff, kOff}},
    {"blue", 2, {"sense", kOff, kOff, kOff}},
    {"blue", 3, {"charge2", "aura1", "aura2", "hit3"}},
    {"white", 0, {"target1", "target2", kOff, "charge"}},
    {"white", 2, {"teleport", kOff, kOff, "charge"}},
    {"white", 3, {"target1", "target2", kOff, "charge"}},
}};

} // namespace

void UpdateSkillHotkeys(CLevel& level) {
    if (!g_engine)
        return;
    const CEngineInput& input = g_engine->GetInput();
    // While the skill-selection key is held, hot keys do nothing, so a key pressed then cannot
    // also change the selection.
    if (input.IsHeld(kActionSkillSelect))
        return;
    CVariableTable& globals = LevelGlobals();
    for (int key = 1; key <= kHotKeys; ++key) {
        const std::string colour(VariableText(globals, JoinNameIndex("skillhotkey_color", key)));
        // Hot key k is read as the action kActionKeyE + k, so key 1 is the action right after
        // kActionKeyE. A key with no stored colour is skipped, which lets a later key in the same
        // tick take the selection.
        if (!input.WasPressed(kActionKeyE + key) || colour.empty())
            continue;
        globals.GetVariable("chakraselected_color")->SetString(colour);
        globals.GetVariable("chakraselected_index")
            ->SetInt(VariableInt(globals, JoinNameIndex("skillhotkey_index", key)));
        StopSkillCharge(level);
        // Only the first key that qualifies is taken in a tick.
        return;
    }
}

void StopSkillCharge(CLevel& level) {
    CVariableTable& globals = LevelGlobals();
    globals.GetVariable("is_charging")->SetBool(false);
    globals.GetVariable("is_casting")->SetBool(false);
    UpdateSkillEffects(level);
}

void UpdateSkillEffects(CLevel& level) {
    CVariableTable& globals = LevelGlobals();
    const std::string_view colour = VariableText(globals, "chakraselected_color");
    const int slot = VariableInt(globals, "chakraselected_index");
    for (const CSkillLooks& looks : kSkillLooks) {
        if (looks.colour != colour || looks.slot != slot)
            continue;
        for (int i = 0; i < kSkillHolders; ++i) {
            const std::string_view look = looks.holders[static_cast<std::size_t>(i)];
            // An "off" holder drops its renderer and gets no new one, and a missing holder is
            // skipped.
            if (look == kOff) {
                if (CEntity* const holder = level.FindEntity(JoinNameIndex(kHolderPrefix, i)))
                    holder->ReleaseRenderer();
            } else if (look == kProjection) {
                // The projection look comes from the player's own directory rather than the shared
                // effects folder.
                ShowNamedEntityN(level, kHolderPrefix, i,
                                 std::string(VariableText(globals, "player_directory")) +
                                     "project/project.rs");
            } else {
                ShowNamedEntityN(level, kHolderPrefix, i, "data/specialfx/" + std::string(look) + ".rs");
            }
        }
        return;
    }
}

void ShowNamedEntity(CLevel& level, std::string_view name, std::string_view renderer) {
    CEntity* const entity = level.FindEntity(name);
    if (!entity)
        return;
    // The old renderer is released before the new one is set, and the textures are requested only
    // afterwards, so the new look loads its own textures.
    entity->ReleaseRenderer();
    entity->SetRenderer(renderer);
    entity->RequestTextureSet();
}

void ShowNamedEntityN(CLevel& level, std::string_view prefix, int index, std::string_view renderer) {
    ShowNamedEntity(level, JoinNameIndex(prefix, index), renderer);
}
