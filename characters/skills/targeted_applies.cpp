// The targeted skills taking effect: the target looked up again, its
// resistance against the caster's level, a reaction cutscene it may start
// instead of (or beside) the effect, and the effect itself; the player
// says when it was resisted or had no effect.
#include "characters/skills/skill_catalogue.h"
#include "characters/skills/targeted_skills.h"
#include "core/entities/entity.h"
#include "core/maths/int_arithmetic.h"
#include "core/variables/variable.h"
#include "player/health_chakra.h"
#include "player/player_stats.h"
#include "player/portrait_voice.h"
#include "world/level/level.h"
#include "characters/fighting/character_health.h"

#include <string>
#include <string_view>

namespace {

// What one state skill does to a target that did not resist by d levels;
// false when the target is of the wrong kind.
using StateEffect = bool (*)(CLevel& level, CEntity& effect, CEntity& target, const std::string& key, int d);

// Integer tuning read by name from the level's globals; the strength or duration of each state
// below is scaled by one of these.
int Tuning(const char* name) { return VariableInt(LevelGlobals(), name); }

// Only keys starting with "npc" count as characters; the player's key takes its own branches in
// Curse and ApplyHeal.
bool IsCharacter(const std::string& key) { return KeyBeginsWith(key, "npc"); }

// The common opening, the effect, and the player's line when nothing came
// of it. A reaction cutscene ends it for CURSE, SLOW and SPOOK.
void ApplyState(CLevel& level, CEntity& effect, std::string_view skill, bool cutsceneEnds,
                StateEffect apply) {
    // The target is found again by its stored key, so an empty key, or a target deleted since the
    // cast, ends the skill silently with no line spoken.
    const std::string key(VariableText(effect, "target"));
    CEntity* const target = key.empty() ? nullptr : level.FindEntity(key);
    if (!target)
        return;
    const int skillLevel = VariableInt(effect, "level");
    int index = -1;
    // index stays -1 unless GetSkillResistance reports the target's reaction slot for this skill;
    // that slot picks the reaction cutscene below.
    const int resist = GetSkillResistance(*target, skill, index);
    // A tie resists: a level 3 skill against resistance 3 only makes the player say say_morelevel.
    if (resist >= skillLevel) {
        PlayerSay(level, "say_morelevel");
        return;
    }
    bool cutscene = false;
    if (index > -1) {
        const std::string reaction(VariableText(*target, JoinNameIndex("skill_react_cutscene", index)));
        if (!reaction.empty()) {
            // The cutscene reaches the level through its startcutscene variable; for SLEEP,
            // POSSESS and CHARM the effect is still applied after it.
            level.GetVariable("startcutscene")->SetString(reaction);
            cutscene = true;
            if (cutsceneEnds)
                return;
        }
    }
    // d is how far the level beat the resistance, so at least 1 here: level 5 against resistance 2
    // gives d = 3. The no-effect line is skipped when a cutscene started.
    if (!apply(level, effect, *target, key, DifferenceToInt(skillLevel, resist)) && !cutscene)
        PlayerSay(level, "say_noeffect");
}

// The side a charmed or possessed character returns to, kept once.
void KeepOriginalSide(CEntity& target) {
    // Records the current side when nothing is recorded, and replaces a recorded neutral with a
    // non-neutral side, so a second charm or possession never records ally over the real side.
    CVariable* const original = target.GetVariable("original_side");
    const std::string side(VariableText(target, "side"));
    if (original->IsEmpty() || (std::string_view(original->GetString()) == "neutral" && side != "neutral"))
        original->SetString(side);
}

bool Sleep(CLevel&, CEntity&, CEntity& target, const std::string& key, int d) {
    if (!IsCharacter(key))
        return false;
    // Sleep length grows with d through the sleep_mult and sleep_plus tunings.
    target.GetVariable("state_sleep")
        ->SetInt(MultiplyAddToInt(d, Tuning("sleep_mult"), Tuning("sleep_plus")));
    return true;
}

// A fighter's behaviour names "fight" once, at its end.
bool IsFighterBehaviour(std::string_view behavior) {
    // The suffix must also be the first occurrence: "fight" and "autofight" pass, "fightfight" and
    // "fighter" do not.
    constexpr std::string_view kFight = "fight";
    return behavior.ends_with(kFight) && behavior.find(kFight) == behavior.size() - kFight.size();
}

bool Possess(CLevel& level, CEntity& effect, CEntity& target, const std::string& key, int d) {
    if (!IsCharacter(key) || !IsFighterBehaviour(VariableText(target, "behavior")))
        return false;
    KeepOriginalSide(target);
    // Read before the side changes, so a repeat possession can be told from a first one.
    const bool possessed = VariableInt(target, "state_possess") > 0;
    const std::string side(VariableText(target, "side"));
    const std::string source(VariableText(effect, "source"));
    // A player cast turns the target ally, except that an already possessed, non-hostile target
    // keeps its side.
    if (source == CLevel::kPlayerKey) {
        if (!(possessed && side != "hostile"))
            target.GetVariable("side")->SetString("ally");
    } else if (CEntity* const caster = level.FindEntity(source)) {
        // A caster that left has no side to hand on.
        const std::string casterSide(VariableText(*caster, "side"));
        // Another caster hands on its own side unless the target is already possessed onto that
        // side; a caster no longer found changes no side, yet the duration below is still set.
        if (!(possessed && side == casterSide))
            target.GetVariable("side")->SetString(casterSide);
    }
    // Possession lasts d times possess_duration, and a running charm is ended so the two states
    // are not both in force.
    target.GetVariable("state_possess")->SetInt(ProductToInt(d, Tuning("possess_duration")));
    if (VariableInt(target, "state_charm") > 0)
        target.GetVariable("state_charm")->SetInt(0);
    return true;
}

bool Charm(CLevel&, CEntity&, CEntity& target, const std::string& key, int d) {
    if (!IsCharacter(key))
        return false;
    KeepOriginalSide(target);
    // Charm length is d times charm_duration; the side is only remembered here, not changed.
    target.GetVariable("state_charm")->SetInt(ProductToInt(d, Tuning("charm_duration")));
    return true;
}

bool Curse(CLevel& level, CEntity& effect, CEntity& target, const std::string& key, int d) {
    if (IsCharacter(key)) {
        // A cursed character gets a fixed duration, with points that grow with d.
        target.GetVariable("state_curse")->SetInt(Tuning("curse_duration"));
        target.GetVariable("state_cursepoints")
            ->SetInt(MultiplyAddToInt(Tuning("curse_mult"), d, Tuning("curse_plus")));
        return true;
    }
    // The player is cursed through the level globals instead, with points set to the negated skill
    // level rather than from d, and stats recalculated at once so the curse shows now.
    if (key != CLevel::kPlayerKey)
        return false;
    CVariableTable& globals = LevelGlobals();
    globals.GetVariable("state_curse")->SetInt(Tuning("curse_duration"));
    globals.GetVariable("state_cursepoints")->SetInt(NegatedToInt(VariableInt(effect, "level")));
    RecalcPlayerStats(level);
    return true;
}

bool Slow(CLevel&, CEntity&, CEntity& target, const std::string& key, int d) {
    if (!IsCharacter(key))
        return false;
    // Speed is halved at once; state_slow holds how long it lasts, growing with d.
    target.SetSpeedDivisor(2);
    target.GetVariable("state_slow")->SetInt(MultiplyAddToInt(d, Tuning("slow_mult"), Tuning("slow_plus")));
    return true;
}

bool Spook(CLevel&, CEntity&, CEntity& target, const std::string& key, int d) {
    // Only hostile characters can be spooked; any other side counts as no effect.
    if (!IsCharacter(key) || VariableText(target, "side") != "hostile")
        return false;
    target.GetVariable("state_spook")->SetInt(ProductToInt(d, Tuning("spook_duration")));
    return true;
}

} // namespace

