/*
 * Reacts to a blow on the player's body, with the harm itself already dealt elsewhere.
 * PlayerTakeHit handles a blow that landed: traps and sourceless harm always hurt, while a blow on
 * a raised guard is only blocked and rings on the shield. PlayerParry handles a blow that missed:
 * a guard blocks it; otherwise a random draw picks an armour ring with a short knock-back or a
 * dodge to either side, and the bow and gun sets never dodge. Both find the player again through
 * the level and read tuning values from the level globals through Text and Int.
 */
#include "player/player_hit.h"

#include "core/entities/entity.h"
#include "core/maths/geometry.h"
#include "core/maths/int_arithmetic.h"
#include "core/maths/random.h"
#include "core/variables/variable.h"
#include "core/variables/variable_table.h"
#include "player/action_state.h"
#include "player/combat_formulas.h"
#include "player/player_actions.h"
#include "player/player_turns.h"
#include "player/portrait_voice.h"
#include "world/level/level.h"
#include "world/level/level_services.h"

#include <cmath>
#include <string>

namespace {

// Knock-backs: 50 units over a quarter (a blow taken on the guard or the
// armour) or a half (a blow taken).
constexpr float kKnockBase = 50.0f;
// These divide kKnockBase in KnockBack, so a block pushes 50 / 4 = 12.5 units and a blow taken
// pushes 50 / 2 = 25.
constexpr float kShortKnock = 4.0f;
constexpr float kLongKnock = 2.0f;
constexpr float kKnockSpeed = 50.0f;
// A dodge always goes 32 units, and moves with a speed of 4 against the knock-back's 50.
constexpr float kDodgeDistance = 32.0f;
constexpr float kDodgeSpeed = 4.0f;
// Ticks the keyboard waits after a block.
constexpr int kParryLag = 10;

// Copies the variable's text into a std::string, so callers can compare it and build sound names
// from it.
std::string Text(std::string_view name) { return std::string(VariableText(LevelGlobals(), name)); }
int Int(std::string_view name) { return VariableInt(LevelGlobals(), name); }

// The angle of the line from attacker to player in radians; moving along it pushes the player away
// from the attacker.
float AngleFrom(const CEntity& attacker, const CEntity& player) {
    return std::atan2(player.GetPositionY() - attacker.GetPositionY(),
                      player.GetPositionX() - attacker.GetPositionX());
}

// Moves the player away from the attacker; with the path test only when the
// way is free.
void KnockBack(CEntity& player, const CEntity& attacker, float divisor, bool pathTest) {
    // For an attacker due west of the player the angle is 0, so a blow taken adds 25 to x and
    // nothing to y.
    const int degree = DegreeIndexOfRadians(AngleFrom(attacker, player));
    const float x = player.GetPositionX() + kKnockBase * g_cosTable[degree] / divisor;
    const float y = player.GetPositionY() + kKnockBase * g_sinTable[degree] / divisor;
    // With the path test, a blocked destination cancels the whole knock-back; the player does not
    // move part of the way.
    if (pathTest && player.IsPathBlocked(x, y, false))
        return;
    player.MoveTo(x, y, 0.0f, kKnockSpeed, 0.0f);
}

// For an "equip_armortype" of 2 and kind "hit", the sound is read from "playersound_armor2_hit".
void ArmorSound(CLevel& level, CEntity& player, const char* kind) {
    level.PlayVariantSound(&player,
                           Text("playersound_armor" + std::to_string(Int("equip_armortype")) + "_" + kind));
}

// Blood, the flinch and a cry.
void Hurt(CLevel& level, CEntity& player) {
    LevelServices().CreateEffect(level, player, nullptr, "blood", "");
    SetPlayerAction(level, kPlayerFlinch);
    PlayerSay(level, "say_ouch");
}

void Block(CLevel& level, CEntity& player, const CEntity& attacker, bool pathTest) {
    KnockBack(player, attacker, kShortKnock, pathTest);
    // The parry lag is kept on the player entity, not in the globals.
    player.GetVariable("parry_lag")->SetInt(kParryLag);
    level.PlayVariantSound(&player, Text("playersound_shield_block"));
}

// REVERSAL: part of the harm goes back to the attacker as from a trap.
void Reverse(CLevel& level, CEntity& player, CEntity& attacker) {
    // The condition must be running, and the draw rnd(100) must come below "reversal_chance".
    if (Int("state_reversal") <= 0 || rnd(100) >= Int("reversal_chance"))
        return;
    const int span = MultiplyAddToInt(Int("reversal_mult"), Int("charged_level"), Int("reversal_plus"));
    // A span of 0 ends the reversal here, so rnd is never asked for a draw over 0.
    if (span == 0)
        return;
    const int points = rnd(span) + 1;
    player.GetVariable("trap_spread")->SetBool(true);
    // The attacker's name is copied before the damage so that the attacker can be looked up again
    // once it has been dealt.
    const std::string key(VariableText(attacker, "name"));
    level.DamageNpc(attacker, points, "", player);
    // The damage may have ended the attacker.
    if (CEntity* const still = level.FindEntity(key))
        LevelServices().CreateEffect(level, *still, still, "lightning_hit", "");
}

// A dodge to one side of the line from the attacker.
void Dodge(CLevel& level, CEntity& player, float angle, int action) {
    SetPlayerAction(level, action);
    // The radians are converted to degrees for the tables, unlike KnockBack, which passes radians
    // to DegreeIndexOfRadians.
    const int degree = DegreeIndex(angle * 180.0f / kPi);
    player.MoveTo(player.GetPositionX() + kDodgeDistance * g_cosTable[degree],
                  player.GetPositionY() + kDodgeDistance * g_sinTable[degree], 0.0f, kDodgeSpeed, 0.0f);
    level.PlayVariantSound(&player, Text("playersound_swish"));
}

} // namespace

