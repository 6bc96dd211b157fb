/*
 * Runs one tick of a fighting character: it keeps or drops its target, arms attacks and skills
 * once their lag timers run out, and asks InitNpcCombat whether anything is in reach. It then
 * starts a chosen action, releases a blow, shot or skill on the first frame of its release
 * animation, or moves as its style dictates. The style comes from the prefix of "behavior". State
 * is carried between ticks in the character's variables, chiefly "attack_flag", "skill_flag",
 * "damage_flag", "retreat_flag" and the lag timers. Without a target within sight, the character
 * follows its "follow_entity" instead.
 */
#include "characters/fighting/npc_fight.h"

#include "characters/behaviour/npc_animation.h"
#include "characters/behaviour/npc_movement.h"
#include "characters/effects/effect_objects.h"
#include "characters/fighting/attack_choice.h"
#include "characters/fighting/hit_resolution.h"
#include "characters/fighting/npc_combat.h"
#include "characters/fighting/target_choice.h"
#include "characters/skills/fight_skills.h"
#include "characters/skills/movement_skills.h"
#include "characters/skills/skill_catalogue.h"
#include "characters/skills/targeted_skills.h"
#include "core/entities/entity.h"
#include "core/maths/random.h"
#include "core/variables/letter_case.h"
#include "core/variables/variable.h"
#include "player/player_turns.h"
#include "world/level/level.h"

#include <array>
#include <string>
#include <string_view>

