// Behaviours that walk: the walker's circuit, following, wandering and
// fleeing.
#include "characters/behaviour/npc_animation.h"
#include "characters/behaviour/npc_behaviours.h"
#include "characters/behaviour/npc_movement.h"
#include "characters/fighting/target_choice.h"
#include "core/entities/entity.h"
#include "core/maths/random.h"
#include "core/variables/variable.h"
#include "world/level/level.h"

#include <cmath>
#include <string>

namespace {

// Walk lag and length of 0 count as unset and become 150 through ValueOr.
constexpr int kDefaultWalkLag = 150;
constexpr int kDefaultWalkLength = 150;
// A walk lag of -1 walks without pauses.
constexpr int kWalkWithoutPauses = -1;
constexpr int kChanceRange = 200;
constexpr int kChanceHits = 2;
constexpr float kDefaultFollowAllowance = 100.0f;
// A follower of a point without a renderer walks right onto it.
constexpr float kPointReachSquared = 625.0f;
constexpr int kRandomLagBase = 60;
constexpr int kRandomLagRange = 120;
// Each axis moves by rnd(400) - 200; from (500, 300), draws of 350 and 0 aim at (650, 100).
constexpr int kRandomStepRange = 400;
// A fleer reacts inside the sight distance less the slack and backs off to the full distance: with
// 350 it flees when closer than 300.
constexpr float kDefaultFleeDistance = 350.0f;
constexpr float kFleeSlack = 50.0f;

// A state change comes only when rnd(200) draws 2 or less, so walks and pauses end at random times
// after their timers run out.
bool ChanceComes() { return rnd(kChanceRange) <= kChanceHits; }

// Zero falls back, so a variable cannot ask for 0; negative values pass through, which is how -1
// asks for walking without pauses.
int ValueOr(CEntity& npc, const CHotName& name, int fallback) {
    const int value = VariableInt(npc, name);
    return value != 0 ? value : fallback;
}

void StopHere(CEntity& npc) { npc.SetPosition(npc.GetPositionX(), npc.GetPositionY(), npc.GetPositionZ()); }

void NextRandomLag(CEntity& npc) {
    npc.GetVariable("random_lag_time"_hot)->SetInt(kRandomLagBase + rnd(kRandomLagRange));
}

// "disabled" sets "is_disabled", which UpdateNpc turns into hiding on the next tick; any other
// word replaces the behaviour. The next behaviour is left set, while the talk cutscene is cleared
// once moved over.
void ArriveAfterFollowing(CEntity& npc) {
    const std::string next(VariableText(npc, "follow_next_behavior"_hot));
    if (next == "disabled")
        npc.GetVariable("is_disabled"_hot)->SetBool(true);
    else if (!next.empty())
        npc.GetVariable("behavior"_hot)->SetString(next);
    const std::string cutscene(VariableText(npc, "follow_next_talkcutscene"_hot));
    if (!cutscene.empty()) {
        npc.GetVariable("talk_cutscene"_hot)->SetString(cutscene);
        npc.GetVariable("follow_next_talkcutscene"_hot)->Clear();
    }
}

} // namespace

// Switches between walking, which counts down "walk_length_time", and pausing, which counts down
// "walk_lag_time". Each phase sets the other's timer when it begins, so one timer stays fixed
// while the other runs; a spent timer keeps falling below zero until ChanceComes lets the change
// happen.
void NpcWalker(CLevel& level, CEntity& npc) {
    const int lag = ValueOr(npc, "walk_lag"_hot, kDefaultWalkLag);
    const int length = ValueOr(npc, "walk_length"_hot, kDefaultWalkLength);
    CEntity* const cutscene = level.FindEntity("cutscene"_hot);
    // Once the cutscene is gone the walker takes up its circuit again.
    if (VariableIsTrue(npc, "isincutscene"_hot) && !cutscene)
        npc.GetVariable("isincutscene"_hot)->SetBool(false);
    if (!VariableIsTrue(npc, "isincutscene"_hot)) {
        if (VariableIsTrue(npc, "stop_walk"_hot)) {
            npc.GetVariable("walk_length_time"_hot)->SetInt(length);
            npc.GetVariable("is_walking"_hot)->SetBool(false);
            npc.GetVariable("stop_walk"_hot)->SetBool(false);
        } else if (lag == kWalkWithoutPauses) {
            npc.GetVariable("is_walking"_hot)->SetBool(true);
        } else if (VariableInt(npc, "walk_length_time"_hot) <= 0 && ChanceComes()) {
            npc.GetVariable("walk_length_time"_hot)->SetInt(length);
            npc.GetVariable("is_walking"_hot)->SetBool(false);
        } else if (VariableInt(npc, "walk_lag_time"_hot) <= 0 && ChanceComes()) {
            npc.GetVariable("walk_lag_time"_hot)->SetInt(lag);
            npc.GetVariable("is_walking"_hot)->SetBool(true);
        }
        const bool walking = VariableIsTrue(npc, "is_walking"_hot);
        npc.GetVariable(walking ? "walk_length_time" : "walk_lag_time")->SubInt(1);
        // Only the exact word "walker" pauses standing; other walker behaviours pause idle.
        const int pause = VariableText(npc, "behavior"_hot) == "walker" ? npc_anim::kStand : npc_anim::kIdle;
        NpcWalkPoints(level, npc, walking, pause);
    }
    // The walker the cutscene's camera follows stands until the cutscene ends.
    if (cutscene && VariableText(*cutscene, "camerafocus"_hot) == VariableText(npc, "name"_hot)) {
        SetNpcAnimation(level, npc, npc_anim::kStand);
        npc.MoveTo(npc.GetPositionX(), npc.GetPositionY(), npc.GetPositionZ(),
                   VariableFloat(npc, "speed"_hot), 0.0f);
        // It is marked walking with a fresh lag, so it walks on when the cutscene ends;
        // "isincutscene" keeps it off the circuit meanwhile.
        npc.GetVariable("walk_lag_time"_hot)->SetInt(lag);
        npc.GetVariable("is_walking"_hot)->SetBool(true);
        npc.GetVariable("isincutscene"_hot)->SetBool(true);
    }
}

