/*
 * Runs one tick of a fighting character. The tick counts down the astral form, chooses an enemy
 * (and a friend for healers), then arms attacks and skills once their lag timers run out from a
 * free animation. InitNpcCombat reports whether an attack or skill is in reach. When an armed one
 * is in reach, or an attack or cast animation runs, the character faces its target and either
 * picks and schedules an action from a free animation or releases the blow or skill on the first
 * frame of the animation after it. Otherwise it moves by the style taken from the prefix of
 * "behavior". Variables such as "attack_flag", "skill_flag", "damage_flag" and "retreat_flag"
 * carry the state from tick to tick.
 */
#include "characters/npc_fight.h"

#include "characters/attack_choice.h"
#include "characters/effect_objects.h"
#include "characters/fight_skills.h"
#include "characters/hit_resolution.h"
#include "characters/movement_skills.h"
#include "characters/npc_animation.h"
#include "characters/npc_combat.h"
#include "characters/npc_movement.h"
#include "characters/skill_catalogue.h"
#include "characters/target_choice.h"
#include "characters/targeted_skills.h"
#include "core/entity.h"
#include "core/letter_case.h"
#include "core/random.h"
#include "core/variable.h"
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
// StyleOf checks these in order and the first prefix the behaviour starts with wins, so
// "hitnrun_fight" gives HitAndRun.
constexpr std::array<StylePrefix, 4> kStyles = {{{"melee", FightStyle::Melee},
                                                 {"range", FightStyle::Range},
                                                 {"hitnrun", FightStyle::HitAndRun},
                                                 {"still", FightStyle::Still}}};

// Melee and range fighters with "is_retreat_fight" turn to hit-and-run below this share of
// "health_totalmult": with 500 that is a total under 100.
constexpr float kRetreatHealthShare = 0.2f;
// A sensed astral character fades toward half alpha by this step, instead of being hidden.
constexpr float kSensedAstralAlpha = 0.5f;
constexpr float kSensedAstralStep = 0.01f;
constexpr float kAstralEndStep = 0.3f;
constexpr float kRangeApproachSlack = 100.0f;
constexpr float kHitAndRunNear = 250.0f;
constexpr float kHitAndRunFlight = 400.0f;
constexpr float kFaceFrom = 390.0f;
// One chance in this many per free tick that a standing hit-and-run fighter starts retreating; the
// next constant ends a retreat one time in fifty.
constexpr int kStartRetreatChance = 10;
constexpr int kEndRetreatChance = 50;
// A leader farther than this is followed on every tick; nearer, only one tick in
// kFollowStepChance.
constexpr float kFollowFar = 700.0f;
constexpr float kDefaultFollowAllowance = 100.0f;
constexpr float kArrivalSlack = 20.0f;
constexpr int kFollowStepChance = 5;

FightStyle StyleOf(std::string_view behaviour) {
    for (const StylePrefix& entry : kStyles)
        if (behaviour.starts_with(entry.prefix))
            return entry.style;
    // Any behaviour matching no prefix fights as melee.
    return FightStyle::Melee;
}

bool Flag(CEntity& npc, const char* name) { return VariableIsTrue(npc, name); }
void SetFlag(CEntity& npc, const char* name, bool on) { npc.GetVariable(name)->SetBool(on); }

// Moving to its own position at its own speed halts the character where it stands.
void Stop(CEntity& npc) {
    npc.MoveTo(npc.GetPositionX(), npc.GetPositionY(), npc.GetPositionZ(), VariableFloat(npc, "speed"), 0.0f);
}

// The timer falls by one per tick and rests at -1: from 2 it reads 1, 0, -1, -1. A value of 0 or
// less means the lag is over.
void CountDownToMinusOne(CEntity& npc, const char* name) {
    CVariable* const timer = npc.GetVariable(name);
    if (timer->GetInt() > -1)
        timer->SubInt(1);
}

// While "state_astral" is positive, the character fades to half alpha if the globals'
// "state_sense" is positive, and is hidden otherwise. When the count reaches 0 it fades back to
// full alpha.
void RunAstralCountdown(CEntity& npc) {
    CVariable* const astral = npc.FindVariable("state_astral");
    if (!astral || astral->GetInt() <= 0)
        return;
    if (VariableInt(LevelGlobals(), "state_sense") > 0)
        npc.FadeAlpha(kSensedAstralAlpha, kSensedAstralStep);
    else
        npc.SetAlpha(0.0f);
    astral->SubInt(1);
    if (astral->GetInt() == 0)
        npc.FadeAlpha(1.0f, kAstralEndStep);
}

