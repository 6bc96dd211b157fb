/*
 * Connects the level's character services to the functions that carry them out. The level calls
 * the characters' code through this table of function pointers, so the table has to be installed
 * before the level calls any of these services. Each slot set here takes the function of the same
 * name from the included headers, and slots this function does not set keep what they held.
 */
#include "characters/character_services.h"

#include "characters/behaviour/npc_update.h"
#include "characters/behaviour/status_upkeep.h"
#include "characters/character_interaction.h"
#include "characters/effects/effect_entities.h"
#include "characters/effects/effect_objects.h"
#include "characters/effects/effect_update.h"
#include "characters/effects/status_icons.h"
#include "characters/fighting/character_health.h"
#include "characters/fighting/character_wounds.h"
#include "characters/fighting/hit_formulas.h"
#include "characters/fighting/target_choice.h"
#include "characters/skills/fight_skills.h"
#include "characters/skills/movement_skills.h"
#include "characters/skills/skill_catalogue.h"
#include "characters/skills/skill_selection.h"
#include "characters/skills/skill_wait.h"
#include "characters/skills/targeted_skills.h"
#include "world/level/level_services.h"

// Overwrites the slots it sets, so calling it again only stores the same pointers once more.
void InstallCharacterServices(CLevelServices& services) {
    services.InitNpcStats = InitNpcStats;
    services.ExpireTimedStates = ExpireTimedStates;
    services.RecalcHealth = RecalcHealth;
    services.UpdateNpc = UpdateNpc;
    services.UpdateStatusIcons = UpdateStatusIcons;
    services.StartSelfSkill = StartSelfSkill;
    services.StartTargetSkill = StartTargetSkill;
    services.StartMoveSkill = StartMoveSkill;
    services.ChargeFightSkill = ChargeFightSkill;
    services.StartsSkill = StartsSkill;
    services.IsNpcAttacking = IsNpcAttacking;
    services.InteractWithCharacter = InteractWithCharacter;
    // Effects, status icons, skill entities and healing come from the effects library, while the
    // lines above come from behaviour, fighting, skills and interaction.
    services.CreateEffect = CreateEffect;
    services.ShowStatusIcon = ShowStatusIcon;
    services.RemoveStatusIcon = RemoveStatusIcon;
    services.RefreshStatusIcons = RefreshStatusIcons;
    services.UpdateEffects = UpdateEffects;
    services.UpdateSkillWait = UpdateSkillWait;
    services.UpdateSkillSelection = UpdateSkillSelection;
    services.GetSkillResistance = GetSkillResistance;
    services.CreateSkillEntity = CreateSkillEntity;
    services.UpdateRush = UpdateRush;
    services.GetDefense = GetDefense;
    services.BounceCharacter = BounceCharacter;
    services.KillOrHurtCharacter = KillOrHurtCharacter;
    services.CreateHealEffect = CreateHealEffect;
}
