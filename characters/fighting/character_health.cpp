#include "characters/fighting/character_health.h"

#include "characters/skills/skill_catalogue.h"
#include "core/entities/entity.h"
#include "core/variables/numbers.h"
#include "core/variables/variable.h"
#include "player/health_chakra.h"
#include "player/health_spread.h"
#include "world/level/level.h"
#include "world/level/level_globals.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

// Timed conditions, each counting ticks down to its end.
constexpr std::array<const char*, 11> kTimedStates = {
    "state_spook",  "state_stun",  "state_curse",   "state_slow",  "state_avoid", "state_focus",
    "state_poison", "state_sleep", "state_possess", "state_blind", "state_charm"};

// The order in which the parts take their shares of the total.
constexpr std::array<std::string_view, 5> kSharedPartOrder = {"head", "torso", "legs", "leftarm", "rightarm"};

std::string PartVariable(std::string_view part) { return "health_" + std::string(part); }
std::string PartMultiplier(std::string_view part) { return PartVariable(part) + "mult"; }

} // namespace

void InitNpcStats(CLevel& level, CEntity& npc) {
    ReportUnknownNpcSkills(level, npc);
    if (g_lightingFlag)
        npc.SetColor(0.8f, 0.8f, 0.8f);
    else
        npc.SetColor(0.2f, 0.35f, 0.5f);
    const int totalMaximum = VariableInt(npc, "health_totalmult");
    if (totalMaximum > 0) {
        // Without part maxima each part takes its share of the total.
        if (VariableInt(npc, "health_headmult") == 0) {
            for (const std::string_view part : kSharedPartOrder) {
                const float share = VariableFloat(LevelGlobals(), "npc_" + std::string(part) + "mult");
                npc.GetVariable(PartMultiplier(part))
                    ->SetInt(TruncateToInt(static_cast<float>(totalMaximum) * share));
            }
        }
        if (VariableInt(npc, "health_total") == 0) {
            npc.GetVariable("health_total")->SetInt(totalMaximum);
            for (const std::string_view part : kBodyParts)
                npc.GetVariable(PartVariable(part))->SetString(VariableText(npc, PartMultiplier(part)));
        }
    }
    if (VariableFloat(npc, "speed") == 0.0f) {
        npc.GetVariable("init_speed")->SetFloat(6.0f);
        npc.GetVariable("speed")->SetFloat(6.0f);
    } else {
        npc.GetVariable("init_speed")->SetString(VariableText(npc, "speed"));
    }
    if (VariableFloat(npc, "sight_distance") == 0.0f)
        npc.GetVariable("sight_distance")->SetFloat(600.0f);
    if (VariableFloat(npc, "sight_distance_mult") == 0.0f)
        npc.GetVariable("sight_distance_mult")->SetString(VariableText(npc, "sight_distance"));
}

void ExpireTimedStates(CLevel& level, CEntity& npc) {
    // A clock behind the level's leaving time (an edited or foreign save)
    // counts as no time away.
    const int elapsed =
        ClampToInt(std::max(0LL, static_cast<long long>(VariableInt(LevelGlobals(), "time_tic")) -
                                     VariableInt(level, "leave_tic")));
    for (const char* const name : kTimedStates) {
        CVariable* const state = npc.FindVariable(name);
        // Ended states are left at 1, so the next tick ends them with their
        // usual consequences.
        if (state && state->GetInt() > 0)
            state->SetInt(std::max(1, state->GetInt() - elapsed));
    }
    if (VariableText(npc, "state") == "dead" && !VariableIsTrue(npc, "revive")) {
        npc.SetVisible(false);
        npc.GetVariable("light_showbyday")->SetInt(0);
        npc.GetVariable("light_showbynight")->SetInt(0);
    }
    if (CVariable* const regen = npc.FindVariable("regen")) {
        if (regen->GetInt() == 0)
            regen->SetString(VariableText(LevelGlobals(), "npc_regen"));
        if (regen->GetInt() > 0 && elapsed / regen->GetInt() > 0)
            RecalcHealth(level, npc, elapsed / regen->GetInt());
        npc.GetVariable("regen_time")->SetString(regen->GetString());
    }
    if (CVariable* const disappear = npc.FindVariable("disappear_timer");
        disappear && disappear->GetInt() > 0) {
        disappear->SubInt(elapsed);
        // Hidden for good: the show flags go too, or the spawn's visibility
        // step would bring the character straight back.
        if (disappear->GetInt() <= 0) {
            npc.SetVisible(false);
            npc.GetVariable("light_showbyday")->SetInt(0);
            npc.GetVariable("light_showbynight")->SetInt(0);
        }
    }
}

void RecalcHealth(CLevel&, CEntity& npc, int points) {
    CVariable* const total = npc.GetVariable("health_total");
    // In 64 bits: a saved maximum and total may lie anywhere in the int range.
    const long long missing = static_cast<long long>(VariableInt(npc, "health_totalmult")) - total->GetInt();
    if (points == 0 || missing <= points) {
        total->SetString(VariableText(npc, "health_totalmult"));
        for (const std::string_view part : kBodyParts)
            npc.GetVariable(PartVariable(part))->SetString(VariableText(npc, PartMultiplier(part)));
        return;
    }
    total->SetInt(ClampToInt(static_cast<long long>(total->GetInt()) + points));
    if (points < 0)
        return;
    // A part above its maximum misses nothing.
    BodyPartAmounts lack{};
    for (std::size_t i = 0; i < kBodyParts.size(); ++i)
        lack[i] = std::max(0LL, static_cast<long long>(VariableInt(npc, PartMultiplier(kBodyParts[i]))) -
                                    VariableInt(npc, PartVariable(kBodyParts[i])));
    const BodyPartAmounts given = SpreadHealing(lack, points);
    for (std::size_t i = 0; i < kBodyParts.size(); ++i) {
        if (given[i] > 0) {
            CVariable* const part = npc.GetVariable(PartVariable(kBodyParts[i]));
            part->SetInt(ClampToInt(part->GetInt() + given[i]));
        }
    }
}
