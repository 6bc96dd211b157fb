// Behaviours are compared in table order; one that needs the target and
// finds none is skipped, and only the countdown runs. Whatever a behaviour
// or the skill's apply does (an arrow's hit may run a death script, a
// projection renames effects into characters), the effect is looked up
// again by its key before it is touched.
#include "characters/effects/effect_update.h"

#include "characters/effects/effect_flights.h"
#include "characters/skills/skill_catalogue.h"
#include "core/entities/entity.h"
#include "core/maths/geometry.h"
#include "core/maths/int_arithmetic.h"
#include "core/variables/variable.h"
#include "runtime/screens/fader_process.h"
#include "world/level/level.h"
#include "world/level/level_processes.h"

#include <string>

namespace {

constexpr int kFadeTicks = 10;
constexpr float kShakeStep = 10.0f;

void RotateAbove(CEntity& effect, CEntity& target, int t) {
    // A negative t (made with timer 0) wraps into the table.
    const int a = WrapDegree(static_cast<int>((15LL * t) % 360));
    effect.SetPosition(target.GetPositionX() + 20.0f * g_cosTable[a],
                       target.GetBoundY2() - 12.0f * g_sinTable[a], target.GetPositionZ() - 1.0f);
}

void Shake(CLevel& level, int t) {
    if (t % 2 != 0)
        return;
    const float step = (t / 2) % 2 == 0 ? kShakeStep : -kShakeStep;
    level.SetPosition(level.GetPositionX() + step, level.GetPositionY(), level.GetPositionZ());
}

void Flash(int t) {
    CFaderProcess* const fader = FindFader("uifader");
    if (!fader)
        return;
    fader->SetColour(1.0f, 1.0f, 1.0f);
    if (t < 3)
        fader->StartFade(1.0f, 0.3f);
    else
        fader->StartFade(0.5f, 0.3f);
}

// True when the effect was removed by its behaviour (an arrow's hit).
bool Behave(CLevel& level, CEntity& effect, const std::string& key, const std::string& effex, int& t) {
    CEntity* const target = level.FindEntity(VariableText(effect, "target"_hot));
    if (effex == "toentity" && target) {
        effect.MoveTo(target->GetPositionX(), target->GetPositionY() + 55.0f, target->GetPositionZ(), 2.0f,
                      1.0f);
    } else if (effex == "rotateabove" && target) {
        RotateAbove(effect, *target, t);
    } else if (effex == "arrow") {
        return FlyArrow(level, effect, key);
    } else if ((effex == "follow" || effex.starts_with("aura")) && target) {
        float x = 0, y = 0;
        FollowTarget(effect, *target, x, y);
        StepAura(level, effect, *target, effex, x, y, t);
    } else if (effex == "press_ver") {
        effect.SetScale(effect.GetScaleX() * 0.7f, effect.GetScaleY() + 0.1f, 1.0f);
    } else if (effex == "press_hor") {
        effect.SetScale(effect.GetScaleX() + 0.1f, effect.GetScaleY() * 0.7f, 1.0f);
    } else if (effex == "shake") {
        Shake(level, t);
    } else if (effex == "flash") {
        Flash(t);
    } else if (effex == "trails") {
        effect.ScaleTo(0.1f, 0.1f, 1.0f, 0.1f, 0.1f, 0.1f);
    } else if (effex == "bezier") {
        FlyCurve(level, effect, t);
    }
    return false;
}

} // namespace

void UpdateEffects(CLevel& level, CEntity& effect) {
    const std::string key(VariableText(effect, "name"_hot));
    const std::string effex(VariableText(effect, "effex"_hot));
    // A saved timer at the int range's lowest end has run out all the same.
    int t = DifferenceToInt(VariableInt(effect, "timer"_hot), 1);
    if (Behave(level, effect, key, effex, t))
        return;
    CEntity* const still = level.FindEntity(key);
    if (!still)
        return;
    if (t < kFadeTicks && VariableIsTrue(*still, "fade"_hot))
        still->FadeAlpha(static_cast<float>(t) / static_cast<float>(kFadeTicks), 0.1f);
    still->GetVariable("timer"_hot)->SetInt(t);
    if (t > 0)
        return;
    ApplySkill(level, *still);
    // The apply may have given it a new life, renamed it or removed it.
    if (CEntity* const after = level.FindEntity(key); after && VariableInt(*after, "timer"_hot) <= 0)
        level.RemoveEntity(key);
}
