// Skills cast at a character: CURSE, SLOW, SPOOK, CHARM, POSSESS and SLEEP
// send one to four sparks along curved flights to the target, where they
// circle it, and take effect when the last one runs out unless the target
// resists; HEAL raises sparkles and a glow over the target and heals it
// when the glow ends; RUSH at a character is a movement skill. The casting
// freezes the world for 60 ticks.
#pragma once

#include <string_view>

class CEntity;
class CLevel;

// The skill of the caster at the target; other names do nothing.
void StartTargetSkill(CLevel& level, CEntity& caster, CEntity& target, std::string_view skill,
                      int skillLevel);
// The sparks of a state skill; a level of 0 makes none but still freezes.
void CreateTargetingEffect(CLevel& level, CEntity& caster, CEntity& target, std::string_view skill,
                           int skillLevel);
void StartHeal(CLevel& level, CEntity& caster, CEntity& target, int skillLevel);

// The skills taking effect when their last spark (or the heal's glow)
// runs out. The lines spoken are the player's, whoever cast.
void ApplySleep(CLevel& level, CEntity& effect);
void ApplyPossess(CLevel& level, CEntity& effect);
void ApplyCharm(CLevel& level, CEntity& effect);
void ApplyCurse(CLevel& level, CEntity& effect);
void ApplySlow(CLevel& level, CEntity& effect);
void ApplySpook(CLevel& level, CEntity& effect);
void ApplyHeal(CLevel& level, CEntity& effect);