namespace {

struct StylePrefix {
    std::string_view prefix;
    FightStyle style;
};
// Matched by prefix in this order; a behaviour with none of these prefixes fights as melee.
constexpr std::array<StylePrefix, 4> kStyles = {{{"melee", FightStyle::Melee},
                                                 {"range", FightStyle::Range},
                                                 {"hitnrun", FightStyle::HitAndRun},
                                                 {"still", FightStyle::Still}}};

constexpr float kRetreatHealthShare = 0.2f;
constexpr float kSensedAstralAlpha = 0.5f;
constexpr float kSensedAstralStep = 0.01f;
constexpr float kAstralEndStep = 0.3f;
constexpr float kRangeApproachSlack = 100.0f;
constexpr float kHitAndRunNear = 250.0f;
constexpr float kHitAndRunFlight = 400.0f;
constexpr float kFaceFrom = 390.0f;
constexpr int kStartRetreatChance = 10;
constexpr int kEndRetreatChance = 50;
constexpr float kFollowFar = 700.0f;
constexpr float kDefaultFollowAllowance = 100.0f;
constexpr float kArrivalSlack = 20.0f;
constexpr int kFollowStepChance = 5;

FightStyle StyleOf(std::string_view behaviour) {
    for (const StylePrefix& entry : kStyles)
        if (behaviour.starts_with(entry.prefix))
            return entry.style;
    return FightStyle::Melee;
}

bool Flag(CEntity& npc, const CHotName& name) { return VariableIsTrue(npc, name); }
void SetFlag(CEntity& npc, const CHotName& name, bool on) { npc.GetVariable(name)->SetBool(on); }

// Halts the character by issuing a move to its own position.
void Stop(CEntity& npc) {
    npc.MoveTo(npc.GetPositionX(), npc.GetPositionY(), npc.GetPositionZ(), VariableFloat(npc, "speed"_hot),
               0.0f);
}

// Stops at -1, so a timer at 0 still drops once more; arming later tests for 0 or less.
void CountDownToMinusOne(CEntity& npc, const CHotName& name) {
    CVariable* const timer = npc.GetVariable(name);
    if (timer->GetInt() > -1)
        timer->SubInt(1);
}

// While "state_astral" counts down, the character is invisible, or half-faded if the level's
// "state_sense" is on. At 0 it fades back to full.
void RunAstralCountdown(CEntity& npc) {
    CVariable* const astral = npc.FindVariable("state_astral"_hot);
    if (!astral || astral->GetInt() <= 0)
        return;
    if (VariableInt(LevelGlobals(), "state_sense"_hot) > 0)
        npc.FadeAlpha(kSensedAstralAlpha, kSensedAstralStep);
    else
        npc.SetAlpha(0.0f);
    astral->SubInt(1);
    if (astral->GetInt() == 0)
        npc.FadeAlpha(1.0f, kAstralEndStep);
}

// Records the target's name in "target_entity"; losing the target clears it. The growl plays with
// a 1 in 2 chance, and only when a target is taken on after having none.
CEntity* ChooseTarget(CLevel& level, CEntity& npc) {
    CEntity* const target = FindTarget(level, npc, false);
    CVariable* const kept = npc.GetVariable("target_entity"_hot);
    if (!target) {
        kept->Clear();
        return nullptr;
    }
    if (kept->IsEmpty()) {
        if (const std::string growl(VariableText(npc, "sound_growl"_hot)); !growl.empty() && rnd(2) == 0)
            npc.PlaySound(growl, false, false, false);
    }
    kept->SetString(VariableText(*target, "name"_hot));
    return target;
}

// Only the first two skill slots are checked, and only when "num_skills" is positive.
bool HealsOthers(CEntity& npc) {
    if (VariableInt(npc, "num_skills"_hot) <= 0)
        return false;
    return LowerCase(VariableText(npc, "chakra_skill0"_hot)) == "heal" ||
           LowerCase(VariableText(npc, "chakra_skill1"_hot)) == "heal";
}

// The character walks after its "follow_entity" while no target is in sight.
void FollowWithoutTarget(CLevel& level, CEntity& npc) {
    const std::string name(VariableText(npc, "follow_entity"_hot));
    CEntity* const leader = name.empty() ? nullptr : level.FindEntity(name);
    if (!leader) {
        Stop(npc);
        SetNpcAnimation(level, npc, npc_anim::kStand);
        return;
    }
    // While following the player and the level is astral, the character does not move.
    const bool waits = name == CLevel::kPlayerKey && VariableText(LevelGlobals(), "state"_hot) == "astral";
    if (!waits) {
        // An allowance of 0 means the default of 100; a leader without a renderer is approached
        // right up to its point.
        float allowance = VariableFloat(npc, "follow_allowance"_hot);
        if (allowance == 0.0f)
            allowance = kDefaultFollowAllowance;
        if (!leader->GetRenderer())
            allowance = 0.0f;
        const float fx = leader->GetPositionX(), fy = leader->GetPositionY();
        const float e = npc.DistanceSquared(fx, fy);
        // Beyond 700 the character always heads for the leader; nearer, it does so on 1 tick in 5.
        if (e > kFollowFar * kFollowFar) {
            MoveNpcTo(level, npc, fx, fy, allowance, false, false);
        } else {
            // Arrival means being within allowance plus 20, so within 120 at the default. On
            // arrival, a pending "follow_next_behavior" sends the character to its own position
            // and switches its behaviour, or disables it for "disabled"; a pending talk cutscene
            // is moved over once.
            if (e <= (allowance + kArrivalSlack) * (allowance + kArrivalSlack)) {
                if (const std::string next(VariableText(npc, "follow_next_behavior"_hot)); !next.empty()) {
                    WalkNpc(level, npc, npc.GetPositionX(), npc.GetPositionY(), kOwnSpeed);
                    if (next == "disabled")
                        SetFlag(npc, "is_disabled"_hot, true);
                    else
                        npc.GetVariable("behavior"_hot)->SetString(next);
                }
                if (const std::string cutscene(VariableText(npc, "follow_next_talkcutscene"_hot));
                    !cutscene.empty()) {
                    npc.GetVariable("talk_cutscene"_hot)->SetString(cutscene);
                    npc.GetVariable("follow_next_talkcutscene"_hot)->Clear();
                }
            }
            if (rnd(kFollowStepChance) == 0)
                MoveNpcTo(level, npc, fx, fy, allowance, false, false);
        }
    }
    // A walk that has reached its target point ends in standing.
    if (npc.GetPositionX() == npc.GetTargetX() && npc.GetPositionY() == npc.GetTargetY() &&
        npc.GetAnimation() == npc_anim::kWalk)
        SetNpcAnimation(level, npc, npc_anim::kStand);
}

// An empty key gives null without a lookup.
CEntity* FindActor(CLevel& level, const std::string& key) {
    return key.empty() ? nullptr : static_cast<CEntity*>(level.GetActors().Find(key));
}

// The blow of animation 9, 11 or 13 on its first tick: a shot flies, a
// blow is settled at once.
// False when the blow's consequences took the fighter itself away.
bool ReleaseBlow(CLevel& level, CEntity& npc, CEntity& target, int slot) {
    // The fighter's name is kept so that afterwards it can tell whether the blow's consequences
    // removed it.
    const std::string self(VariableText(npc, "name"_hot));
    const std::string shot(VariableText(npc, JoinNameIndex("attack_rs", slot)));
    // A slot with a shot renderer fires a projectile effect carrying the slot number, renderer and
    // speed, instead of settling the hit now.
    if (!shot.empty()) {
        npc.GetVariable("attack_number"_hot)->SetInt(slot);
        npc.GetVariable("projectile_rs"_hot)->SetString(shot);
        npc.GetVariable("projectile_speed"_hot)
            ->SetString(VariableText(npc, JoinNameIndex("attack_rs_speed", slot)));
        CreateEffect(level, npc, &target, "projectile", "");
    } else {
        // The target is looked up again by its stored name rather than using the passed target.
        const std::string key(VariableText(npc, "target_entity"_hot));
        ResolveHit(level, npc, slot, FindActor(level, key));
        if (level.FindEntity(self) != &npc)
            return false;
        // The blow may have taken the target away.
        if (CEntity* const struck = FindActor(level, key);
            struck && VariableIsTrue(npc, JoinNameIndex("attack_smoke", slot)))
            CreateEffect(level, *struck, struck, "gunsmoke", "");
    }
    // damage_flag is what lets NpcFight release a blow. It is cleared here unless the animation
    // code is still one of the release animations.
    const int code = npc.GetAnimationCode();
    if (code != npc_anim::kAttack1 + 1 && code != npc_anim::kAttack2 + 1 && code != npc_anim::kAttack3 + 1)
        SetFlag(npc, "damage_flag"_hot, false);
    return true;
}

// The skill of animation 15 or 17: started once, then forgotten.
void ReleaseSkill(CLevel& level, CEntity& npc) {
    // "casting" is cleared before the skill starts, so each cast is released only once even if its
    // animation is seen again.
    const std::string skill(VariableText(npc, "casting"_hot));
    if (skill.empty())
        return;
    CEntity* const target = FindActor(level, std::string(VariableText(npc, "target_entity"_hot)));
    CEntity* const friendToHeal =
        FindActor(level, std::string(VariableText(npc, "target_entity_friend"_hot)));
    const std::string lower = LowerCase(skill), upper = UpperCase(skill);
    const int skillLevel = VariableInt(npc, "cast_level"_hot);
    npc.GetVariable("casting"_hot)->Clear();
    // A globals range of -1 marks a skill cast on the caster itself. Move skills need a ground
    // point other than -1, heal needs a friend, and any other skill needs the target.
    if (VariableInt(LevelGlobals(), "npc_skills_" + lower + "_range") == -1) {
        StartSelfSkill(level, npc, upper, skillLevel);
    } else if (lower == "teleport" || lower == "rush") {
        const float x = VariableFloat(npc, "target_ground_x"_hot),
                    y = VariableFloat(npc, "target_ground_y"_hot);
        if (x != -1.0f && y != -1.0f)
            StartMoveSkill(level, npc, upper, skillLevel, x, y);
    } else if (lower == "fight" || lower == "deflect") {
        ChargeFightSkill(level, npc, upper, skillLevel);
    } else if (lower == "heal") {
        if (friendToHeal)
            StartTargetSkill(level, npc, *friendToHeal, upper, skillLevel);
    } else if (target) {
        StartTargetSkill(level, npc, *target, upper, skillLevel);
    }
}

// Moving between actions, by style.
void MoveBetweenActions(CLevel& level, CEntity& npc, CEntity& target, FightStyle style, float d2) {
    // Movement happens only between actions.
    if (!IsFreeAnimation(npc.GetAnimation()))
        return;
    const bool hitAndRun = style == FightStyle::HitAndRun;
    // A hit-and-run fighter standing still starts retreating on 1 tick in 10.
    if (hitAndRun && !Flag(npc, "retreat_flag"_hot) && npc.GetAnimation() == npc_anim::kStand &&
        rnd(kStartRetreatChance) == 0)
        SetFlag(npc, "retreat_flag"_hot, true);
    const float tx = target.GetPositionX(), ty = target.GetPositionY();
    if (style == FightStyle::Melee || (hitAndRun && !Flag(npc, "retreat_flag"_hot))) {
        // Melee fighters, and hit-and-run fighters that are not retreating, close to
        // "fight_allowance" unless bouncing.
        if (!Flag(npc, "is_bounce"_hot))
            MoveNpcTo(level, npc, tx, ty, VariableFloat(npc, "fight_allowance"_hot), false, false);
        return;
    }
    // Still fighters do not move between actions.
    if (style != FightStyle::Range && !hitAndRun)
        return;
    const float farthest = VariableFloat(npc, "range_max_distance"_hot);
    // A hit-and-run fighter stops retreating on 1 tick in 50.
    if (hitAndRun && rnd(kEndRetreatChance) == 0) {
        SetFlag(npc, "retreat_flag"_hot, false);
    } else if (style == FightStyle::Range && Flag(npc, "retreat_flag"_hot)) {
        // A retreating ranged fighter moves off to its maximum range.
        MoveNpcTo(level, npc, tx, ty, farthest, true, true);
    } else if ((style == FightStyle::Range && d2 > farthest * farthest) ||
               Flag(npc, "IsProjectileBlocked"_hot)) {
        // A fighter out of range or with its shot blocked approaches to 100 inside its maximum
        // range; for example, a reach of 300 gives 200.
        MoveNpcTo(level, npc, tx, ty, farthest - kRangeApproachSlack, false, true);
    } else if (hitAndRun && d2 <= kHitAndRunNear * kHitAndRunNear) {
        MoveNpcTo(level, npc, tx, ty, kHitAndRunFlight, true, false);
    }
    // Only hit-and-run fighters get this far: one 390 or more away turns to face the target and
    // stands.
    if (style != FightStyle::Range && d2 >= kFaceFrom * kFaceFrom) {
        TurnToward(npc, tx, ty);
        SetNpcAnimation(level, npc, npc_anim::kStand);
    }
}

} // namespace