// Stores the target's name in "target_entity" so that FindTarget can keep it on the ticks between
// scans, and clears the name when there is none.
CEntity* ChooseTarget(CLevel& level, CEntity& npc) {
    CEntity* const target = FindTarget(level, npc, false);
    CVariable* const kept = npc.GetVariable("target_entity");
    if (!target) {
        kept->Clear();
        return nullptr;
    }
    // The growl plays only when a target is taken up fresh, and then half the time.
    if (kept->IsEmpty()) {
        if (const std::string growl(VariableText(npc, "sound_growl")); !growl.empty() && rnd(2) == 0)
            npc.PlaySound(growl, false, false, false);
    }
    kept->SetString(VariableText(*target, "name"));
    return target;
}

// Either of the first two chakra skill slots named "heal", in any letter case, makes a healer, but
// only if "num_skills" is positive.
bool HealsOthers(CEntity& npc) {
    if (VariableInt(npc, "num_skills") <= 0)
        return false;
    return LowerCase(VariableText(npc, "chakra_skill0")) == "heal" ||
           LowerCase(VariableText(npc, "chakra_skill1")) == "heal";
}

// The character walks after its "follow_entity" while no target is in sight.
void FollowWithoutTarget(CLevel& level, CEntity& npc) {
    const std::string name(VariableText(npc, "follow_entity"));
    CEntity* const leader = name.empty() ? nullptr : level.FindEntity(name);
    if (!leader) {
        Stop(npc);
        SetNpcAnimation(level, npc, npc_anim::kStand);
        return;
    }
    // A character following the player while he is astral does not move toward him; only the
    // arrival check at the end runs.
    const bool waits = name == CLevel::kPlayerKey && VariableText(LevelGlobals(), "state") == "astral";
    if (!waits) {
        // An allowance of 0 means the default of 100, and a leader with no renderer is approached
        // with no allowance.
        float allowance = VariableFloat(npc, "follow_allowance");
        if (allowance == 0.0f)
            allowance = kDefaultFollowAllowance;
        if (!leader->GetRenderer())
            allowance = 0.0f;
        const float fx = leader->GetPositionX(), fy = leader->GetPositionY();
        const float e = npc.DistanceSquared(fx, fy);
        if (e > kFollowFar * kFollowFar) {
            MoveNpcTo(level, npc, fx, fy, allowance, false, false);
        } else {
            // Within allowance plus 20 (120 with the default), the character halts and takes up
            // "follow_next_behavior": "disabled" sets "is_disabled", and any other value becomes
            // its behaviour.
            if (e <= (allowance + kArrivalSlack) * (allowance + kArrivalSlack)) {
                if (const std::string next(VariableText(npc, "follow_next_behavior")); !next.empty()) {
                    WalkNpc(level, npc, npc.GetPositionX(), npc.GetPositionY(), kOwnSpeed);
                    if (next == "disabled")
                        SetFlag(npc, "is_disabled", true);
                    else
                        npc.GetVariable("behavior")->SetString(next);
                }
                if (const std::string cutscene(VariableText(npc, "follow_next_talkcutscene"));
                    !cutscene.empty()) {
                    npc.GetVariable("talk_cutscene")->SetString(cutscene);
                    npc.GetVariable("follow_next_talkcutscene")->Clear();
                }
            }
            if (rnd(kFollowStepChance) == 0)
                MoveNpcTo(level, npc, fx, fy, allowance, false, false);
        }
    }
    // A walker that has reached its move target is set to stand, so it does not keep walking on
    // the spot.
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
    // The name is kept so the fighter can be looked up again after ResolveHit, which may remove
    // it.
    const std::string self(VariableText(npc, "name"));
    const std::string shot(VariableText(npc, JoinNameIndex("attack_rs", slot)));
    // A renderer named for the slot means the blow is a shot; it is fired as a "projectile" effect
    // with the slot, renderer and speed stored on the fighter first.
    if (!shot.empty()) {
        npc.GetVariable("attack_number")->SetInt(slot);
        npc.GetVariable("projectile_rs")->SetString(shot);
        npc.GetVariable("projectile_speed")
            ->SetString(VariableText(npc, JoinNameIndex("attack_rs_speed", slot)));
        CreateEffect(level, npc, &target, "projectile", "");
    } else {
        // Without a renderer, the blow is settled at once against whoever "target_entity" names
        // now.
        const std::string key(VariableText(npc, "target_entity"));
        ResolveHit(level, npc, slot, FindActor(level, key));
        // The fighter is gone, or its name now finds someone else, so the caller must stop.
        if (level.FindEntity(self) != &npc)
            return false;
        // The blow may have taken the target away.
        if (CEntity* const struck = FindActor(level, key);
            struck && VariableIsTrue(npc, JoinNameIndex("attack_smoke", slot)))
            CreateEffect(level, *struck, struck, "gunsmoke", "");
    }
    // "damage_flag" stays set only while the animation code is one of the three release
    // animations.
    const int code = npc.GetAnimationCode();
    if (code != npc_anim::kAttack1 + 1 && code != npc_anim::kAttack2 + 1 && code != npc_anim::kAttack3 + 1)
        SetFlag(npc, "damage_flag", false);
    return true;
}

