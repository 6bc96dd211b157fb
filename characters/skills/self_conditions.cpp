/*
 * Starts and applies self skills. REVERSAL, FOCUS, AVOID, READ and SENSE create a casting effect
 * tagged with the skill and level by SetUpCastingEffect. When that effect is applied, the
 * catalogue's ApplySkill calls the matching Apply function here. That function writes a timed
 * condition into ConditionHome's table or into the globals, then ends casting. FLASH and ASTRAL
 * act at once and call EndCasting themselves. Every tuning number is read from the level globals.
 */
#include "characters/skills/self_conditions.h"

#include "characters/effects/effect_entities.h"
#include "characters/effects/effect_objects.h"
#include "characters/skills/skill_catalogue.h"
#include "core/entities/entity.h"
#include "core/maths/int_arithmetic.h"
#include "core/variables/list.h"
#include "core/variables/variable.h"
#include "player/player_actions.h"
#include "runtime/screens/fader_process.h"
#include "world/level/level.h"
#include "world/level/level_processes.h"

#include <string>

namespace {

constexpr float kPi = 3.14159265358979323846f;
// Every actor except the caster has its speed divided by 3.
constexpr int kFlashSlowdown = 3;

// The tint of a caster (or of the player) while the cast plays; the
// freeze gives the actors their own tint back at its end.
void TintCasting(CEntity* entity) {
    if (entity)
        entity->SetColor(1.0f, 0.9f, 0.8f);
}

CEntity& SetUpCastingEffect(CEntity& effect, std::string_view skill, int skillLevel) {
    // skilltype is what ApplySkill later matches to choose the Apply function.
    effect.GetVariable("skilltype")->SetString(skill);
    effect.GetVariable("level")->SetInt(skillLevel);
    effect.GetVariable("fade")->SetBool(true);
    effect.GetVariable("effex")->SetString("still");
    return effect;
}

// FOCUS and AVOID: a glow under the caster, turning toward its colour.
void StartGlow(CLevel& level, CEntity& caster, int skillLevel, std::string_view skill, const char* renderer,
               float red, float green, float blue) {
    // Without an effect the function returns early, so the level is not held still either.
    CEntity* const effect = CreateSkillEntity(level, renderer, 80);
    if (!effect)
        return;
    SetUpCastingEffect(*effect, skill, skillLevel);
    effect->GetVariable("source")->SetString(VariableText(caster, "name"));
    // The glow sits one unit below the caster, and its colour fades toward the target at 0.005 per
    // channel.
    effect->SetPosition(caster.GetPositionX(), caster.GetPositionY(), caster.GetPositionZ() - 1.0f);
    effect->SetRotation(kPi, 0.0f, 0.0f);
    effect->FadeColor(red, green, blue, 0.005f, 0.005f, 0.005f);
    level.HoldStill(80);
}

// READ and SENSE: the sense glow; the condition is the player's whoever casts.
void StartSenseGlow(CLevel& level, CEntity& caster, int skillLevel, std::string_view skill) {
    // No source is set. ApplyRead and ApplySense write the globals without reading one.
    CEntity* const effect = CreateSkillEntity(level, "data/specialfx/sense.rs", 40);
    if (!effect)
        return;
    SetUpCastingEffect(*effect, skill, skillLevel);
    effect->SetPosition(caster.GetPositionX(), caster.GetPositionY(), caster.GetPositionZ() - 1.0f);
    level.HoldStill(60);
    TintCasting(level.FindPlayer());
}

int Tuning(const char* name) { return VariableInt(LevelGlobals(), name); }

// A timed condition with its points: the time, and (level + 1) x the multiplier.
void ApplyTimedPoints(CLevel& level, CEntity& effect, const char* state, const char* time, const char* points,
                      const char* mult) {
    if (CVariableTable* const home = ConditionHome(level, effect)) {
        home->GetVariable(state)->SetInt(Tuning(time));
        // With level 2 and a multiplier of 10, the points are 3 x 10 = 30. The long long product
        // is clamped into int range.
        home->GetVariable(points)->SetInt(ClampToInt((1LL + VariableInt(effect, "level")) * Tuning(mult)));
    }
    // Casting ends even when ConditionHome finds no table and nothing was set.
    EndCasting();
}

} // namespace

void StartReversal(CLevel& level, CEntity& caster, int skillLevel) {
    // The first charge-up (which freezes the world), standing still.
    if (CEntity* const effect = CreateEffect(level, caster, nullptr, "chargeup1", "yellow"))
        SetUpCastingEffect(*effect, "REVERSAL", skillLevel);
}

void StartFocus(CLevel& level, CEntity& caster, int skillLevel) {
    StartGlow(level, caster, skillLevel, "FOCUS", "data/specialfx/focus.rs", 0.6f, 1.0f, 0.6f);
    // FOCUS tints its caster, while AVOID tints the player whoever casts.
    TintCasting(&caster);
}

