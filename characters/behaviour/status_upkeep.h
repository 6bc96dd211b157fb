// A character's status upkeep, once a tick after the moves.
#pragma once

class CEntity;
class CLevel;

// A rush carried on, a dead character's side given back once, the icons of
// its conditions and, while the player senses, a fighter's life bars.
void UpdateStatusIcons(CLevel& level, CEntity& npc);
