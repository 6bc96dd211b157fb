/*
 * Turns a blow that landed on a character into its consequences. KillOrHurtCharacter splashes
 * blood unless the character forbids it, then branches on the "dying" state set by the hit code. A
 * character that is not dying goes through Wound, which knocks it back and plays a hit sound. A
 * dying one either dies through Die or, when it cannot be killed, gives up the fight through
 * GiveUp. The death links are copied out before that branch, because a death script may remove the
 * character. They are then used to lower the summoner's and source's counts and to make the
 * character's own summons vanish.
 */
#include "characters/fighting/character_wounds.h"

#include "characters/behaviour/npc_animation.h"
#include "characters/effects/effect_objects.h"
#include "core/entities/entity.h"
#include "core/maths/geometry.h"
#include "core/maths/int_arithmetic.h"
#include "core/variables/letter_case.h"
#include "core/variables/variable.h"
#include "world/game/data_scripts.h"
#include "world/level/level.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>

namespace {

// Knock-back distance per unit of blow strength: an ordinary blow pushes 50 units, a strong one
// (strength 3) pushes 150.
constexpr float kKnockBack = 50.0f;
constexpr float kKnockBackSpeed = 50.0f;
// Combo blows other than the finisher move the target at speed 1 instead of 50.
constexpr float kComboKnockBackSpeed = 1.0f;
constexpr float kStrongBlow = 3.0f;
// Ticks given to each still visible summon's "disappear_timer" when its summoner dies or gives up.
constexpr int kVanishTicks = 22;
constexpr int kSkillSlots = 2;
// The player's combo: its three blows are his animations 1 to 3.
constexpr int kComboFirst = 1;
constexpr int kComboSecond = 2;
constexpr int kComboFinisher = 3;

// What the end of a death reads of the character, kept apart from it: a
// death script may take the character away, and its summoner's count and
// its own summons must still be seen to.
struct SDeathLinks {
    std::string name, summoner, source;
    // Per skill slot: "Summon", "Project" or null, and the skill's level.
    std::array<const char*, kSkillSlots> kind{};
    std::array<int, kSkillSlots> level{};
};

SDeathLinks ReadDeathLinks(CEntity& npc) {
    SDeathLinks links;
    links.name = VariableText(npc, "name");
    links.summoner = VariableText(npc, "summoner");
    links.source = VariableText(npc, "source");
    for (int slot = 0; slot < kSkillSlots; ++slot) {
        const std::string_view skill = VariableText(npc, JoinNameIndex("chakra_skill", slot));
        // Skill names match in any letter case; the kind is kept in the capitalised form that the
        // summons' entity names are built from.
        links.kind[slot] = EqualsIgnoringCase(skill, "project")  ? "Project"
                           : EqualsIgnoringCase(skill, "summon") ? "Summon"
                                                                 : nullptr;
        links.level[slot] = VariableInt(npc, JoinNameIndex("chakra_level", slot));
    }
    return links;
}

// An empty owner means the character has none, so nothing is looked up; an owner no longer in the
// level is skipped as well.
void LowerCount(CLevel& level, const std::string& owner, const char* counter) {
    if (CEntity* const entity = owner.empty() ? nullptr : level.FindEntity(owner))
        entity->GetVariable(counter)->SubInt(1);
}

// The summons and projections of a character that died or gave up vanish.
void DismissSummons(CLevel& level, const SDeathLinks& links) {
    for (int slot = 0; slot < kSkillSlots; ++slot) {
        if (!links.kind[slot])
            continue;
        // Indices run from 0 up to and including the skill's level, capped at
        // CEntity::kVariableCapacity; a summon skill of level 2 looks for "npc" + name + "Summon"
        // + 0, 1 and 2.
        for (int j = 0; j <= links.level[slot] && j < CEntity::kVariableCapacity; ++j) {
            CEntity* const summoned =
                level.FindEntity("npc" + links.name + links.kind[slot] + std::to_string(j));
            // Only visible summons get the timer.
            if (summoned && summoned->IsVisible())
                summoned->GetVariable("disappear_timer")->SetInt(kVanishTicks);
        }
    }
}

// The death script and cutscene; false when the script took the character away.
bool RunDeathScriptAndCutscene(CLevel& level, CEntity& npc) {
    // The name is taken before the script runs; if it no longer leads to this very entity
    // afterwards, the script removed or replaced the character and it must not be touched again.
    const std::string key(VariableText(npc, "name"));
    if (const std::string script(VariableText(npc, "death_startscript")); !script.empty()) {
        RunDataScriptFile(npc, script);
        if (level.FindEntity(key) != &npc)
            return false;
        // Cleared only after the script ran and the character stayed, so a later call does not run
        // it a second time.
        npc.GetVariable("death_startscript")->Clear();
    }
    if (const std::string cutscene(VariableText(npc, "death_cutscene")); !cutscene.empty()) {
        // The cutscene is only handed to the level through its "startcutscene" variable and
        // cleared on the character, so it is queued once.
        level.GetVariable("startcutscene")->SetString(cutscene);
        npc.GetVariable("death_cutscene")->Clear();
    }
    return true;
}

// Stopped, and the body, the dying animation or the death script; false
// when the character is gone.
bool Die(CLevel& level, CEntity& npc) {
    npc.GetVariable("state")->SetString("dead");
    // Sends the character to the point it stands on at its own speed, replacing any movement
    // target it had.
    npc.MoveTo(npc.GetPositionX(), npc.GetPositionY(), npc.GetPositionZ(), VariableFloat(npc, "speed"), 0.0f);
    // Three outcomes: a separate dead body renderer is swapped in (the old one's name kept in
    // "old_rs"); else the dying animation plays while it has frames and has not finished; only
    // when neither applies does the death script run and the character get hidden.
    if (const std::string body(VariableText(npc, "death_rs")); !body.empty()) {
        npc.GetVariable("old_rs")->SetString(npc.GetRendererName());
        npc.SetRenderer(body);
        SetNpcAnimation(level, npc, npc_anim::kFirst);
        npc.SetCastsShadow(false);
    } else if (npc.GetAnimationFrameCount(npc_anim::kDying) > 0 && !npc.IsAnimationDone(npc_anim::kDying)) {
        npc.SetAnimation(npc_anim::kDying);
    } else {
        if (!RunDeathScriptAndCutscene(level, npc))
            return false;
        npc.SetVisible(false);
    }
    return true;
}

// False when the character is gone.
bool GiveUp(CLevel& level, CEntity& npc) {
    npc.GetVariable("state")->SetString("normal");
    // Only a character in a fighting behaviour is calmed: it stands, returns to its
    // "secondary_behavior" and turns neutral.
    if (std::string_view(VariableText(npc, "behavior")).ends_with("fight")) {
        SetNpcAnimation(level, npc, npc_anim::kStand);
        npc.GetVariable("behavior")->SetString(VariableText(npc, "secondary_behavior"));
        npc.GetVariable("side")->SetString("neutral");
    }
    return RunDeathScriptAndCutscene(level, npc);
}

void Wound(CLevel& level, CEntity& npc, CEntity& attacker) {
    float strength = 1.0f;
    bool combo = false;
    CVariableTable& globals = LevelGlobals();
    // Strength stays 1 except for the player's blows: the combo finisher, a charged STRIKE or a
    // rush make it 3.
    if (&attacker == level.FindPlayer()) {
        const int animation = attacker.GetAnimation();
        // A combo counts only while the player's state detail is "combo" and the animation is one
        // of the three blows; the finisher then stops counting as a combo, so it knocks back at
        // full speed and three times as far.
        combo = VariableText(globals, "state_detail") == "combo" && animation >= kComboFirst &&
                animation <= kComboFinisher;
        if (combo) {
            if (animation == kComboFinisher) {
                combo = false;
                strength = kStrongBlow;
                CreateEffect(level, npc, nullptr, "hit3b", "red");
            } else if (animation == kComboFirst) {
                CreateEffect(level, npc, nullptr, "hit3", "red");
            }
        } else if (VariableIsTrue(globals, "strike_hit") &&
                   VariableText(globals, "charged_skill") == "STRIKE") {
            strength = kStrongBlow;
            // The charged strike is spent on the first character it hits, so later blows are
            // ordinary again.
            globals.GetVariable("strike_hit")->SetBool(false);
        } else if (VariableIsTrue(attacker, "is_rushing")) {
            strength = kStrongBlow;
        }
    }
    if (!VariableIsTrue(npc, "no_bounce")) {
        const float dx = npc.GetPositionX() - attacker.GetPositionX();
        const float dy = npc.GetPositionY() - attacker.GetPositionY();
        // The direction from attacker to character, as an index into the sine and cosine tables.
        const int degree = DegreeIndex(std::atan2(dy, dx) * 180.0f / std::numbers::pi_v<float>);
        const float x = npc.GetPositionX() + kKnockBack * strength * g_cosTable[degree];
        const float y = npc.GetPositionY() + kKnockBack * strength * g_sinTable[degree];
        // A blocked landing point cancels only the move; "is_bounce" is still set.
        if (!npc.IsPathBlocked(x, y, false))
            npc.MoveTo(x, y, npc.GetPositionZ(), combo ? kComboKnockBackSpeed : kKnockBackSpeed, 0.0f);
        npc.GetVariable("is_bounce")->SetBool(true);
    }
    std::string sound(VariableText(npc, "sound_hit"));
    // Attackers whose name starts with "npc" may replace the character's hit sound with their own
    // per slot; the index is "attack_number" plus one, so slot 0 reads "attack_soundhit1". An
    // empty one keeps the character's sound.
    if (std::string_view(VariableText(attacker, "name")).starts_with("npc")) {
        const std::string_view own = VariableText(
            attacker, JoinNameIndex("attack_soundhit", SumToInt(VariableInt(attacker, "attack_number"), 1)));
        if (!own.empty())
            sound = own;
    }
    level.PlayVariantSound(&npc, sound);
}

} // namespace

