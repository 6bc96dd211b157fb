/*
 * Spends chakra energy on the selected skill slot and casts it while the player charges. The
 * selection lives in the level globals as a colour word and a slot index. From these, the slot's
 * skill name, level, targeting type and price are looked up by composed variable names.
 * UpdateSkillCast runs once a tick: it tints and fades in the charge glow, turns the player toward
 * the cursor and casts on a click through Cast. Cast dispatches by targeting type and pays through
 * PaySkillCost before any skill starts. Charging ends once the cast key is no longer held.
 */
#include "player/skill_casting.h"

#include "core/entities/entity.h"
#include "core/maths/int_arithmetic.h"
#include "core/variables/variable.h"
#include "core/variables/variable_table.h"
#include "player/player_actions.h"
#include "player/player_turns.h"
#include "player/portrait_voice.h"
#include "runtime/engine.h"
#include "runtime/key_bindings.h"
#include "world/level/level.h"
#include "world/level/level_globals.h"
#include "world/level/level_services.h"

#include <array>
#include <string>

namespace {

// The charge glow's colour by the selected chakra colour.
struct CGlowColour {
    std::string_view colour;
    std::array<float, 3> rgb;
};
constexpr std::array<CGlowColour, 7> kGlowColours = {{{"brown", {0.55f, 0.45f, 0.35f}},
                                                      {"red", {1.0f, 0.1f, 0.1f}},
                                                      {"orange", {1.0f, 0.55f, 0.1f}},
                                                      {"yellow", {1.0f, 1.0f, 0.1f}},
                                                      {"green", {0.1f, 1.0f, 0.1f}},
                                                      {"blue", {0.1f, 0.1f, 1.0f}},
                                                      {"white", {1.0f, 1.0f, 1.0f}}}};
constexpr float kGlowColourStep = 0.02f;
constexpr float kGlowAlphaStep = 0.04f;
constexpr float kAimLift = 50.0f;

// Example: ("skill_level_", "red", 2) gives "skill_level_red2".
std::string SlotName(std::string_view what, std::string_view colour, int slot) {
    return std::string(what) + std::string(colour) + std::to_string(slot);
}

// The slot's price at its current level.
int Price(CVariableTable& globals, std::string_view colour, int slot) {
    // The price table is keyed by the slot's current level, so red slot 2 at level 3 is read from
    // "skill_chakra_level3_red2".
    const int level = VariableInt(globals, SlotName("skill_level_", colour, slot));
    return VariableInt(globals, "skill_chakra_level" + std::to_string(level) + "_" + std::string(colour) +
                                    std::to_string(slot));
}

bool IsLivingCharacter(std::string_view key, CEntity& entity) {
    const std::string_view state = VariableText(entity, "state");
    // Only entities whose key starts with "npc" count here, so the player never counts as a living
    // character.
    return KeyBeginsWith(key, "npc") && state != "dead" && state != "dying";
}

bool IsHostile(CEntity& entity) {
    return VariableText(entity, "side") == "hostile" || VariableText(entity, "original_side") == "hostile";
}

void CastAt(CLevel& level, CEntity& player, CEntity& target, std::string_view colour, int slot,
            const std::string& skill, int skillLevel) {
    if (!PaySkillCost(level, colour, slot))
        PlayerSay(level, "say_noenergy");
    else
        LevelServices().StartTargetSkill(level, player, target, skill, skillLevel);
}

void CastOnGround(CLevel& level, CEntity& player, std::string_view colour, int slot, const std::string& skill,
                  int skillLevel) {
    const float x = g_mouseWorldX;
    const float y = g_mouseWorldY;
    // A true result from the move test means the spot cannot be reached, and the energy is then
    // left unpaid.
    if (player.TestMoveTo(x, y, true))
        PlayerSay(level, "say_cantgo");
    else if (!PaySkillCost(level, colour, slot))
        PlayerSay(level, "say_noenergy");
    else
        LevelServices().StartMoveSkill(level, player, skill, skillLevel, x, y);
}

void Cast(CLevel& level, CEntity& player) {
    CVariableTable& globals = LevelGlobals();
    const std::string colour(VariableText(globals, "chakraselected_color"));
    const int slot = VariableInt(globals, "chakraselected_index");
    const std::string skill(VariableText(globals, SlotName("skill_", colour, slot)));
    const int skillLevel = VariableInt(globals, SlotName("skill_level_", colour, slot));
    const std::string type(VariableText(globals, SlotName("skill_type_", colour, slot)));
    const std::string key(VariableText(level, "cursorentity"));
    CEntity* const target = key.empty() ? nullptr : level.FindEntity(key);

    // A target that exists but is neither a living character nor the player receiving HEAL casts
    // nothing and says nothing.
    if (type == "targetted") {
        if (!target)
            PlayerSay(level, "say_notwork");
        else if (IsLivingCharacter(key, *target) || (key == CLevel::kPlayerKey && skill == "HEAL"))
            CastAt(level, player, *target, colour, slot, skill, skillLevel);
    } else if (type == "target_ground") {
        CastOnGround(level, player, colour, slot, skill, skillLevel);
    } else if (type == "target_both") {
        // Falls back to the ground at the cursor when there is no target, when the target is dead
        // or not a character, or when it is not hostile.
        if (target && IsLivingCharacter(key, *target) && IsHostile(*target))
            CastAt(level, player, *target, colour, slot, skill, skillLevel);
        else
            CastOnGround(level, player, colour, slot, skill, skillLevel);
    }
}

} // namespace

