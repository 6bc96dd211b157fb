// Whom a character fights, and what a fighter is doing: choosing targets,
// line of sight, and whether a character is in the middle of a blow or a
// cast.
#pragma once

class CEntity;
class CLevel;

// The nearest enemy within sight (friend mode: the nearest friend), by the
// sides "hostile" and "ally"; the whole cast is scanned on one call in eight
// on average, the other calls keep the current choice. Null for none.
CEntity* FindTarget(CLevel& level, CEntity& npc, bool friendMode);
// A straight line from (x1, y1) to (x2, y2) is blocked by another body (a
// character, the player, an object or a structure, and areas on levels that
// let them block), unless the first body on it is the character's target.
bool IsLineBlocked(CLevel& level, CEntity& npc, float x1, float y1, float x2, float y2);
// True while the character swings a blow (animations 8 to 13); false for
// null and for the player.
bool IsNpcAttacking(CLevel& level, CEntity* npc);
// True while the character casts (animations 14 to 17); false for null and
// for the player.
bool IsNpcCasting(CLevel& level, CEntity* npc);