void StartAvoid(CLevel& level, CEntity& caster, int skillLevel) {
    StartGlow(level, caster, skillLevel, "AVOID", "data/specialfx/avoid.rs", 0.1f, 0.1f, 1.0f);
    TintCasting(level.FindPlayer());
}

void StartRead(CLevel& level, CEntity& caster, int skillLevel) {
    StartSenseGlow(level, caster, skillLevel, "READ");
}

void StartSense(CLevel& level, CEntity& caster, int skillLevel) {
    StartSenseGlow(level, caster, skillLevel, "SENSE");
}

void CastFlash(CLevel& level, CEntity& caster, int skillLevel) {
    if (CFaderProcess* const fader = FindFader("uifader")) {
        fader->SetColour(1.0f, 1.0f, 1.0f);
        fader->StartFade(0.0f, 0.3f);
    }
    CList& actors = level.GetActors();
    // Null entries and the caster are skipped. Every other actor is slowed.
    for (int i = 0; i < actors.GetCount(); ++i)
        if (CEntity* const actor = actors.GetValueAs<CEntity>(i); actor && actor != &caster)
            actor->SetSpeedDivisor(kFlashSlowdown);
    CVariableTable& globals = LevelGlobals();
    globals.GetVariable("state_flash")
        ->SetInt(MultiplyAddToInt(skillLevel, Tuning("flash_mult"), Tuning("flash_plus")));
    EndCasting();
    caster.PlaySound("data/soundfx/skills/flash.wav", false, false, false);
    globals.GetVariable("flash_flag")->SetBool(true);
}

void CastAstral(CLevel& level, CEntity& caster, int skillLevel) {
    const std::string name(VariableText(caster, "name"));
    const int strength = MultiplyAddToInt(skillLevel, Tuning("astral_mult"), Tuning("astral_plus"));
    CVariableTable& globals = LevelGlobals();
    // A character gets the astral strength and near-transparency. Any other non-player caster
    // changes no state but still gets the effect below.
    if (name != CLevel::kPlayerKey && KeyBeginsWith(name, "npc")) {
        caster.GetVariable("state_astral")->SetInt(strength);
        caster.SetAlpha(0.1f);
    } else if (name == CLevel::kPlayerKey) {
        // For the player, the form toggles: it is entered unless the global state is already
        // "astral", otherwise it is left.
        if (VariableText(globals, "state") != "astral") {
            SetPlayerAction(level, kPlayerEnterAstral);
            globals.GetVariable("astral_mod")->SetInt(strength);
            globals.GetVariable("astral_timer")->SetInt(0);
            globals.GetVariable("is_charged")->SetBool(false);
        } else {
            SetPlayerAction(level, kPlayerLeaveAstral);
        }
    }
    // The caster may have changed its look: its place is read again.
    if (CEntity* const effect = CreateSkillEntity(level, "data/specialfx/teleport.rs", 10)) {
        effect->GetVariable("skilltype")->SetString("ASTRAL");
        effect->GetVariable("source")->SetString(name);
        effect->GetVariable("effex")->SetString("press_ver");
        // If no entity stands under the name, the effect stays where CreateSkillEntity put it.
        if (CEntity* const still = level.FindEntity(name))
            effect->SetPosition(still->GetPositionX(), still->GetPositionY(), still->GetPositionZ());
        effect->SetColor(0.6f, 1.0f, 0.6f);
        effect->SetAnimation(0);
        effect->Update(false);
        effect->PlaySound("data/soundfx/skills/teleport.wav", false, false, false);
    }
    EndCasting();
}

void ApplyReversal(CLevel& level, CEntity& effect) {
    if (CVariableTable* const home = ConditionHome(level, effect))
        home->GetVariable("state_reversal")->SetInt(Tuning("reversal_time"));
    EndCasting();
}

void ApplyFocus(CLevel& level, CEntity& effect) {
    ApplyTimedPoints(level, effect, "state_focus", "focus_time", "state_focuspoints", "focus_mult");
}

void ApplyAvoid(CLevel& level, CEntity& effect) {
    ApplyTimedPoints(level, effect, "state_avoid", "avoid_time", "state_avoidpoints", "avoid_mult");
}

void ApplyRead(CLevel&, CEntity& effect) {
    CVariableTable& globals = LevelGlobals();
    globals.GetVariable("state_read")->SetInt(Tuning("read_time"));
    // The read level is the level stored on the casting effect.
    globals.GetVariable("state_readlevel")->SetInt(VariableInt(effect, "level"));
    EndCasting();
}

void ApplySense(CLevel&, CEntity&) {
    LevelGlobals().GetVariable("state_sense")->SetInt(Tuning("sense_time"));
    EndCasting();
}