void PlayerTakeHit(CLevel& level, CEntity* attacker) {
    CEntity* const player = level.FindPlayer();
    if (!player)
        return;
    // The astral state ends with the ASTRAL skill on any hit, even one that arrives after he is
    // dead.
    if (Text("state") == "astral")
        LevelServices().StartSelfSkill(level, *player, "ASTRAL", 1);
    // A dead player shows no reaction.
    if (Int("health_total") < 1)
        return;
    // A trap's hit, or harm without a source, is never blocked or reversed.
    if (!attacker || KeyBeginsWith(VariableText(*attacker, "name"), "trap")) {
        if (attacker)
            KnockBack(*player, *attacker, kShortKnock, true);
        Hurt(level, *player);
        ArmorSound(level, *player, "hit");
        return;
    }
    // A blow on a raised guard draws no blood and gets no flinch; it only gets the short
    // knock-back, the parry lag and the shield sound.
    if (IsPlayerParrying(level)) {
        Block(level, *player, *attacker, true);
    } else {
        KnockBack(*player, *attacker, kLongKnock, true);
        Hurt(level, *player);
        // The attacker's own hit sound is indexed by its "attack_number" plus one; an empty name
        // falls back to the armour's hit sound.
        const std::string sound(
            VariableText(*attacker, JoinNameIndex("sound_attackhit",
                                                  SumToInt(VariableInt(*attacker, "attack_number"), 1))));
        if (!sound.empty())
            level.PlayVariantSound(player, sound);
        else
            ArmorSound(level, *player, "hit");
    }
    // The reversal can follow a blocked blow as well as one taken.
    Reverse(level, *player, *attacker);
}

void PlayerParry(CLevel& level, CEntity* attacker) {
    CEntity* const player = level.FindPlayer();
    if (!player)
        return;
    if (IsPlayerParrying(level)) {
        // The path test is skipped here, so a block always moves him, even when the way is not
        // free.
        if (attacker)
            Block(level, *player, *attacker, false);
        else
            level.PlayVariantSound(player, Text("playersound_shield_block"));
        return;
    }
    // With no attacker the angle stays 0, but then the first branch is taken and the angle is
    // never used.
    const float angle = attacker ? AngleFrom(*attacker, *player) : 0.0f;
    const int draw = rnd(3);
    const int set = Int("renderer_index");
    // A draw of 0 rings on the armour, 1 dodges at the angle plus pi/2 and 2 at the angle minus
    // pi/2; for an attacker due west, the draw of 1 moves him along +y.
    if (set == kSetBow || set == kSetGun || draw == 0 || !attacker) {
        if (attacker)
            KnockBack(*player, *attacker, kShortKnock, true);
        ArmorSound(level, *player, "block");
    } else if (draw == 1) {
        Dodge(level, *player, angle + kPi / 2.0f, kPlayerDodgeLeft);
    } else {
        Dodge(level, *player, angle - kPi / 2.0f, kPlayerDodgeRight);
    }
}