void KillOrHurtCharacter(CLevel& level, CEntity& npc, CEntity& attacker) {
    if (!VariableIsTrue(npc, "no_blood"))
        CreateEffect(level, npc, nullptr, "blood", "");
    if (VariableText(npc, "state") != "dying") {
        Wound(level, npc, attacker);
        return;
    }
    // With "revive" false, a character whose state is "dead" is hidden again by the level-entry
    // update.
    npc.GetVariable("revive")->SetBool(false);
    const bool killable = VariableIsTrue(npc, "is_killable");
    // Read before the death because a death script may remove the character; once Die or GiveUp
    // returns false, the reference is not used again.
    SDeathLinks links = ReadDeathLinks(npc);
    const bool stays = killable ? Die(level, npc) : GiveUp(level, npc);
    // A character that stayed is read again, so link changes made by its death script are what
    // counts.
    if (stays)
        links = ReadDeathLinks(npc); // as the death left them
    if (killable) {
        LowerCount(level, links.summoner, "num_summoned");
        LowerCount(level, links.source, "num_projections");
        // The death sound plays only for a character still present.
        if (const std::string sound(stays ? VariableText(npc, "sound_death") : ""); !sound.empty())
            npc.PlaySound(sound, false, false, false);
    }
    // Summons vanish both for a death and for giving up.
    DismissSummons(level, links);
}