void NpcFollow(CLevel& level, CEntity& npc) {
    const std::string followed(VariableText(npc, "follow_entity"_hot));
    CEntity* const leader = followed.empty() ? nullptr : level.FindEntity(followed);
    if (!leader)
        return;
    // The player's astral state is the level's global state; another leader's is its own
    // "state_astral" counter.
    const bool astral = followed == CLevel::kPlayerKey ? VariableText(LevelGlobals(), "state"_hot) == "astral"
                                                       : VariableInt(*leader, "state_astral"_hot) > 0;
    if (astral)
        return;
    float allowance = VariableFloat(npc, "follow_allowance"_hot);
    if (allowance == 0.0f)
        allowance = kDefaultFollowAllowance;
    const float fx = leader->GetPositionX(), fy = leader->GetPositionY();
    const float distance = npc.DistanceSquared(fx, fy);
    // A leader without a renderer is a point that is walked right onto, then arrival takes over.
    if (!leader->GetRenderer()) {
        if (distance > kPointReachSquared)
            MoveNpcTo(level, npc, fx, fy, 0.0f, false, false);
        else
            ArriveAfterFollowing(npc);
        return;
    }
    if (distance > allowance * allowance) {
        MoveNpcTo(level, npc, fx, fy, allowance, false, false);
        return;
    }
    const bool nextBehaviour = !VariableText(npc, "follow_next_behavior"_hot).empty();
    const bool nextCutscene = !VariableText(npc, "follow_next_talkcutscene"_hot).empty();
    // Within the allowance it stands unless only a talk cutscene waits; arrival runs when either a
    // next behaviour or a next cutscene is set, and with neither it only stands.
    if (nextBehaviour || !nextCutscene)
        WalkNpc(level, npc, npc.GetPositionX(), npc.GetPositionY(), kOwnSpeed);
    if (nextBehaviour || nextCutscene)
        ArriveAfterFollowing(npc);
}

void NpcRandomWalk(CLevel& level, CEntity& npc) {
    const float x = npc.GetPositionX(), y = npc.GetPositionY();
    // The same stuck test as the tick's own: a walker that barely moved stops and draws a new lag.
    if (std::fabs(x - VariableFloat(npc, "position_x"_hot)) < 0.1f &&
        std::fabs(y - VariableFloat(npc, "position_y"_hot)) < 0.1f && npc.GetAnimation() == npc_anim::kWalk) {
        StopHere(npc);
        SetNpcAnimation(level, npc, npc_anim::kStand);
        NextRandomLag(npc);
    }
    // With the lag spent, half the draws stop a character that is not standing; otherwise one that
    // is not walking sets off. When neither applies the lag stays spent and the choice repeats
    // next tick.
    if (VariableInt(npc, "random_lag_time"_hot) <= 0) {
        if (rnd(2) == 0 && npc.GetAnimation() != npc_anim::kStand) {
            StopHere(npc);
            SetNpcAnimation(level, npc, npc_anim::kStand);
            NextRandomLag(npc);
        } else if (npc.GetAnimation() != npc_anim::kWalk) {
            const float toX = x + static_cast<float>(rnd(kRandomStepRange) - kRandomStepRange / 2);
            const float toY = y + static_cast<float>(rnd(kRandomStepRange) - kRandomStepRange / 2);
            WalkNpc(level, npc, toX, toY, kOwnSpeed);
            NextRandomLag(npc);
        }
    }
    npc.GetVariable("random_lag_time"_hot)->SubInt(1);
}

void NpcRun(CLevel& level, CEntity& npc) {
    CEntity* const enemy = FindTarget(level, npc, false);
    float distance = VariableFloat(npc, "sight_distance"_hot);
    if (distance == 0.0f)
        distance = kDefaultFleeDistance;
    if (!enemy)
        return;
    // A fleer holds no target of its own.
    if (!VariableText(npc, "target_entity"_hot).empty())
        npc.GetVariable("target_entity"_hot)->Clear();
    const float slack = distance - kFleeSlack;
    if (npc.DistanceSquared(enemy->GetPositionX(), enemy->GetPositionY()) < slack * slack)
        MoveNpcTo(level, npc, enemy->GetPositionX(), enemy->GetPositionY(), distance, true, false);
}
