// The steps of a character's tick, for the files that hold them.
#pragma once

#include <string>
#include <string_view>

class CEntity;
class CLevel;

// The entity still stands under the key (a script may remove or rename it).
bool StillThere(CLevel& level, const std::string& key, const CEntity& npc);

void ApplyNpcTint(CLevel& level, CEntity& npc, bool hovered);
// False when the character went away during the step.
bool RunDeathStep(CLevel& level, CEntity& npc);
// The character's behaviour; its key in the level orders its turns.
bool RunBehaviour(CLevel& level, std::string_view key, CEntity& npc);
bool RunFighterStep(CLevel& level, CEntity& npc);
void UpdateRandomLines(CLevel& level, CEntity& npc);
void ShowNpcMessage(CLevel& level, CEntity& npc);
// The flash of a character struck by a blow; the start flag is shared by
// every character.
void UpdateBounceFlash(CEntity& npc);
