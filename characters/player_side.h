// The player's side of a character's blow: his defence, whether he parries,
// his parry or dodge of a miss, and his reaction to a hit. The player's
// combat rules provide them; until they are in the tree these stand-ins
// answer: no defence, no parry, and no reaction.
#pragma once

#if __has_include("player/player_hit.h") && __has_include("player/combat_formulas.h")
#include "player/combat_formulas.h"
#include "player/player_hit.h"
#else
class CEntity;
class CLevel;

inline int GetPlayerDefenseValue(CLevel&) { return 0; }
inline bool IsPlayerParrying(CLevel&) { return false; }
inline void PlayerParry(CLevel&, CEntity*) {}
inline void PlayerTakeHit(CLevel&, CEntity*) {}
#endif
