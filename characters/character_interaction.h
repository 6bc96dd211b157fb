// The player's clicks on a character: talking to it, handing it the item
// on the cursor, paying a merchant, searching a corpse (the level's
// "container" opens the HUD's panel), or examining it (the level's
// "examine" variables fill the examine screen).
#pragma once

class CEntity;
class CLevel;

// Kind 1 (CLevel::kClickUse) uses, kind 2 (CLevel::kClickExamine)
// examines; other kinds do nothing. The character may be gone afterwards
// (a talk or item script may remove it).
void InteractWithCharacter(CLevel& level, CEntity& player, CEntity& npc, int kind);
// The examine part: a reading or examine cutscene, or the examine screen.
void ExamineCharacter(CLevel& level, CEntity& player, CEntity& npc);
