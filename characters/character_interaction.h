// The player's clicks on a character: talking, trading, searching a body
// or examining it.
#pragma once

class CEntity;
class CLevel;

// Kind 1 uses (talk, trade, search), kind 2 examines; other kinds do nothing.
// Stand-in until interaction is built: does nothing.
void InteractWithCharacter(CLevel& level, CEntity& player, CEntity& npc, int kind);
