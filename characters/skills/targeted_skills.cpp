// The starts: the targeting sparks' curves and the heal's cloud.
#include "characters/skills/targeted_skills.h"

#include "characters/effects/effect_entities.h"
#include "characters/skills/movement_skills.h"
#include "core/entities/entity.h"
#include "core/maths/geometry.h"
#include "core/maths/random.h"
#include "core/variables/variable.h"
#include "world/level/level.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace {

// Ticks the world is held still after each cast here, heal included.
constexpr int kTargetingWait = 60;
constexpr int kMaxSparks = 4;
// The fourth spark is set up again for each level above four; a level far
// beyond the four that levels stop at (saved numbers only) stops there.
constexpr int kMostSparkSetUps = 256;
// Lifetime in ticks of each new spark; the first lives longest, 70 against the fourth's 58.
constexpr std::array<int, kMaxSparks> kSparkTimers = {70, 65, 60, 58};
// Later sparks start their flight later.
constexpr std::array<float, kMaxSparks> kSparkDelays = {0.0f, -0.25f, -0.5f, -0.6f};
// Sparks end 40 units past the target, along the line from caster to target.
constexpr float kCircleRadius = 40.0f;
constexpr const char* kHealRenderer = "data/specialfx/heal.rs";

struct Point {
    float x, y, z;
};

// The point at that distance along the angle, in the units of the sine and cosine tables; z is
// kept.
Point Offset(const Point& from, float distance, int degrees) {
    const int a = WrapDegree(degrees);
    return {from.x + distance * g_cosTable[a], from.y + distance * g_sinTable[a], from.z};
}

// Power form of the cubic from p0 through p1, p2 to p3.
void SetCubic(CEntity& spark, const char* axis, float p0, float p1, float p2, float p3) {
    const std::string name(axis);
    // The coefficients read as c0 t^3 + c1 t^2 + c2 t + c3, the Bezier expanded: t = 0 gives p0,
    // and at t = 1 the four sum to p3.
    spark.GetVariable(name + "0")->SetFloat(-p0 + 3.0f * p1 - 3.0f * p2 + p3);
    spark.GetVariable(name + "1")->SetFloat(3.0f * p0 - 6.0f * p1 + 3.0f * p2);
    spark.GetVariable(name + "2")->SetFloat(-3.0f * p0 + 3.0f * p1);
    spark.GetVariable(name + "3")->SetFloat(p0);
}

void AimSpark(CEntity& spark, int i, bool side, const Point& s, const Point& t) {
    spark.GetVariable("TargetX")->SetFloat(t.x);
    spark.GetVariable("TargetY")->SetFloat(t.y);
    spark.GetVariable("TargetZ")->SetFloat(t.z);
    // Only the ground-plane distance counts. With d = 200 and a draw of 10, r = 60 and reach = r
    // times root two, about 84.9.
    const float d = std::sqrt((t.x - s.x) * (t.x - s.x) + (t.y - s.y) * (t.y - s.y));
    const float r = d / 4.0f + static_cast<float>(rnd(25));
    const float reach = std::sqrt(r * r + r * r);
    const int a = DegreeIndexOfRadians(std::atan2(t.y - s.y, t.x - s.x));
    // a points from caster to target, so e lies beyond the target.
    const Point e = Offset(t, kCircleRadius, a);
    Point p1{}, p2{};
    // The first two sparks swing wider, their second control point twice as far out and at 110
    // rather than 90; side mirrors the curve.
    if (i < 2) {
        p1 = Offset(s, reach, side ? a - 64 : a + 64);
        p2 = Offset(e, 2.0f * reach, side ? a + 110 : a - 110);
    } else {
        p1 = Offset(s, reach, side ? a + 45 : a - 45);
        p2 = Offset(e, reach, side ? a + 90 : a - 90);
    }
    p2.z = e.z;
    SetCubic(spark, "MX", s.x, p1.x, p2.x, e.x);
    SetCubic(spark, "MY", s.y, p1.y, p2.y, e.y);
    SetCubic(spark, "MZ", s.z, p1.z, p2.z, e.z);
    // Only the first four set-ups set a start delay; re-aiming the fourth spark keeps the delay it
    // already has.
    if (i < kMaxSparks)
        spark.GetVariable("t")->SetFloat(kSparkDelays[i]);
    spark.GetVariable("Angle")->SetInt(a);
    spark.GetVariable("IsLeft")->SetBool(side);
    spark.GetVariable("effex")->SetString("bezier");
    spark.GetVariable("fade")->SetBool(true);
    // The spark starts transparent at the caster, the curve's first point.
    spark.SetAlpha(0.0f);
    spark.SetPosition(s.x, s.y, s.z);
    GetChakraColor(spark, "");
}

// A Random draw scaled by kRandomMax to a fraction.
float Fraction() { return static_cast<float>(Random()) / static_cast<float>(kRandomMax); }

} // namespace