// The skill of animation 15 or 17: started once, then forgotten.
void ReleaseSkill(CLevel& level, CEntity& npc) {
    const std::string skill(VariableText(npc, "casting"));
    if (skill.empty())
        return;
    // Both targets are looked up before "casting" is cleared, and a skill whose target is missing
    // simply does not start.
    CEntity* const target = FindActor(level, std::string(VariableText(npc, "target_entity")));
    CEntity* const friendToHeal = FindActor(level, std::string(VariableText(npc, "target_entity_friend")));
    const std::string lower = LowerCase(skill), upper = UpperCase(skill);
    const int skillLevel = VariableInt(npc, "cast_level");
    // Clearing the skill first makes it start only once, even though the release animation lasts
    // several ticks.
    npc.GetVariable("casting")->Clear();
    // A global range of -1 marks a skill that the caster starts on itself.
    if (VariableInt(LevelGlobals(), "npc_skills_" + lower + "_range") == -1) {
        StartSelfSkill(level, npc, upper, skillLevel);
    } else if (lower == "teleport" || lower == "rush") {
        const float x = VariableFloat(npc, "target_ground_x"), y = VariableFloat(npc, "target_ground_y");
        // A ground point of -1 on either axis means no point was chosen, and then nothing starts.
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
    // A fighter in the middle of an action does not move.
    if (!IsFreeAnimation(npc.GetAnimation()))
        return;
    const bool hitAndRun = style == FightStyle::HitAndRun;
    if (hitAndRun && !Flag(npc, "retreat_flag") && npc.GetAnimation() == npc_anim::kStand &&
        rnd(kStartRetreatChance) == 0)
        SetFlag(npc, "retreat_flag", true);
    const float tx = target.GetPositionX(), ty = target.GetPositionY();
    // Melee fighters, and hit-and-run fighters that are not retreating, close in to
    // "fight_allowance" unless "is_bounce" is set.
    if (style == FightStyle::Melee || (hitAndRun && !Flag(npc, "retreat_flag"))) {
        if (!Flag(npc, "is_bounce"))
            MoveNpcTo(level, npc, tx, ty, VariableFloat(npc, "fight_allowance"), false, false);
        return;
    }
    // Still fighters stop here and never move between actions.
    if (style != FightStyle::Range && !hitAndRun)
        return;
    const float farthest = VariableFloat(npc, "range_max_distance");
    // Only one branch runs per tick. A hit-and-run retreat ends one time in fifty before any
    // movement is tried.
    if (hitAndRun && rnd(kEndRetreatChance) == 0) {
        SetFlag(npc, "retreat_flag", false);
    } else if (style == FightStyle::Range && Flag(npc, "retreat_flag")) {
        MoveNpcTo(level, npc, tx, ty, farthest, true, true);
    } else if ((style == FightStyle::Range && d2 > farthest * farthest) || Flag(npc, "IsProjectileBlocked")) {
        MoveNpcTo(level, npc, tx, ty, farthest - kRangeApproachSlack, false, true);
    } else if (hitAndRun && d2 <= kHitAndRunNear * kHitAndRunNear) {
        MoveNpcTo(level, npc, tx, ty, kHitAndRunFlight, true, false);
    }
    // Here only hit-and-run fighters remain; at 390 or more they turn toward the target and stand.
    if (style != FightStyle::Range && d2 >= kFaceFrom * kFaceFrom) {
        TurnToward(npc, tx, ty);
        SetNpcAnimation(level, npc, npc_anim::kStand);
    }
}

} // namespace