void ApplySleep(CLevel& level, CEntity& effect) { ApplyState(level, effect, "SLEEP", false, Sleep); }
void ApplyPossess(CLevel& level, CEntity& effect) { ApplyState(level, effect, "POSSESS", false, Possess); }
void ApplyCharm(CLevel& level, CEntity& effect) { ApplyState(level, effect, "CHARM", false, Charm); }
void ApplyCurse(CLevel& level, CEntity& effect) { ApplyState(level, effect, "CURSE", true, Curse); }
void ApplySlow(CLevel& level, CEntity& effect) { ApplyState(level, effect, "SLOW", true, Slow); }
void ApplySpook(CLevel& level, CEntity& effect) { ApplyState(level, effect, "SPOOK", true, Spook); }

void ApplyHeal(CLevel& level, CEntity& effect) {
    const std::string key(VariableText(effect, "target"));
    // HEAL has no resistance check: the amount is heal_mult times the skill level, so a tuning of
    // 10 at level 3 heals 30.
    const int amount = ProductToInt(Tuning("heal_mult"), VariableInt(effect, "level"));
    CEntity* const target = key.empty() ? nullptr : level.FindEntity(key);
    // The player is healed by key even when no entity is found for it; a target that is neither
    // player nor character is not healed, yet still gets the message if found.
    if (key == CLevel::kPlayerKey)
        HealPlayer(level, amount);
    else if (target && IsCharacter(key))
        RecalcHealth(level, *target, amount);
    // Without an entity there is nothing to float the message over and no reactions to look
    // through.
    if (!target)
        return;
    level.AddFloatingMessage(
        target, std::to_string(amount) + " " + std::string(VariableText(LevelGlobals(), "msg_heal")),
        CLevel::kMessageGreen);
    // Only the first slot reacting to HEAL counts; the loop stops there even when that slot's
    // cutscene name is empty.
    for (int i = 0; i < VariableCount(*target, "num_interactive_skills"); ++i)
        if (VariableText(*target, JoinNameIndex("skill_react", i)) == "HEAL") {
            const std::string reaction(VariableText(*target, JoinNameIndex("skill_react_cutscene", i)));
            if (!reaction.empty())
                level.GetVariable("startcutscene")->SetString(reaction);
            break;
        }
}
