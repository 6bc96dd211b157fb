// Skills cast at a target: the effect's flight toward it and the
// condition written on it when it arrives.
#pragma once

#include <string_view>

class CEntity;
class CLevel;

// Starts the skill of the caster at the target. Stand-in until the
// targeted skills are built: starts nothing.
void StartTargetSkill(CLevel& level, CEntity& caster, CEntity& target, std::string_view skill,
                      int skillLevel);

// The targeted skills taking effect when their last spark (or the heal's
// glow) runs out. Stand-ins until the targeted skills are built.
void ApplySleep(CLevel& level, CEntity& effect);
void ApplyPossess(CLevel& level, CEntity& effect);
void ApplyCharm(CLevel& level, CEntity& effect);
void ApplyCurse(CLevel& level, CEntity& effect);
void ApplySlow(CLevel& level, CEntity& effect);
void ApplySpook(CLevel& level, CEntity& effect);
void ApplyHeal(CLevel& level, CEntity& effect);
