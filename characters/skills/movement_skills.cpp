/*
 * Starts teleports and rushes, and advances a rush by one tick at a time. BeginRush writes the
 * whole course into the caster's variables: is_rushing, the source and destination, the move and
 * draw tick counts, and an index. UpdateRush then reads these each tick. On each tick it records
 * the position into four slots, draws translucent afterimages from those slots, and clears
 * is_rushing once the index reaches the draw count. For the player, StartRushAttack stores the
 * held button and the target's name. StartRushBlow turns that into one attack once the player is
 * within reach. StartRush or StartRushAttack must run before UpdateRush.
 */
#include "characters/skills/movement_skills.h"

#include "characters/effects/effect_entities.h"
#include "core/entities/entity.h"
#include "core/maths/geometry.h"
#include "core/variables/numbers.h"
#include "core/variables/variable.h"
#include "player/player_actions.h"
#include "runtime/engine.h"
#include "runtime/key_bindings.h"
#include "world/level/level.h"

#include <cmath>
#include <string>
#include <string_view>

namespace {

// std::atan2 returns an angle in (-pi, pi]. Adding a full turn to negative results keeps the
// heading in [0, 2pi) before it is turned into a table index.
constexpr float kTwoPiRadians = 6.28318530717958647692f;
// This is both the per-tick speed passed to MoveTo and the divisor for the tick count. A 100-unit
// course gives 4 move ticks.
constexpr float kRushSpeed = 25.0f;
// Afterimages outlive the movement by this many ticks, so rush_time_draw is rush_time_move + 4.
constexpr int kRushFadeTicks = 4;
// This is both the number of recorded positions and the number of afterimage entities. Their keys
// are sfxRush<name>0 to sfxRush<name>3.
constexpr int kAfterimages = 4;
// Afterimage k gets collision group 10 + k.
constexpr int kAfterimageGroup = 10;
constexpr float kAfterimageAlpha = 0.3f;
// The blow starts only when the player is strictly closer than 150 units. The compare uses squared
// distances.
constexpr float kRushBlowReach = 150.0f;
// These are the values of the global renderer_index that keep is_rushing set after the rush ends.
constexpr int kSlashSet = 3;
constexpr int kThrustSet = 4;

// Returns null when CreateSkillEntity fails. StartTeleport passes that null straight to ShowFlash,
// which ignores it.
CEntity* MakeFlash(CLevel& level, CEntity& caster, float x, float y, float z) {
    CEntity* const flash = CreateSkillEntity(level, "data/specialfx/teleport.rs", 10);
    if (!flash)
        return nullptr;
    flash->GetVariable("skilltype")->SetString("TELEPORT");
    flash->GetVariable("source")->SetString(VariableText(caster, "name"));
    flash->GetVariable("fade")->SetBool(false);
    flash->GetVariable("effex")->SetString("press_ver");
    flash->SetPosition(x, y, z);
    return flash;
}

void ShowFlash(CEntity* flash) {
    if (!flash)
        return;
    // Rewinding to frame 0 and updating once shows the flash on the tick it is made.
    flash->SetAnimation(0);
    flash->Update(false);
}

// The rush's course: its destination, length and ticks.
void BeginRush(CEntity& caster, int skillLevel, float x, float y) {
    // The longest rush is rush_plus + rush_mult x level. With plus 100, mult 50 and level 2 it is
    // 200 units.
    CVariableTable& globals = LevelGlobals();
    const float longest = VariableFloat(globals, "rush_plus") +
                          VariableFloat(globals, "rush_mult") * static_cast<float>(skillLevel);
    const float cx = caster.GetPositionX(), cy = caster.GetPositionY();
    caster.GetVariable("is_rushing")->SetBool(true);
    caster.GetVariable("rush_sourceX")->SetFloat(cx);
    caster.GetVariable("rush_sourceY")->SetFloat(cy);
    // The squared distance is compared against longest squared, so the square root is only taken
    // when the target is in reach.
    const float d2 = caster.DistanceSquared(x, y);
    float heading = std::atan2(y - cy, x - cx);
    if (heading < 0.0f)
        heading += kTwoPiRadians;
    float length = 0.0f, destX = x, destY = y;
    // A target within reach is the destination itself. A farther one is cut back along the heading
    // to exactly the longest length. Example: caster at (0,0), target at (300,0), longest 200
    // gives a destination of about (200,0), to the precision of the degree tables.
    if (longest * longest > d2) {
        length = std::sqrt(d2);
    } else {
        length = longest;
        const int a = DegreeIndexOfRadians(heading);
        destX = cx + longest * g_cosTable[a];
        destY = cy + longest * g_sinTable[a];
    }
    caster.GetVariable("rush_destX")->SetFloat(destX);
    caster.GetVariable("rush_destY")->SetFloat(destY);
    // The count is truncated. A 210-unit course gives 210 / 25 = 8.4, so 8 move ticks and 12 draw
    // ticks.
    const int moving = TruncateToInt(length / kRushSpeed);
    caster.GetVariable("rush_time_move")->SetInt(moving);
    // The sum is formed in long long and clamped, so a huge move count cannot overflow int.
    caster.GetVariable("rush_time_draw")->SetInt(ClampToInt(static_cast<long long>(moving) + kRushFadeTicks));
    // Restarting at 0 makes UpdateRush fill position slots from slot 0.
    caster.GetVariable("rush_time_index")->SetInt(0);
    caster.MoveTo(destX, destY, caster.GetPositionZ(), kRushSpeed, 0.0f);
}

// Heard on the player's charge sparkle; silent without it.
void PlayRushSound(CLevel& level) {
    if (CEntity* const sparkle = level.FindEntity("sfxCharge"))
        sparkle->PlaySound("data/soundfx/skills/rush.wav", false, false, false);
}

// Returns false when no engine exists, so no button counts as held.
bool Held(int action) { return g_engine && g_engine->GetInput().IsHeld(action); }

std::string AfterimageKey(const std::string& rusher, int k) { return "sfxRush" + rusher + std::to_string(k); }

// Only keys that IsEffectKeyUsable accepts are removed.
void RemoveAfterimages(CLevel& level, const std::string& rusher) {
    for (int k = 0; k < kAfterimages; ++k)
        if (const std::string key = AfterimageKey(rusher, k); IsEffectKeyUsable(key))
            level.RemoveEntity(key);
}

// The first four ticks fill slots 0 to 3 in turn. From tick 4 on, every slot shifts down one, the
// oldest slot 0 is dropped, and the current position goes into slot 3. Slot 0 therefore always
// holds the oldest position.
void RecordPosition(CEntity& rusher, int i) {
    if (i < kAfterimages) {
        rusher.GetVariable("rush_posX", i)->SetFloat(rusher.GetPositionX());
        rusher.GetVariable("rush_posY", i)->SetFloat(rusher.GetPositionY());
        return;
    }
    for (int k = 1; k < kAfterimages; ++k) {
        rusher.GetVariable("rush_posX", k - 1)
            ->SetFloat(VariableFloat(rusher, JoinNameIndex("rush_posX", k)));
        rusher.GetVariable("rush_posY", k - 1)
            ->SetFloat(VariableFloat(rusher, JoinNameIndex("rush_posY", k)));
    }
    rusher.GetVariable("rush_posX", kAfterimages - 1)->SetFloat(rusher.GetPositionX());
    rusher.GetVariable("rush_posY", kAfterimages - 1)->SetFloat(rusher.GetPositionY());
}

CEntity* MakeAfterimage(CLevel& level, CEntity& rusher, const std::string& key, int k) {
    // The image copies the rusher's renderer, animation, frame and heading at alpha 0.3. It then
    // belongs to the level after AddEntity, and the looked-up pointer may be null.
    auto* const image = new CEntity(&level);
    image->SetAlpha(kAfterimageAlpha);
    image->SetCollisionGroup(kAfterimageGroup + k);
    image->SetRenderer(rusher.GetRendererName());
    image->SetAnimation(rusher.GetAnimation());
    image->SetFrame(rusher.GetFrame());
    image->SetRotation(rusher.GetRotationX(), 0.0f, 0.0f);
    // A picture only: walls of the renderer's own group would stop the rusher.
    image->DisableWalls();
    level.AddEntity(key, image);
    return level.FindEntity(key);
}

// The images trail the rusher and vanish one by one, oldest first, once
// the movement is over.
void DrawAfterimages(CLevel& level, CEntity& rusher, const std::string& rusherKey, int i, int moving) {
    // Only slots already recorded (k <= i) are drawn. The first unusable key stops the whole pass.
    for (int k = 0; k < kAfterimages && k <= i; ++k) {
        const std::string key = AfterimageKey(rusherKey, k);
        if (!IsEffectKeyUsable(key))
            return;
        // After the movement ends, slots are removed oldest first. With moving 8, slot 0 goes at i
        // = 9, slot 1 at i = 10 and slot 2 at i = 11. The index then reaches the draw count of 12
        // and RemoveAfterimages clears the rest.
        if (i - moving > k) {
            level.RemoveEntity(key);
            continue;
        }
        CEntity* image = level.FindEntity(key);
        if (!image)
            image = MakeAfterimage(level, rusher, key, k);
        if (!image)
            continue;
        image->SetPosition(VariableFloat(rusher, JoinNameIndex("rush_posX", k)),
                           VariableFloat(rusher, JoinNameIndex("rush_posY", k)), 0.0f);
        image->Update(false);
    }
}

void StartRushBlow(CLevel& level, CEntity& player) {
    CVariable* const type = player.GetVariable("rush_attack_type");
    // Nothing happens without a stored attack type or outside the global "fighting" state.
    if (type->IsEmpty() || VariableText(LevelGlobals(), "state") != "fighting")
        return;
    float x = VariableFloat(player, "rush_destX"), y = VariableFloat(player, "rush_destY");
    const std::string targetKey(VariableText(player, "rush_attack_target"));
    // The blow aims at the named target's current position if it still exists, else at the rush
    // destination.
    if (CEntity* const target = targetKey.empty() ? nullptr : level.FindEntity(targetKey)) {
        x = target->GetPositionX();
        y = target->GetPositionY();
    }
    // Out of reach, the type stays stored, so a later tick tries again.
    if (player.DistanceSquared(x, y) >= kRushBlowReach * kRushBlowReach)
        return;
    // Any stored type other than "primary_action" gives the second attack.
    const int action =
        std::string_view(type->GetString()) == "primary_action" ? kPlayerAttack1 : kPlayerAttack2;
    // Clearing the type before acting makes the blow fire once.
    type->Clear();
    SetPlayerAction(level, action);
}

} // namespace

