// Randomised appearance and revival at the spawn. An entity's "randomize"
// says when it may appear ("day", "night" or "both") and its chance in
// percent ("day30"); the roll happens only in the named half of the day.
// Dead characters take part only when their "random_revive" is set, and
// come back alive when they win the roll.
#include "world/level/level.h"

#include "core/entities/entity.h"
#include "core/maths/random.h"
#include "core/services.h"
#include "core/variables/numbers.h"
#include "core/variables/variable.h"
#include "world/level/level_globals.h"

#include <array>
#include <string>
#include <string_view>

namespace {

struct AppearanceRule {
    std::string_view prefix;
    bool byDay;
    bool byNight;
};

constexpr std::array<AppearanceRule, 3> kRules = {{
    {"day", true, false},
    {"night", false, true},
    {"both", true, true},
}};

} // namespace

void CLevel::ApplyRandomAppearance(CEntity& entity) {
    const std::string randomize(VariableText(entity, "randomize"));
    if (randomize.empty())
        return;
    const std::string key(VariableText(entity, "name"));
    const bool character = KeyBeginsWith(key, "npc");
    const bool dead = VariableText(entity, "state") == "dead";
    if (character && dead && !VariableIsTrue(entity, "random_revive"))
        return;

    const AppearanceRule* rule = nullptr;
    for (const AppearanceRule& candidate : kRules)
        if (randomize.starts_with(candidate.prefix))
            rule = &candidate;
    if (!rule) {
        LogPrintf("Error: wrong syntax - randomize: %s\n", key.c_str());
        return;
    }
    entity.GetVariable("light_showbyday")->SetInt(rule->byDay ? 1 : 0);
    entity.GetVariable("light_showbynight")->SetInt(rule->byNight ? 1 : 0);
    if (!(g_isNight ? rule->byNight : rule->byDay))
        return;

    const int chance = ParseInt(std::string_view(randomize).substr(rule->prefix.size()));
    if (Random() % 100 < chance) {
        if (character) {
            entity.GetVariable("is_enabled")->SetInt(1);
            entity.GetVariable("revive")->SetInt(dead ? 1 : 0);
        } else {
            entity.SetVisible(true);
        }
        const std::string point(VariableText(entity, "random_point"));
        if (!point.empty())
            if (const CEntity* const target = FindEntity(point))
                entity.SetPosition(target->GetPositionX(), target->GetPositionY(), target->GetPositionZ());
    } else {
        entity.GetVariable("light_showbyday")->SetInt(0);
        entity.GetVariable("light_showbynight")->SetInt(0);
    }
}
