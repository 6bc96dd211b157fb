// Whom a character fights, and what a fighter is doing: choosing targets,
// line of sight, and whether a character is in the middle of a blow or a
// cast.
#pragma once

class CEntity;
class CLevel;

// True while the character swings a blow; false for null. Stand-in until targets are built: false.
bool IsNpcAttacking(CLevel& level, CEntity* npc);
