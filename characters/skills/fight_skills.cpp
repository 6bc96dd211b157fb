/*
 * Charges a fight skill with its level and a timer onto the player's globals or the character's
 * own variables. An old aura is not removed at once; its timer is shortened. The charge-up and two
 * aura effects are then created. The drain effect sends a random stream of sparks from above the
 * drained entity toward the healer's centre, then adds a glow at the healer that fades in.
 */
#include "characters/skills/fight_skills.h"

#include "characters/effects/effect_entities.h"
#include "characters/effects/effect_objects.h"
#include "core/entities/entity.h"
#include "core/maths/int_arithmetic.h"
#include "core/maths/random.h"
#include "core/variables/variable.h"
#include "world/level/level.h"

#include <cmath>
#include <string>

namespace {

// An old aura runs out within this many ticks when a new charge comes.
constexpr int kOldAuraTicks = 10;
// The sparks and the glow share this renderer.
constexpr const char* kHealRenderer = "data/specialfx/heal.rs";

// A fraction from 0 to 1 when Random() stays within kRandomMax.
float Fraction() { return static_cast<float>(Random()) / static_cast<float>(kRandomMax); }

} // namespace

void ChargeFightSkill(CLevel& level, CEntity& caster, std::string_view skill, int skillLevel) {
    const bool player = VariableText(caster, "name") == CLevel::kPlayerKey;
    CVariableTable& owner = player ? LevelGlobals() : static_cast<CVariableTable&>(caster);
    // Only a character ignores a repeat charge; the player recharges, which restarts the timer.
    if (!player && VariableText(owner, "charged_skill") == skill)
        return;
    owner.GetVariable("charged_skill")->SetString(skill);
    owner.GetVariable("charged_level")->SetInt(skillLevel);
    CVariableTable& globals = LevelGlobals();
    // The charge lasts "time_ticloop" times "fightskill_time": 20 and 5 give 100.
    owner.GetVariable("charged_timer")
        ->SetInt(ProductToInt(VariableInt(globals, "time_ticloop"), VariableInt(globals, "fightskill_time")));
    for (const char* aura : {"charged_aura1", "charged_aura2"}) {
        const std::string key(VariableText(owner, aura));
        if (CEntity* const old = key.empty() ? nullptr : level.FindEntity(key))
            old->GetVariable("timer")->SetInt(kOldAuraTicks);
    }
    CreateEffect(level, caster, nullptr, "chargeup2", "");
    CreateEffect(level, caster, nullptr, "aura1", "");
    CreateEffect(level, caster, nullptr, "aura2", "");
}

void CreateHealEffect(CLevel& level, CEntity& healer, CEntity& drained) {
    // From 30 to 49 sparks.
    const int sparks = 30 + rnd(20);
    const float distance = std::sqrt(healer.DistanceSquared(drained.GetPositionX(), drained.GetPositionY()));
    // The base speed is a fifteenth of the distance between the two, e.g. 300 gives 20, and each
    // spark adds a random 0 to 1.
    const float baseSpeed = distance / 15.0f;
    for (int i = 0; i < sparks; ++i) {
        CEntity* const spark = CreateSkillEntity(level, kHealRenderer, 10 + rnd(8));
        // A failed creation ends the stream early, and no glow is made.
        if (!spark)
            return;
        spark->GetVariable("skilltype")->SetString("HEAL_FX");
        spark->GetVariable("fade")->SetBool(true);
        spark->GetVariable("effex")->SetString("still");
        // The scale runs from 0.25 to about 0.58.
        const float scale = Fraction() / 3.0f + 0.25f;
        spark->SetScale(scale, scale, 0.0f);
        // The draws of a spark come in this order: timer, scale, z, y, x, speed.
        const float z = drained.GetPositionZ() + static_cast<float>(rnd(2) - 1);
        const float y = drained.GetBoundY2() + 100.0f + static_cast<float>(rnd(30));
        const float x = drained.GetPositionX() + static_cast<float>(rnd(60) - 30);
        spark->SetPosition(x, y, z);
        spark->MoveTo(healer.GetPositionX(), healer.GetCenterY(), healer.GetPositionZ(),
                      baseSpeed + Fraction(), 0.0f);
    }
    CEntity* const glow = CreateSkillEntity(level, kHealRenderer, 10);
    if (!glow)
        return;
    // The glow records the drained entity as its source and the healer as its target.
    glow->GetVariable("source")->SetString(VariableText(drained, "name"));
    glow->GetVariable("target")->SetString(VariableText(healer, "name"));
    glow->GetVariable("fade")->SetBool(true);
    glow->GetVariable("effex")->SetString("still");
    glow->SetScale(4.0f, 3.0f, 0.0f);
    glow->SetAlpha(0.0f);
    glow->SetPosition(healer.GetPositionX(), healer.GetPositionY() + 1.0f, healer.GetPositionZ());
    glow->Update(false);
    glow->FadeAlpha(1.0f, 0.04f);
}
