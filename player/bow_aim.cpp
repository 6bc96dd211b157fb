/*
 * Runs the bow or gun aim one tick at a time. UpdateBowAim keeps the draw action going, makes the
 * power bar and its case when first needed, and shows the power through ShowPower. It then
 * advances "bowaim_tics" and turns the player toward the aim point. Power steps come from StepAt,
 * measured against the full power that FullPower derives from globals and skill. While the primary
 * button is held nothing more happens; once it is up, Release fires or lowers the weapon and the
 * aim state is reset.
 */
#include "player/bow_aim.h"

#include "core/entities/entity.h"
#include "core/maths/int_arithmetic.h"
#include "core/services.h"
#include "core/variables/variable.h"
#include "core/variables/variable_table.h"
#include "player/player_actions.h"
#include "player/player_turns.h"
#include "runtime/engine.h"
#include "runtime/key_bindings.h"
#include "world/level/level.h"
#include "world/level/level_globals.h"

#include <array>
#include <string>

namespace {

constexpr std::string_view kBarKey = "sfxBowBar";
constexpr std::string_view kCaseKey = "sfxBowCase";
constexpr const char* kBarRenderer = "data/ui/game/bowbar.rs";
constexpr const char* kCaseRenderer = "data/ui/game/bowcase.rs";
constexpr const char* kBeep = "data/soundfx/beep.wav";
// The drawn poses that may shoot: the bow set's and the gun set's.
constexpr int kBowDrawnSequence = 1;
constexpr int kGunDrawnSequence = 2;
// The bar stands this far beside the player, and the aim point this far up
// the screen from the cursor.
constexpr float kBarGap = 20.0f;
constexpr float kAimLift = 50.0f;
constexpr float kAlphaStep = 0.3f;
constexpr int kFullPowerAnimation = 1;

// The power steps: the bar's colour on reaching each.
struct CPowerStep {
    int power;
    std::array<float, 3> colour;
};
constexpr std::array<CPowerStep, 4> kPowerSteps = {{{0, {0.055f, 0.1666f, 0.248f}},
                                                    {1, {0.0078f, 0.4862f, 0.5608f}},
                                                    {2, {0.01f, 0.6f, 0.7f}},
                                                    {3, {0.0f, 1.0f, 1.0f}}}};

// The caller finds it again: a full table may have refused it.
void MakePowerEntity(CLevel& level, std::string_view key, const char* renderer) {
    auto* const entity = new CEntity(&level);
    entity->SetRenderer(renderer);
    entity->GetVariable("light_showbyday")->SetBool(true);
    entity->GetVariable("light_showbynight")->SetBool(true);
    entity->SetDelay(0.0f, 10.0f);
    level.AddEntity(key, entity);
}

// Ticks to full power; data that leaves none is taken as one tick.
int FullPower(CVariableTable& globals) {
    // Computed in 64 bits so the product cannot overflow before ClampToInt; for example fullpower
    // 40, bonus 5 and skill 3 give 40 - 15 = 25.
    const int full = ClampToInt(static_cast<long long>(VariableInt(globals, "bow_fullpower")) -
                                static_cast<long long>(VariableInt(globals, "bow_skillspeedbonus")) *
                                    VariableInt(globals, "skill_level_brown2"));
    if (full > 0)
        return full;
    // The warning is printed once per process, not on every tick.
    static bool logged = false;
    if (!logged) {
        LogPrintf("Bow full power %d is not above 0: taken as 1\n", full);
        logged = true;
    }
    return 1;
}

// The power step reached on this tick, or -1 when none is.
int StepAt(int tics, int full) {
    // With full 25 the steps fall on ticks 0, 3, 12 and 25; with full 1, both full / 8 and full /
    // 2 are 0 and tick 0 returns step 0 first, so only steps 0 and 3 occur.
    if (tics == 0)
        return 0;
    if (tics == full / 8)
        return 1;
    if (tics == full / 2)
        return 2;
    if (tics == full)
        return 3;
    return -1;
}

void ShowPower(CLevel& level, CEntity& player, CEntity& bar, CEntity& frame) {
    CVariableTable& globals = LevelGlobals();
    const int full = FullPower(globals);
    int tics = VariableInt(globals, "bowaim_tics");
    const int step = StepAt(tics, full);
    if (step >= 0) {
        const std::array<float, 3>& colour = kPowerSteps[static_cast<std::size_t>(step)].colour;
        bar.SetColor(colour[0], colour[1], colour[2]);
        // Step 0 resets the colour, the level's power and the frame animation without a beep.
        if (step > 0)
            bar.PlaySound(kBeep, false, false, false);
        level.GetVariable("bowpower")->SetInt(step);
        if (step == 0)
            frame.SetAnimation(0);
        else if (step == 3)
            frame.SetAnimation(kFullPowerAnimation);
    }
    // Ticks past full power keep the bar at full height; for example 12 of 25 ticks scale it to
    // 0.48.
    if (tics > full)
        tics = full;
    bar.SetScale(1.0f, static_cast<float>(tics) / static_cast<float>(full), 1.0f);

    // Right of him while he faces the screen's right half, else left.
    const float facing = player.GetRotationX();
    // That is, facings from π/8 to 9π/8 inclusive.
    const bool right = facing >= 2.0f * kPi / 16.0f && facing <= 9.0f * 2.0f * kPi / 16.0f;
    const float x = right ? player.GetBoundX2() + kBarGap : player.GetBoundX1() - kBarGap;
    bar.FadeAlpha(1.0f, kAlphaStep);
    bar.SetPosition(x, player.GetPositionY() + 10.01f, 0.0f);
    frame.FadeAlpha(1.0f, kAlphaStep);
    frame.SetPosition(x, player.GetPositionY() + 10.0f, 0.0f);
}

bool IsValidTarget(CLevel& level, const std::string& key) {
    CEntity* const target = level.FindEntity(key);
    if (!target)
        return false;
    // NPCs count when hostile now or originally and not dead, objects count when marked
    // attackable, and any other key is never a target.
    if (KeyBeginsWith(key, "npc"))
        return (VariableText(*target, "side") == "hostile" ||
                VariableText(*target, "original_side") == "hostile") &&
               VariableText(*target, "state") != "dead";
    return KeyBeginsWith(key, "obj") && VariableIsTrue(*target, "is_attackable");
}

// The shot on release, or the weapon lowered.
void Release(CLevel& level, CEntity& player, int drawnSequence, int fire, int lower) {
    CVariableTable& globals = LevelGlobals();
    const std::string key(VariableText(level, "cursorentity"));
    // All four conditions must hold, including the drawn pose being the current animation;
    // otherwise the weapon is lowered instead.
    const bool shoots = !key.empty() && VariableInt(level, "bowpower") > 0 &&
                        player.GetAnimation() == drawnSequence && IsValidTarget(level, key);
    if (!shoots) {
        SetPlayerAction(level, lower);
        return;
    }
    // The equipped secondary names a globals variable, "item_weapon_ammo_" plus that name, whose
    // text is the ammunition item.
    const std::string ammunition(
        VariableText(globals, "item_weapon_ammo_" + std::string(VariableText(globals, "equip_secondary"))));
    // When no ammunition is removed, neither fire nor lower is set here.
    if (level.RemoveItemsFromPlayer(ammunition, 1) > 0)
        SetPlayerAction(level, fire);
}

} // namespace

