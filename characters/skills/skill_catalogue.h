// The skill catalogue: every chakra skill by its upper-case name, the
// start of the skills a caster casts on itself, the apply half that makes
// a skill take effect when the effect carrying it ("skilltype") runs out,
// and how well a target resists a skill.
#pragma once

#include "world/level/level_services.h"

#include <string_view>

class CEntity;
class CLevel;
class CVariableTable;

// Starts a self skill of the caster at the level (SUMMON, FOCUS, AVOID,
// PROJECT, FLASH, READ, SENSE, ASTRAL, REVERSAL; names compared whole and
// case-sensitive). "ASTRAL" in astral form ends it. A name outside the
// catalogue starts nothing, and a cast the player began ends there.
void StartSelfSkill(CLevel& level, CEntity& caster, std::string_view skill, int skillLevel);
// The skill the effect carries takes effect; nothing for a "skilltype"
// that applies nothing. The effect may be renamed or gone afterwards.
void ApplySkill(CLevel& level, CEntity& effect);
// The target's resist level against the skill: its first reaction entry
// naming the skill, whose index is stored in `index`; 0 (index unchanged)
// when none does.
int GetSkillResistance(CEntity& target, std::string_view skill, int& index);
// The same without the index, as the hit code asks for it.
int GetSkillResistance(CLevel& level, CEntity& target, std::string_view skill);

// Where a skill writes its result: the character named by the effect's
// "source" when that begins with "npc" (null when it has left the level),
// otherwise the globals, where the player's conditions live.
CVariableTable* ConditionHome(CLevel& level, CEntity& effect);
// The globals "is_casting" cleared: the cast is over, whoever cast it.
void EndCasting();

// Whether a start of that way knows the skill by that name: the self
// skills above; CURSE, SLOW, SPOOK, CHARM, POSSESS, SLEEP, HEAL and RUSH
// at a character; TELEPORT and RUSH toward a ground point; AIM, STRIKE,
// COMBO, STUN, BLIND and DRAIN charged into a blow.
bool StartsSkill(ESkillStart start, std::string_view skill);
// A character's skill slots (chakra_skill0, chakra_skill1, as many as his
// num_skills) that name no skill of the catalogue in any letter case: he
// never casts them, and the level logs each once.
void ReportUnknownNpcSkills(CLevel& level, CEntity& npc);
