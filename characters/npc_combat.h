// What the fighting code shares: the attack and skill slots, a skill's
// reach, and the free animations between actions.
#pragma once

#include <string>
#include <string_view>

class CEntity;

inline constexpr int kAttackSlots = 3;
inline constexpr int kSkillSlots = 2;
// Uses of a slot that never run out.
inline constexpr int kUnlimited = -1;

// The globals' "npc_skills_<skill>_range" of the slot's skill; -1 is the
// character's sight.
float SkillRange(CEntity& npc, int slot);
// Standing, walking or idling: between actions.
bool IsFreeAnimation(int animation);