bool CanAffordSkill(CLevel&, std::string_view colour, int slot) {
    CVariableTable& globals = LevelGlobals();
    // An energy exactly equal to the price is enough.
    return static_cast<long long>(VariableInt(globals, "chakra_" + std::string(colour))) >=
           Price(globals, colour, slot);
}

bool PaySkillCost(CLevel& level, std::string_view colour, int slot) {
    if (!CanAffordSkill(level, colour, slot))
        return false;
    CVariableTable& globals = LevelGlobals();
    CVariable* const energy = globals.GetVariable("chakra_" + std::string(colour));
    // The subtraction runs only after the check has passed, and DifferenceToInt forms the new
    // energy from the energy and the price.
    energy->SetInt(DifferenceToInt(energy->GetInt(), Price(globals, colour, slot)));
    return true;
}

void UpdateSkillCast(CLevel& level, CEntity& player) {
    CVariableTable& globals = LevelGlobals();
    if (CEntity* const glow = level.FindEntity("sfxCharge")) {
        const std::string_view colour = VariableText(globals, "chakraselected_color");
        // A colour outside the table leaves the glow's tint as it was, but the alpha still fades
        // toward 1.
        for (const CGlowColour& entry : kGlowColours) {
            if (entry.colour != colour)
                continue;
            glow->FadeColor(entry.rgb[0], entry.rgb[1], entry.rgb[2], kGlowColourStep, kGlowColourStep,
                            kGlowColourStep);
            break;
        }
        glow->FadeAlpha(1.0f, kGlowAlphaStep);
    }
    // The player turns toward a point 50 less in world y than the cursor, not toward the cursor
    // itself.
    TurnToward(player, g_mouseWorldX, g_mouseWorldY - kAimLift);

    // Without an engine there is no input: no click casts, and the held test below fails, so
    // charging ends in the same tick.
    const CEngineInput* const input = g_engine ? &g_engine->GetInput() : nullptr;
    if (input && (input->WasPressed(kActionPrimaryClick) || input->WasPressed(kActionSecondaryClick)))
        Cast(level, player);

    if (input && input->IsHeld(kActionKeyE))
        return;
    // Reached once the cast key is released, and charging stops even if a cast happened in this
    // same tick.
    globals.GetVariable("is_charging")->SetBool(false);
    // The casting pose ends only out of a fighting stance; the state word
    // "state" stands for the stance here.
    if (VariableText(globals, "state") == "normal")
        SetPlayerAction(level, kPlayerCastEnd);
}
