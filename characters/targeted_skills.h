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