void UpdateBowAim(CLevel& level, CEntity& player) {
    CVariableTable& globals = LevelGlobals();
    const std::string state(VariableText(globals, "state"));
    // Reasserted on every tick, so the drawing action is held for as long as aiming lasts.
    if (state == "bowaim")
        SetPlayerAction(level, kPlayerBowDraw);
    else if (state == "gunaim")
        SetPlayerAction(level, kPlayerGunDraw);

    // Both are made when the bar is missing; the case alone is never remade, and ShowPower runs
    // only when both exist.
    if (!level.FindEntity(kBarKey)) {
        MakePowerEntity(level, kBarKey, kBarRenderer);
        MakePowerEntity(level, kCaseKey, kCaseRenderer);
    }
    CEntity* const bar = level.FindEntity(kBarKey);
    CEntity* const frame = level.FindEntity(kCaseKey);
    if (bar && frame)
        ShowPower(level, player, *bar, *frame);
    // Incremented after ShowPower, so the first tick shows step 0 at 0 ticks.
    globals.GetVariable("bowaim_tics")->AddInt(1);
    TurnToward(player, g_mouseWorldX, g_mouseWorldY - kAimLift);

    // Without an engine the button counts as released, so the aim ends on this tick.
    if (g_engine && g_engine->GetInput().IsHeld(kActionPrimaryClick))
        return;
    if (state == "bowaim")
        Release(level, player, kBowDrawnSequence, kPlayerBowFire, kPlayerBowLower);
    else if (state == "gunaim")
        Release(level, player, kGunDrawnSequence, kPlayerGunFire, kPlayerGunLower);
    // Reset after either release path, ending the aim even when nothing was fired.
    globals.GetVariable("is_aiming")->SetBool(false);
    globals.GetVariable("bowaim_tics")->SetInt(0);
}
