// A fighter's fight: whom it fights (and heals), its combat set-up, the
// pauses between attacks and skills, engaging, turning to its target,
// choosing and starting an action, releasing the blow, the shot or the
// skill at the right animation, and moving as its style says between
// actions. The style is the behaviour's prefix: "melee", "range",
// "hitnrun" or "still" ("melee_fight"); any other fighter fights as melee.
// With no target in sight it follows its "follow_entity".
#pragma once

class CEntity;
class CLevel;

enum class FightStyle { Melee, Range, HitAndRun, Still };

// One tick of a character whose behaviour ends in "fight".
void NpcFight(CLevel& level, CEntity& npc);
// The combat variables completed once, then the style's gate and the reach
// of the attacks and skills: true when some attack or skill is in reach and
// the gate passes (only then are the two answers written).
bool InitNpcCombat(CLevel& level, CEntity& npc, bool& attackInReach, bool& skillInReach, CEntity& target,
                   CEntity* friendToHeal, FightStyle style);
