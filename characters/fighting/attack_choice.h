// A fighter's pick among its up to three attacks and two skills, by
// weighted chance among those in reach and not spent (the shorter reach
// when shots are involved; a heal measured to the friend), and the start
// of the pick: a use spent, the pause set, the animation started; a skill
// only when its condition allows it.
#pragma once

#include "characters/fighting/npc_fight.h"

class CEntity;
class CLevel;

// Choices: nothing, attack slots 0 to 2, skill slots 0 and 1.
inline constexpr int kChoiceNothing = 0;
inline constexpr int kChoiceFirstAttack = 1;
inline constexpr int kChoiceFirstSkill = 4;

// The shared weight factors of the three attack slots (each 1 at the start).
float GetAttackWeightFactor(int slot);
void ResetAttackWeightFactors();

int ChooseNpcAttack(CLevel& level, CEntity& npc, CEntity& target, CEntity* friendToHeal, FightStyle style,
                    bool attackArmed, bool skillArmed);
void ScheduleNpcAction(CLevel& level, CEntity& npc, int choice, CEntity& target, CEntity* friendToHeal);