void StartMoveSkill(CLevel& level, CEntity& caster, std::string_view skill, int skillLevel, float x,
                    float y) {
    // The names are compared exactly, so the case matters.
    if (skill == "TELEPORT")
        StartTeleport(level, caster, skillLevel, x, y);
    else if (skill == "RUSH")
        StartRush(level, caster, skillLevel, x, y);
}

// The skill level is unused. The caster is placed without any collision test and keeps its height.
// One flash, with the sound, appears at the old spot and another at the new spot.
void StartTeleport(CLevel& level, CEntity& caster, int, float x, float y) {
    const float z = caster.GetPositionZ();
    CEntity* const first = MakeFlash(level, caster, caster.GetPositionX(), caster.GetPositionY(), z);
    if (first)
        first->PlaySound("data/soundfx/skills/teleport.wav", false, false, false);
    ShowFlash(first);
    caster.SetPosition(x, y, z);
    ShowFlash(MakeFlash(level, caster, x, y, z));
}

void StartRush(CLevel& level, CEntity& caster, int skillLevel, float x, float y) {
    BeginRush(caster, skillLevel, x, y);
    PlayRushSound(level);
}

void StartRushAttack(CLevel& level, CEntity& caster, CEntity& target, int skillLevel) {
    // The course aims at where the target stands when the rush begins, not where it moves later.
    BeginRush(caster, skillLevel, target.GetPositionX(), target.GetPositionY());
    if (VariableText(caster, "name") == CLevel::kPlayerKey) {
        if (VariableText(LevelGlobals(), "state") == "fighting") {
            // The primary button is checked first, so holding both gives the primary action.
            const char* type = Held(kActionPrimaryClick)     ? "primary_action"
                               : Held(kActionSecondaryClick) ? "secondary_action"
                                                             : nullptr;
            if (type) {
                caster.GetVariable("rush_attack_type")->SetString(type);
                caster.GetVariable("rush_attack_target")->SetString(VariableText(target, "name"));
            }
        }
    } else {
        // Every non-player rusher, in or out of a fight, gets the attack flag.
        caster.GetVariable("is_rushattack")->SetBool(true);
    }
    PlayRushSound(level);
}

