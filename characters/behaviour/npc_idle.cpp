// Standing about: idle animations and turns.
#include "characters/behaviour/npc_animation.h"
#include "characters/behaviour/npc_behaviours.h"
#include "core/entities/entity.h"
#include "core/maths/random.h"
#include "core/variables/variable.h"
#include "player/player_turns.h"
#include "world/level/level.h"

namespace {

// These defaults are used when "idle_lag", "idle_length" or "rotate_lag" is 0.
constexpr int kDefaultIdleLag = 150;
constexpr int kDefaultIdleLength = 180;
constexpr int kDefaultRotateLag = 150;
// A phase may change on a tick when rnd(200) is at most 2.
constexpr int kChanceRange = 200;
constexpr int kChanceHits = 2;
// Turns go to one of the eight directions (index 8 is a full turn).
constexpr int kDirections = 9;

bool ChanceComes() { return rnd(kChanceRange) <= kChanceHits; }

// A stored 0 counts as unset, so a lag of 0 cannot be chosen; negative values are kept.
int ValueOr(CEntity& npc, const CHotName& name, int fallback) {
    const int value = VariableInt(npc, name);
    return value != 0 ? value : fallback;
}

// Counts on past zero; only a phase change resets the counter.
void CountDown(CEntity& npc, const CHotName& name) { npc.GetVariable(name)->SubInt(1); }

// True when an idle start was attempted, even if a busy animation kept SetNpcAnimation from
// switching. There is no start while already idling or while the lag is still positive.
bool TryIdleStart(CLevel& level, CEntity& npc) {
    if (npc.GetAnimation() == npc_anim::kIdle || !ChanceComes() || VariableInt(npc, "idle_lag_time"_hot) > 0)
        return false;
    SetNpcAnimation(level, npc, npc_anim::kIdleStart);
    npc.GetVariable("idle_lag_time"_hot)->SetInt(ValueOr(npc, "idle_lag"_hot, kDefaultIdleLag));
    return true;
}

void Rotate(CEntity& npc, bool onlyStanding) {
    if ((!onlyStanding || npc.GetAnimation() == npc_anim::kStand) && ChanceComes() &&
        VariableInt(npc, "rotate_lag_time"_hot) <= 0) {
        TurnTo(npc, static_cast<float>(rnd(kDirections)) * kPi / 4.0f);
        npc.GetVariable("rotate_lag_time"_hot)->SetInt(ValueOr(npc, "rotate_lag"_hot, kDefaultRotateLag));
    }
    // The rotate lag runs down on every tick, whether or not a turn came.
    CountDown(npc, "rotate_lag_time"_hot);
}

} // namespace

void NpcIdle(CLevel& level, CEntity& npc) {
    TryIdleStart(level, npc);
    CountDown(npc, "idle_lag_time"_hot);
}

// Returns from idling once the idle length has run out. A tick that started an idle does not also
// end one.
void NpcIdleBack(CLevel& level, CEntity& npc) {
    if (!TryIdleStart(level, npc) && npc.GetAnimation() != npc_anim::kStand && ChanceComes() &&
        VariableInt(npc, "idle_length_time"_hot) <= 0) {
        SetNpcAnimation(level, npc, npc_anim::kIdleBack);
        npc.GetVariable("idle_length_time"_hot)->SetInt(ValueOr(npc, "idle_length"_hot, kDefaultIdleLength));
    }
    // The lag runs only while standing and the length only while idling, so neither runs out
    // during other animations.
    const int animation = npc.GetAnimation();
    if (animation == npc_anim::kStand)
        CountDown(npc, "idle_lag_time"_hot);
    else if (animation == npc_anim::kIdle)
        CountDown(npc, "idle_length_time"_hot);
}

void NpcRotate(CLevel&, CEntity& npc) { Rotate(npc, false); }

void NpcRotateOnStill(CLevel&, CEntity& npc) { Rotate(npc, true); }
