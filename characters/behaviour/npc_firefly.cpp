// The firefly: flights along cubic curves to random points of its area,
// each leaving opposite to where the last one arrived.
#include "characters/behaviour/npc_behaviours.h"
#include "core/entities/entity.h"
#include "core/maths/geometry.h"
#include "core/maths/int_arithmetic.h"
#include "core/maths/random.h"
#include "core/variables/numbers.h"
#include "core/variables/variable.h"
#include "world/level/level.h"

#include <cmath>
#include <numbers>

namespace {

// The target is moved from the firefly by rnd(400) less 200 on each axis, so it can fall on either
// side; it is then kept inside the bounds.
constexpr int kTargetRange = 400;
// Added to a quarter of the flight's length to give the control point spread.
constexpr int kCurveSpread = 25;
constexpr int kStartDelayRange = 20;
// Start delay: t begins at minus rnd(20) thousandths and counts up by kDelayStep each tick until
// it reaches 0.
constexpr float kStartDelayUnit = 0.001f;
constexpr float kDelayStep = 0.005f;
// Each flight tick advances t by 0.002 plus rnd(8) thousandths, so the number of ticks a flight
// from 0 to 1 takes varies.
constexpr float kFlightStep = 0.002f;
constexpr int kFlightStepRange = 8;
constexpr float kFlightStepUnit = 0.001f;

struct Point {
    float x, y;
};

// The cubic Bezier through P0, P1, P2, P3 as the coefficients of t³, t², t and 1.
void WriteCurve(CEntity& npc, const char* axis, float p0, float p1, float p2, float p3) {
    // The coefficients are kept as entity variables, so the curve survives between ticks. Points
    // 0, 0, 0, 1 give 1, 0, 0, 0, which is the curve t³: 0 at t = 0 and 1 at t = 1.
    const std::string prefix = std::string("M") + axis;
    npc.GetVariable(prefix + "0")->SetFloat(-p0 + 3.0f * p1 - 3.0f * p2 + p3);
    npc.GetVariable(prefix + "1")->SetFloat(3.0f * p0 - 6.0f * p1 + 3.0f * p2);
    npc.GetVariable(prefix + "2")->SetFloat(3.0f * p1 - 3.0f * p0);
    npc.GetVariable(prefix + "3")->SetFloat(p0);
}

// Reads the coefficients PlanFlight wrote. At t = 0 it gives P0, and at t = 1 the sum of all four,
// which is P3.
float Curve(CEntity& npc, const char* axis, float t) {
    const std::string prefix = std::string("M") + axis;
    return VariableFloat(npc, prefix + "0") * t * t * t + VariableFloat(npc, prefix + "1") * t * t +
           VariableFloat(npc, prefix + "2") * t + VariableFloat(npc, prefix + "3");
}

void PlanFlight(CLevel& level, CEntity& npc) {
    const float x = npc.GetPositionX(), y = npc.GetPositionY(), z = npc.GetPositionZ();
    float tx = x + static_cast<float>(rnd(kTargetRange) - kTargetRange / 2);
    float ty = y + static_cast<float>(rnd(kTargetRange) - kTargetRange / 2);
    const float x1 = VariableFloat(npc, "firefly_boundx1"_hot);
    float x2 = VariableFloat(npc, "firefly_boundx2"_hot);
    // An unset bound falls back to the level's bounds for x2 and y2 only; x1 and y1 have no
    // fallback.
    if (x2 == 0.0f)
        x2 = VariableFloat(level, "boundx2"_hot);
    const float y1 = VariableFloat(npc, "firefly_boundy1"_hot);
    float y2 = VariableFloat(npc, "firefly_boundy2"_hot);
    if (y2 == 0.0f)
        y2 = VariableFloat(level, "boundy1"_hot);
    // y runs downward into negative values: y1 is the top, y2 the bottom.
    if (tx < x1)
        tx = x1;
    else if (tx > x2)
        tx = x2;
    if (ty > y1)
        ty = y1;
    else if (ty < y2)
        ty = y2;
    // A flight of 200 units with a spread roll of 0 gives a span of 50 and a reach of 2·√2·50,
    // about 141 units. That is each control point's distance from its end of the curve.
    const float span =
        std::sqrt((tx - x) * (tx - x) + (ty - y) * (ty - y)) / 4.0f + static_cast<float>(rnd(kCurveSpread));
    const float reach = 2.0f * std::sqrt(span * span + span * span);
    // The degrees are truncated and negatives are moved up by 360, so "Angle" lies from 0 to 359.
    int angle = TruncateToInt(std::atan2(ty - y, tx - x) * 180.0f / std::numbers::pi_v<float>);
    if (angle < 0)
        angle += 360;
    npc.GetVariable("Angle"_hot)->SetInt(angle);
    // The curve leaves opposite to the last arrival direction: a last arrival of 30 degrees gives
    // 210. The addition is done in 64 bits, so a large stored value cannot overflow.
    const int leave = WrapDegree(static_cast<int>((VariableInt(npc, "FireflyLastAngle"_hot) + 180LL) % 360));
    const Point p1{x + reach * g_cosTable[leave], y + reach * g_sinTable[leave]};
    const int arrive = rnd(360);
    // The arrival direction is random and is remembered for the next flight's departure.
    const Point p2{tx + reach * g_cosTable[arrive], ty + reach * g_sinTable[arrive]};
    npc.GetVariable("FireflyLastAngle"_hot)->SetInt(arrive);
    WriteCurve(npc, "X", x, p1.x, p2.x, tx);
    WriteCurve(npc, "Y", y, p1.y, p2.y, ty);
    // All four Z points equal the current height, so the flight keeps its z.
    WriteCurve(npc, "Z", z, z, z, z);
    npc.GetVariable("t"_hot)->SetFloat(-static_cast<float>(rnd(kStartDelayRange)) * kStartDelayUnit);
    npc.GetVariable("is_firefly"_hot)->SetBool(true);
}

} // namespace

// t doubles as the phase. At 0 a flight is planned, a negative t waits, 0 to 1 flies, and above 1
// resets to 0 so the next tick plans again.
void NpcFirefly(CLevel& level, CEntity& npc) {
    if (VariableFloat(npc, "t"_hot) == 0.0f)
        PlanFlight(level, npc);
    const float t = VariableFloat(npc, "t"_hot);
    if (t >= 0.0f && t <= 1.0f) {
        npc.SetPosition(Curve(npc, "X", t), Curve(npc, "Y", t), Curve(npc, "Z", t));
        npc.GetVariable("t"_hot)->SetFloat(t + kFlightStep +
                                           static_cast<float>(rnd(kFlightStepRange)) * kFlightStepUnit);
    } else if (t < 0.0f) {
        // A delay of -0.019 reaches 0.001 after four ticks and flies from then on.
        npc.GetVariable("t"_hot)->SetFloat(t + kDelayStep);
    } else {
        npc.GetVariable("t"_hot)->SetFloat(0.0f);
    }
}