void NpcFight(CLevel& level, CEntity& npc) {
    RunAstralCountdown(npc);
    CEntity* const target = ChooseTarget(level, npc);
    CEntity* const friendToHeal = HealsOthers(npc) ? FindTarget(level, npc, true) : nullptr;
    const int animation = npc.GetAnimation();
    // These flags are read before this tick re-arms them, so a flag armed now is acted on from the
    // next tick.
    const bool attackArmed = Flag(npc, "attack_flag"_hot), skillArmed = Flag(npc, "skill_flag"_hot);
    const bool retreating = Flag(npc, "retreat_flag"_hot);
    const float sight = VariableFloat(npc, "sight_distance"_hot);
    if (!target) {
        FollowWithoutTarget(level, npc);
        return;
    }
    const float d2 = npc.DistanceSquared(target->GetPositionX(), target->GetPositionY());
    if (d2 > sight * sight) {
        FollowWithoutTarget(level, npc);
        return;
    }
    const std::string behaviour(VariableText(npc, "behavior"_hot));
    const FightStyle style = StyleOf(behaviour);
    // Melee or ranged fighters marked "is_retreat_fight" switch to hit-and-run below a fifth of
    // their health: 19 of 100 switches. The style for this tick was already read.
    if ((style == FightStyle::Melee || style == FightStyle::Range) && Flag(npc, "is_retreat_fight"_hot) &&
        static_cast<float>(VariableInt(npc, "health_total"_hot)) <
            kRetreatHealthShare * static_cast<float>(VariableInt(npc, "health_totalmult"_hot)))
        npc.GetVariable("behavior"_hot)->SetString("hitnrun_fight");
    CountDownToMinusOne(npc, "attack_lag_time"_hot);
    CountDownToMinusOne(npc, "skill_lag_time"_hot);
    // Arming happens only between actions: an attack once its lag has run out or on a rush attack,
    // a skill once its lag has run out. Either one also sets damage_flag.
    if (IsFreeAnimation(animation)) {
        if ((!attackArmed && VariableInt(npc, "attack_lag_time"_hot) <= 0) ||
            Flag(npc, "is_rushattack"_hot)) {
            SetFlag(npc, "attack_flag"_hot, true);
            SetFlag(npc, "damage_flag"_hot, true);
        }
        if (!skillArmed && VariableInt(npc, "skill_lag_time"_hot) <= 0) {
            SetFlag(npc, "skill_flag"_hot, true);
            SetFlag(npc, "damage_flag"_hot, true);
        }
    }
    bool attackInReach = false, skillInReach = false;
    const bool ready = InitNpcCombat(level, npc, attackInReach, skillInReach, *target, friendToHeal, style);
    // Engaging needs a passing gate, no retreat, and an armed action that is in reach.
    const bool engage =
        ready && !retreating && ((attackArmed && attackInReach) || (skillArmed && skillInReach));
    // An attack or cast already under way also keeps the fighter turned to its target.
    if (engage || IsNpcAttacking(level, &npc) || IsNpcCasting(level, &npc)) {
        TurnToward(npc, target->GetPositionX(), target->GetPositionY());
        const int now = npc.GetAnimation();
        if (IsFreeAnimation(now)) {
            Stop(npc);
            TurnToward(npc, target->GetPositionX(), target->GetPositionY());
            // A new action is chosen only if one is armed and the target is within the facing
            // cone. A chosen action ends the astral state at once.
            if ((Flag(npc, "attack_flag"_hot) || Flag(npc, "skill_flag"_hot)) &&
                IsInFacingCone(level, npc, *target)) {
                const int choice = ChooseNpcAttack(level, npc, *target, friendToHeal, FightStyle::Melee,
                                                   Flag(npc, "attack_flag"_hot), Flag(npc, "skill_flag"_hot));
                ScheduleNpcAction(level, npc, choice, *target, friendToHeal);
                SetFlag(npc, "is_rushattack"_hot, false);
                if (CVariable* const astral = npc.FindVariable("state_astral"_hot);
                    astral && astral->GetInt() > 0) {
                    astral->SetInt(0);
                    npc.SetAlpha(1.0f);
                }
                npc.GetVariable("state"_hot)->SetString("attack");
                const float nearest = VariableFloat(npc, "range_min_distance"_hot);
                // A ranged fighter that started an action inside its minimum distance begins
                // retreating.
                if (choice != 0 && style == FightStyle::Range && d2 <= nearest * nearest)
                    SetFlag(npc, "retreat_flag"_hot, true);
            }
        } else if ((now == npc_anim::kAttack1 + 1 || now == npc_anim::kAttack2 + 1 ||
                    now == npc_anim::kAttack3 + 1) &&
                   npc.GetFrame() == 0 && npc.GetFrameTime() == 0 && Flag(npc, "damage_flag"_hot)) {
            // The release fires at the first instant of the first frame, only while damage_flag
            // holds. The slot is half the offset from the first attack's release animation: that
            // animation gives 0, and one two further gives 1.
            if (!ReleaseBlow(level, npc, *target, (now - npc_anim::kAttack1 - 1) / 2))
                return;
        } else if (now == npc_anim::kCast1 + 1 || now == npc_anim::kCast2 + 1) {
            ReleaseSkill(level, npc);
            // A projection turns the caster into a flying effect: it is no
            // longer a character this tick.
            if (!KeyBeginsWith(VariableText(npc, "name"_hot), "npc"))
                return;
        }
    }
    // An engaged fighter stays put unless only a skill is in reach, in which case it still moves
    // as it would between actions.
    if (engage && (attackInReach || !skillInReach))
        return;
    MoveBetweenActions(level, npc, *target, style, d2);
}
