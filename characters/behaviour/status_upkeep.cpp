// A character's upkeep after the moves: a rush carried on, the side a dead
// character had before given back once, one icon for each condition in
// force, and two life bars over each fighter while the player senses.
#include "characters/behaviour/status_upkeep.h"

#include "characters/effects/effect_entities.h"
#include "characters/effects/status_icons.h"
#include "characters/skills/movement_skills.h"
#include "core/entities/entity.h"
#include "core/variables/variable.h"
#include "world/level/level.h"

#include <array>
#include <string>
#include <string_view>

namespace {

// Pairs a condition's counter with the icon shown while that counter is above 0.
struct ConditionIcon {
    const CHotName& counter;
    int icon;
};
// Shown for every character, in this order.
const std::array<ConditionIcon, 3> kEveryoneIcons = {
    {{"state_sleep"_hot, 12}, {"state_curse"_hot, 7}, {"state_slow"_hot, 8}}};
// Shown for fighters, in this order (poison needs its rate as well).
const std::array<ConditionIcon, 7> kFighterIcons = {{{"state_spook"_hot, 9},
                                                     {"state_stun"_hot, 4},
                                                     {"state_avoid"_hot, 1},
                                                     {"state_focus"_hot, 2},
                                                     {"state_poison"_hot, 0},
                                                     {"state_possess"_hot, 10},
                                                     {"state_blind"_hot, 5}}};
// Charm's icon comes last and shows for every character, fighter or not.
const ConditionIcon kCharmIcon = {"state_charm"_hot, 6};
constexpr const char* kLifeBarRenderer = "data/ui/game/lifebar.rs";
constexpr float kLifeBarRise = 0.25f;

bool InForce(CEntity& npc, const CHotName& counter) { return VariableInt(npc, counter) > 0; }

void ShowIcon(CLevel& level, CEntity& npc, const ConditionIcon& entry) {
    if (InForce(npc, entry.counter))
        ShowStatusIcon(level, npc, entry.icon);
}

// Null when a full table refused it.
CEntity* MakeBar(CLevel& level, const std::string& key, float red, float green, float blue) {
    // Both bars show by day and by night; when the level refuses the key the caller gets null.
    auto* const bar = new CEntity(&level);
    bar->SetRenderer(kLifeBarRenderer);
    bar->SetColor(red, green, blue);
    bar->GetVariable("light_showbyday"_hot)->SetBool(true);
    bar->GetVariable("light_showbynight"_hot)->SetBool(true);
    return level.AddEntity(key, bar) ? bar : nullptr;
}

void ShowLifeBars(CLevel& level, CEntity& npc) {
    const std::string name(VariableText(npc, "name"_hot));
    const std::string lifeKey = "sfxIconSenseLife_" + name, fullKey = "sfxIconSenseLifeMax_" + name;
    // The longer key decides: a cut one would replace another entity.
    if (!IsEffectKeyUsable(fullKey))
        return;
    CEntity* life = level.FindEntity(lifeKey);
    CEntity* full = level.FindEntity(fullKey);
    // The bars are made together only when the life bar is missing. If the second one is refused,
    // later ticks find the life bar and never make the other, so only the life bar is updated.
    if (!life) {
        life = MakeBar(level, lifeKey, 0.5f, 1.0f, 0.5f);
        if (!life)
            return;
        full = MakeBar(level, fullKey, 1.0f, 0.5f, 0.5f);
    }
    const int maximum = VariableInt(npc, "health_totalmult"_hot);
    // Without a maximum the bar shows empty.
    const float share =
        maximum > 0 ? static_cast<float>(VariableInt(npc, "health_total"_hot)) / static_cast<float>(maximum)
                    : 0.0f;
    // The life bar sits 0.25 off the full bar's place, both at the character's first bound corner.
    life->SetPosition(npc.GetBoundX1(), npc.GetBoundY1() - kLifeBarRise, npc.GetPositionZ());
    life->SetScale(1.0f, share, 0.0f);
    life->Update(false);
    life->GetVariable("maintained"_hot)->SetBool(true);
    life->RequestTextureSet();
    if (full) {
        full->SetPosition(npc.GetBoundX1(), npc.GetBoundY1(), npc.GetPositionZ());
        full->GetVariable("maintained"_hot)->SetBool(true);
        full->RequestTextureSet();
    }
}

} // namespace

// A rush is carried on even for the dead. A dead character gets its original side back once,
// guarded by "states_removed", and shows nothing. "no_statusicon" hides icons but not life bars.
void UpdateStatusIcons(CLevel& level, CEntity& npc) {
    if (VariableIsTrue(npc, "is_rushing"_hot))
        UpdateRush(level, npc);
    if (VariableText(npc, "state"_hot) == "dead") {
        if (!VariableIsTrue(npc, "states_removed"_hot)) {
            if (const std::string side(VariableText(npc, "original_side"_hot)); !side.empty())
                npc.GetVariable("side"_hot)->SetString(side);
            npc.GetVariable("states_removed"_hot)->SetBool(true);
        }
        return;
    }
    const bool icons = !VariableIsTrue(npc, "no_statusicon"_hot);
    if (icons)
        for (const ConditionIcon& entry : kEveryoneIcons)
            ShowIcon(level, npc, entry);
    const bool sensing = VariableInt(LevelGlobals(), "state_sense"_hot) > 0;
    // Fighters are behaviours ending in "fight"; an astral one shows its icons and bars only while
    // the player senses.
    if (std::string_view(VariableText(npc, "behavior"_hot)).ends_with("fight") &&
        (VariableInt(npc, "state_astral"_hot) <= 0 || sensing)) {
        if (icons) {
            for (const ConditionIcon& entry : kFighterIcons) {
                // Poison is the entry with icon 0; its icon needs a poison rate above 0 too.
                if (entry.icon == 0 && VariableInt(npc, "state_poisonrate"_hot) <= 0)
                    continue;
                ShowIcon(level, npc, entry);
            }
        }
        if (sensing)
            ShowLifeBars(level, npc);
    }
    if (icons)
        ShowIcon(level, npc, kCharmIcon);
}
