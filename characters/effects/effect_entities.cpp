/*
 * Makes the numbered effect entities, keeps the seven chakra tints and checks that keys built from
 * other keys fit the entity table. Each new effect takes the next value of the globals'
 * "skill_number" as its key, is set up as an unlit, shadowless, reflected entity, and is then
 * fetched back from the level by that key. Colour names map to tints by an exact match in a fixed
 * table. Key lengths are compared with the list's name limit, and only the first refusal is
 * logged.
 */
#include "characters/effects/effect_entities.h"

#include "core/entities/entity.h"
#include "core/services.h"
#include "core/variables/list.h"
#include "core/variables/variable.h"
#include "world/level/level.h"

#include <array>
#include <string>

namespace {

constexpr const char* kEffectKeyPrefix = "sfxSkill";
// The colour fade moves each channel by 0.1 a tick, so a change from 0 to 1 takes ten ticks.
constexpr float kTintStep = 0.1f;

struct NamedTint {
    std::string_view name;
    ChakraTint tint;
};
// In the order of the chakra colours, brown first.
constexpr std::array<NamedTint, 7> kChakraTints = {{{"brown", {0.0f, 0.0f, 0.0f}},
                                                    {"red", {1.0f, 0.2f, 0.2f}},
                                                    {"orange", {1.0f, 0.6f, 0.2f}},
                                                    {"yellow", {1.0f, 1.0f, 0.1f}},
                                                    {"green", {0.1f, 1.0f, 0.1f}},
                                                    {"blue", {0.2f, 0.2f, 1.0f}},
                                                    {"white", {1.0f, 1.0f, 1.0f}}}};

} // namespace

CEntity* CreateSkillEntity(CLevel& level, std::string_view renderer, int timer) {
    CVariable* const counter = LevelGlobals().GetVariable("skill_number");
    // A saved count at the int range's end turns round: the keys stay new.
    counter->AddInt(1);
    // The counter is increased before it is read, so a counter at 5 gives the key for 6.
    const int number = counter->GetInt();
    auto* const effect = new CEntity(&level);
    if (!renderer.empty())
        effect->SetRenderer(renderer);
    effect->GetVariable("light_showbyday")->SetBool(true);
    effect->GetVariable("light_showbynight")->SetBool(true);
    effect->SetLit(false);
    effect->SetCastsShadow(false);
    effect->SetReflects(true);
    effect->GetVariable("timer")->SetInt(timer);
    const std::string key = JoinNameIndex(kEffectKeyPrefix, number);
    level.AddEntity(key, effect);
    // Returns what the level holds under the new key, not the pointer that was made.
    return level.FindEntity(key);
}

bool FindChakraTint(std::string_view colour, ChakraTint& tint) {
    // An exact, case-sensitive match: "Red" is not found, and the tint is left untouched.
    for (const NamedTint& entry : kChakraTints)
        if (entry.name == colour) {
            tint = entry.tint;
            return true;
        }
    return false;
}

std::string GetChakraColor(CEntity& entity, std::string_view colour) {
    // An empty colour takes the current selection. If "blue" is selected, the fade goes toward
    // (0.2, 0.2, 1.0) and "blue" is returned.
    const std::string used(colour.empty() ? VariableText(LevelGlobals(), "chakraselected_color") : colour);
    ChakraTint tint{};
    if (FindChakraTint(used, tint))
        entity.FadeColor(tint.red, tint.green, tint.blue, kTintStep, kTintStep, kTintStep);
    return used;
}

bool IsEffectKeyUsable(std::string_view key) {
    if (key.size() <= static_cast<std::size_t>(CList::kMaxNameLength))
        return true;
    // Static for the whole run, so any later key that is too long is refused without a log line.
    static bool logged = false;
    if (!logged) {
        logged = true;
        LogPrintf("Effect key too long, not made: %.*s\n", static_cast<int>(key.size()), key.data());
    }
    return false;
}
