// What the fighting code shares: the attack and skill slots, a skill's
// reach, and the free animations between actions.
#pragma once

#include "core/variables/hot_name.h"

#include <string>
#include <string_view>

class CEntity;

inline constexpr int kAttackSlots = 3;
inline constexpr int kSkillSlots = 2;
// Uses of a slot that never run out.
inline constexpr int kUnlimited = -1;

// The slot variables a fighter reads on every tick, as handles by slot.
struct SlotNames {
    CHotNameRow attackRange{"attack_range", kAttackSlots};
    CHotNameRow attackUses{"attack_numtimes", kAttackSlots};
    CHotNameRow attackShot{"attack_rs", kAttackSlots};
    CHotNameRow skillUses{"chakra_numtimes", kSkillSlots};
};
const SlotNames& GetSlotNames();

// The globals' "npc_skills_<skill>_range" of the slot's skill; -1 is the
// character's sight.
float SkillRange(CEntity& npc, int slot);
// Standing, walking or idling: between actions.
bool IsFreeAnimation(int animation);
