/*
 * Provides the shared slot-variable handles, built once on first use. It also looks up a slot
 * skill's reach in the level globals by skill name, and tests for the animations between actions.
 */
#include "characters/fighting/npc_combat.h"

#include "characters/behaviour/npc_animation.h"
#include "core/entities/entity.h"
#include "core/variables/letter_case.h"
#include "core/variables/variable.h"
#include "world/level/level.h"

namespace {
// A skill range of -1 reaches as far as the character sees.
constexpr float kSightRange = -1.0f;
} // namespace

const SlotNames& GetSlotNames() {
    static const SlotNames names;
    return names;
}

float SkillRange(CEntity& npc, int slot) {
    const std::string skill = LowerCase(VariableText(npc, JoinNameIndex("chakra_skill", slot)));
    const float range = static_cast<float>(VariableInt(LevelGlobals(), "npc_skills_" + skill + "_range"));
    // Example: a slot skill "Heal" reads "npc_skills_heal_range"; a stored value of -1 returns the
    // character's "sight_distance" instead.
    return range == kSightRange ? VariableFloat(npc, "sight_distance"_hot) : range;
}

bool IsFreeAnimation(int animation) {
    return animation == npc_anim::kStand || animation == npc_anim::kWalk || animation == npc_anim::kIdle;
}