void StartTargetSkill(CLevel& level, CEntity& caster, CEntity& target, std::string_view skill,
                      int skillLevel) {
    if (skill == "CURSE" || skill == "SLOW" || skill == "SPOOK" || skill == "CHARM" || skill == "POSSESS" ||
        skill == "SLEEP")
        CreateTargetingEffect(level, caster, target, skill, skillLevel);
    else if (skill == "HEAL")
        StartHeal(level, caster, target, skillLevel);
    else if (skill == "RUSH")
        StartRushAttack(level, caster, target, skillLevel);
}

void CreateTargetingEffect(CLevel& level, CEntity& caster, CEntity& target, std::string_view skill,
                           int skillLevel) {
    const Point s{caster.GetPositionX(), caster.GetPositionY(), caster.GetPositionZ()};
    const Point t{target.GetPositionX(), target.GetPositionY(), target.GetPositionZ()};
    const std::string casterKey(VariableText(caster, "name")), targetKey(VariableText(target, "name"));
    // side is flipped before each set-up, so successive sparks curve to alternate sides from a
    // random start.
    bool side = rnd(2) == 0;
    CEntity* spark = nullptr;
    // Set-ups past four re-aim the fourth spark; a failed creation leaves spark null, which also
    // skips every later re-aim until a new spark is made.
    const int setUps = std::min(skillLevel, kMostSparkSetUps);
    for (int i = 0; i < setUps; ++i) {
        // From the fifth on, the fourth spark is set up again.
        if (i < kMaxSparks) {
            const char* renderer = rnd(2) == 0 ? "data/specialfx/target1.rs" : "data/specialfx/target2.rs";
            spark = CreateSkillEntity(level, renderer, kSparkTimers[i]);
        }
        if (!spark)
            continue;
        side = !side;
        // The charge sound plays once, from the first spark only.
        if (i == 0)
            spark->PlaySound("data/soundfx/skills/targetted_charge1.wav", false, false, false);
        // Only the last set-up's spark carries skilltype, so only it applies the skill: the second
        // spark at level 2, the fourth at any level from 4 up.
        if (i == setUps - 1)
            spark->GetVariable("skilltype")->SetString(skill);
        spark->GetVariable("level")->SetInt(skillLevel);
        spark->GetVariable("source")->SetString(casterKey);
        spark->GetVariable("target")->SetString(targetKey);
        AimSpark(*spark, i, side, s, t);
    }
    level.HoldStill(kTargetingWait);
}

void StartHeal(CLevel& level, CEntity& caster, CEntity& target, int skillLevel) {
    const float tx = target.GetPositionX(), ty = target.GetPositionY(), tz = target.GetPositionZ();
    const float bottom = target.GetBoundY1();
    // The sparkle count is rnd(30) + 30, each sparkle living rnd(10) + 50 ticks.
    const int sparkles = rnd(30) + 30;
    for (int i = 0; i < sparkles; ++i) {
        CEntity* const sparkle = CreateSkillEntity(level, kHealRenderer, rnd(10) + 50);
        // A failed creation stops the sparkles, but the glow is still tried.
        if (!sparkle)
            break;
        sparkle->GetVariable("skilltype")->SetString("HEAL_FX");
        sparkle->GetVariable("fade")->SetBool(true);
        sparkle->GetVariable("effex")->SetString("still");
        // A fraction from 0 to 1 gives scales from 0.25 to about 0.58.
        const float scale = Fraction() / 3.0f + 0.25f;
        sparkle->SetScale(scale, scale, 0.0f);
        // The draws of a sparkle come in this order: timer, scale, z, y, x, speed.
        const float z = tz + static_cast<float>(rnd(2) - 1);
        // Sparkles start 100 plus a draw above the target's bottom bound, and x lands within a
        // draw of 30 either side of the target.
        const float y = bottom + static_cast<float>(rnd(30) + 100);
        const float x = tx + static_cast<float>(rnd(60) - 30);
        sparkle->SetPosition(x, y, z);
        // Each falls to the bottom bound at a speed of 0.8 plus a random fraction.
        sparkle->MoveTo(x, bottom, z, Fraction() + 0.8f, 0.0f);
    }
    // The glow carries source, target, level and skilltype HEAL, the values ApplyHeal reads when
    // its 60 ticks run out.
    CEntity* const glow = CreateSkillEntity(level, kHealRenderer, 60);
    if (glow) {
        glow->GetVariable("source")->SetString(VariableText(caster, "name"));
        glow->GetVariable("target")->SetString(VariableText(target, "name"));
        glow->GetVariable("skilltype")->SetString("HEAL");
        glow->GetVariable("fade")->SetBool(true);
        glow->GetVariable("effex")->SetString("still");
        glow->GetVariable("level")->SetInt(skillLevel);
        glow->SetScale(4.0f, 3.0f, 0.0f);
        // The glow is set transparent, then faded toward full alpha by 0.04.
        glow->SetAlpha(0.0f);
        glow->SetPosition(tx, ty + 1.0f, tz);
        glow->Update(false);
        glow->FadeAlpha(1.0f, 0.04f);
    }
    // The heal sound plays on the target even when no glow was made.
    target.PlaySound("data/soundfx/skills/heal.wav", false, false, false);
    level.HoldStill(kTargetingWait);
}