void UpdateRush(CLevel& level, CEntity& rusher) {
    const std::string key(VariableText(rusher, "name"));
    const int drawing = VariableInt(rusher, "rush_time_draw");
    const int moving = VariableInt(rusher, "rush_time_move");
    int i = VariableInt(rusher, "rush_time_index");
    // The position is recorded and drawn with the old index, and only then is the index advanced.
    RecordPosition(rusher, i);
    DrawAfterimages(level, rusher, key, i, moving);
    const bool player = key == CLevel::kPlayerKey;
    ++i;
    // The rush ends on the tick the incremented index equals rush_time_draw.
    if (i != drawing) {
        rusher.GetVariable("rush_time_index")->SetInt(i);
    } else {
        RemoveAfterimages(level, key);
        rusher.GetVariable("is_rushing")->SetBool(false);
        if (player) {
            // Because the target is cleared here, a blow started on this tick aims at the rush
            // destination.
            rusher.GetVariable("rush_attack_target")->Clear();
            // Held at the end step while a slash or thrust plays: a rush blow.
            const int set = VariableInt(LevelGlobals(), "renderer_index");
            if (set == kSlashSet || set == kThrustSet)
                rusher.GetVariable("is_rushing")->SetBool(true);
        }
    }
    // This runs on every player tick, during the rush and after it. It does nothing unless an
    // attack type is stored.
    if (player)
        StartRushBlow(level, rusher);
}