void NpcFight(CLevel& level, CEntity& npc) {
    // The astral countdown runs on every tick, even without a target.
    RunAstralCountdown(npc);
    CEntity* const target = ChooseTarget(level, npc);
    CEntity* const friendToHeal = HealsOthers(npc) ? FindTarget(level, npc, true) : nullptr;
    // The animation and flags are read before this tick arms anything, so a newly set
    // "attack_flag" or "skill_flag" counts for engaging only from the next tick.
    const int animation = npc.GetAnimation();
    const bool attackArmed = Flag(npc, "attack_flag"), skillArmed = Flag(npc, "skill_flag");
    const bool retreating = Flag(npc, "retreat_flag");
    const float sight = VariableFloat(npc, "sight_distance");
    if (!target) {
        FollowWithoutTarget(level, npc);
        return;
    }
    const float d2 = npc.DistanceSquared(target->GetPositionX(), target->GetPositionY());
    // A target kept between scans may stand beyond sight; the character then follows as if it had
    // none.
    if (d2 > sight * sight) {
        FollowWithoutTarget(level, npc);
        return;
    }
    const std::string behaviour(VariableText(npc, "behavior"));
    const FightStyle style = StyleOf(behaviour);
    // The new behaviour changes the style only from the next tick, since the style was taken
    // above. With "health_totalmult" of 400, a total below 80 switches it.
    if ((style == FightStyle::Melee || style == FightStyle::Range) && Flag(npc, "is_retreat_fight") &&
        static_cast<float>(VariableInt(npc, "health_total")) <
            kRetreatHealthShare * static_cast<float>(VariableInt(npc, "health_totalmult")))
        npc.GetVariable("behavior")->SetString("hitnrun_fight");
    CountDownToMinusOne(npc, "attack_lag_time");
    CountDownToMinusOne(npc, "skill_lag_time");
    if (IsFreeAnimation(animation)) {
        // "is_rushattack" arms an attack even while the lag lasts or an attack is already armed.
        if ((!attackArmed && VariableInt(npc, "attack_lag_time") <= 0) || Flag(npc, "is_rushattack")) {
            SetFlag(npc, "attack_flag", true);
            SetFlag(npc, "damage_flag", true);
        }
        if (!skillArmed && VariableInt(npc, "skill_lag_time") <= 0) {
            SetFlag(npc, "skill_flag", true);
            SetFlag(npc, "damage_flag", true);
        }
    }
    bool attackInReach = false, skillInReach = false;
    const bool ready = InitNpcCombat(level, npc, attackInReach, skillInReach, *target, friendToHeal, style);
    const bool engage =
        ready && !retreating && ((attackArmed && attackInReach) || (skillArmed && skillInReach));
    // A running attack or cast keeps being handled even when retreating or out of reach, so
    // releases are not missed.
    if (engage || IsNpcAttacking(level, &npc) || IsNpcCasting(level, &npc)) {
        TurnToward(npc, target->GetPositionX(), target->GetPositionY());
        const int now = npc.GetAnimation();
        if (IsFreeAnimation(now)) {
            Stop(npc);
            TurnToward(npc, target->GetPositionX(), target->GetPositionY());
            // An action is chosen only when something is armed and the target stands in the facing
            // cone.
            if ((Flag(npc, "attack_flag") || Flag(npc, "skill_flag")) &&
                IsInFacingCone(level, npc, *target)) {
                const int choice = ChooseNpcAttack(level, npc, *target, friendToHeal, FightStyle::Melee,
                                                   Flag(npc, "attack_flag"), Flag(npc, "skill_flag"));
                ScheduleNpcAction(level, npc, choice, *target, friendToHeal);
                SetFlag(npc, "is_rushattack", false);
                // Acting ends the astral form at once, at full alpha.
                if (CVariable* const astral = npc.FindVariable("state_astral");
                    astral && astral->GetInt() > 0) {
                    astral->SetInt(0);
                    npc.SetAlpha(1.0f);
                }
                npc.GetVariable("state")->SetString("attack");
                const float nearest = VariableFloat(npc, "range_min_distance");
                // A range fighter that chose an action within "range_min_distance" starts
                // retreating. With a minimum of 200, a squared distance of 30000 qualifies.
                if (choice != 0 && style == FightStyle::Range && d2 <= nearest * nearest)
                    SetFlag(npc, "retreat_flag", true);
            }
        } else if ((now == npc_anim::kAttack1 + 1 || now == npc_anim::kAttack2 + 1 ||
                    now == npc_anim::kAttack3 + 1) &&
                   npc.GetFrame() == 0 && npc.GetFrameTime() == 0 && Flag(npc, "damage_flag")) {
            // The slot follows from the animation: with attacks at 8, 10 and 12, animation 11
            // gives (11 - 8 - 1) / 2 = 1, the second slot.
            if (!ReleaseBlow(level, npc, *target, (now - npc_anim::kAttack1 - 1) / 2))
                return;
        } else if (now == npc_anim::kCast1 + 1 || now == npc_anim::kCast2 + 1) {
            ReleaseSkill(level, npc);
            // A projection turns the caster into a flying effect: it is no
            // longer a character this tick.
            if (!KeyBeginsWith(VariableText(npc, "name"), "npc"))
                return;
        }
    }
    // An engaged fighter stays put, except when only a skill was in reach; then it keeps moving by
    // its style.
    if (engage && (attackInReach || !skillInReach))
        return;
    MoveBetweenActions(level, npc, *target, style, d2);
}
