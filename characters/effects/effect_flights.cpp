// Following and curve flights of effects. A spark's curve is a cubic per
// axis (coefficients MX0..MZ3 set by its start) flown with t from 0 to 1,
// then it circles its target twice while rising (t from 1 to 3) and rests;
// every other tick of the flight leaves a shrinking ghost behind.
#include "characters/effects/effect_entities.h"
#include "characters/effects/effect_flights.h"
#include "characters/effects/effect_objects.h"
#include "core/entities/entity.h"
#include "core/maths/geometry.h"
#include "core/variables/variable.h"
#include "world/level/level.h"

#include <cmath>
#include <string>

namespace {

// The curve parameter grows by 0.05 a tick, so the flight from 0 to 1 takes about 20 ticks and the
// circling from 1 to 3 about 40 more. A start value of -0.25 waits 5 ticks.
constexpr float kCurveStep = 0.05f;
// The circle around the target has a radius of 40. y falls by 15 for each full turn, which is 30
// by the end of the second turn.
constexpr float kCircleRadius = 40.0f;
constexpr float kCircleRise = 15.0f;
constexpr int kGhostTimer = 15;
// The fourth aura adds a lightning effect on every tick whose "time_tic" is a multiple of 9.
constexpr int kLightningEvery = 9;

// An aura lives while the charge of its source does: the player's flag, or
// a character's charged skill.
bool SourceIsCharged(CLevel& level, CEntity& effect) {
    const std::string_view source = VariableText(effect, "source");
    if (source == CLevel::kPlayerKey)
        return VariableIsTrue(LevelGlobals(), "is_charged");
    CEntity* const owner = level.FindEntity(source);
    return owner && !VariableText(*owner, "charged_skill").empty();
}

// Frames of the second aura on which it stands in front of its owner.
bool InFrontOnFrame(int frame) {
    // From frame 61 on, the aura always stands in front.
    return (frame >= 0 && frame <= 4) || (frame >= 13 && frame <= 21) || (frame >= 29 && frame <= 37) ||
           (frame >= 45 && frame <= 52) || frame >= 61;
}

// Coefficient 0 is the cube term and coefficient 3 the constant. At u = 0 the axis gives
// coefficient 3, and at u = 1 it gives the sum of all four.
float Cubic(CEntity& effect, const char* axis, float u) {
    const std::string name(axis);
    return VariableFloat(effect, name + "0") * u * u * u + VariableFloat(effect, name + "1") * u * u +
           VariableFloat(effect, name + "2") * u + VariableFloat(effect, name + "3");
}

void LeaveGhost(CLevel& level, CEntity& effect, float x, float y, float z) {
    const std::string renderer = effect.GetRendererName();
    const float red = effect.GetRed(), green = effect.GetGreen(), blue = effect.GetBlue();
    // A ghost starts 0.4 less opaque than the spark, so a fully opaque spark leaves ghosts at 0.6.
    const float alpha = effect.GetAlpha() - 0.4f;
    CEntity* const ghost = CreateSkillEntity(level, renderer, kGhostTimer);
    if (!ghost)
        return;
    ghost->SetPosition(x, y, z);
    ghost->SetColor(red, green, blue);
    ghost->SetAlpha(alpha);
    // Marked "trails", so the effect update treats the ghost as a trail rather than a flight.
    ghost->GetVariable("effex")->SetString("trails");
}

} // namespace

void FollowTarget(CEntity& effect, CEntity& target, float& x, float& y) {
    const float tx = target.GetPositionX(), ty = target.GetPositionY();
    // r2 is the squared distance from the target to its own destination.
    const float r2 = target.DistanceSquared(target.GetTargetX(), target.GetTargetY());
    const float speed = target.GetPlanarSpeed();
    // If this tick's step would pass the destination, the effect goes straight to it. With a speed
    // of 5 and a destination 3 away, 25 > 9, so it lands on the destination; otherwise it takes
    // one step along the target's heading from the degree tables.
    if (speed * speed > r2) {
        x = target.GetTargetX();
        y = target.GetTargetY();
    } else {
        const int a = DegreeIndexOfRadians(std::atan2(target.GetTargetY() - ty, target.GetTargetX() - tx));
        x = tx + speed * g_cosTable[a];
        y = ty + speed * g_sinTable[a];
    }
    effect.SetPosition(x, y - 1.0f, target.GetPositionZ());
}

void StepAura(CLevel& level, CEntity& effect, CEntity& target, const std::string& effex, float x, float y,
              int& t) {
    if (effex != "aura1" && effex != "aura2" && effex != "aura3" && effex != "aura4")
        return;
    // Zeroing the next timer ends the aura as soon as its source's charge is over.
    if (!SourceIsCharged(level, effect))
        t = 0;
    if (effex == "aura1") {
        const float alpha = effect.GetAlpha();
        // The first aura pulses between about 0.1 and 0.3 opacity at 0.01 a tick. Between those
        // bounds it keeps the fade already running.
        if (alpha <= 0.1f)
            effect.FadeAlpha(0.3f, 0.01f);
        else if (alpha >= 0.3f)
            effect.FadeAlpha(0.1f, 0.01f);
    } else if (effex == "aura2") {
        if (InFrontOnFrame(effect.GetFrame()))
            effect.SetPosition(x, y + 2.0f, target.GetPositionZ());
    } else if (effex == "aura4") {
        // Nothing is made while the level's "wait" is non-zero.
        if (VariableInt(LevelGlobals(), "time_tic") % kLightningEvery == 0 && VariableInt(level, "wait") == 0)
            CreateEffect(level, effect, nullptr, "lightning", "");
    }
}

void FlyCurve(CLevel& level, CEntity& effect, int t) {
    CVariable* const parameter = effect.GetVariable("t");
    const float u = parameter->GetFloat();
    // A negative parameter is a delay: the spark does not move, and the parameter only counts up.
    if (u < 0.0f) {
        parameter->SetFloat(u + kCurveStep);
        return;
    }
    if (u <= 1.0f) {
        // During the flight the spark fades in toward full opacity at 0.3 a tick.
        effect.FadeAlpha(1.0f, 0.3f);
        const float x = Cubic(effect, "MX", u), y = Cubic(effect, "MY", u), z = Cubic(effect, "MZ", u);
        effect.SetPosition(x, y, z);
        if (t % 2 == 0)
            LeaveGhost(level, effect, x, y, z);
        parameter->SetFloat(u + kCurveStep);
        return;
    }
    // Past 3 the spark rests. Its parameter no longer changes, so it never moves again.
    if (u > 3.0f)
        return;
    // The turned angle is the degrees covered so far. u = 1.5 gives 180 and u = 3 gives 720, two
    // full turns; "IsLeft" turns the other way round.
    const float turned = (u - 1.0f) * 360.0f;
    const float angle = static_cast<float>(VariableInt(effect, "Angle"));
    const int a = DegreeIndex(VariableIsTrue(effect, "IsLeft") ? angle - turned : angle + turned);
    const float x = VariableFloat(effect, "TargetX") + kCircleRadius * g_cosTable[a];
    const float y =
        VariableFloat(effect, "TargetY") + kCircleRadius * g_sinTable[a] - kCircleRise * (u - 1.0f);
    const float z = VariableFloat(effect, "TargetZ");
    if (t % 2 == 0)
        LeaveGhost(level, effect, x, y, z);
    effect.SetPosition(x, y, z);
    parameter->SetFloat(u + kCurveStep);
}
