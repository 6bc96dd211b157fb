// The player's blows. The action state machine starts an attack move; on
// the strike moment of its striking sequence (frame 0 of it, before any time
// is spent on the frame) ExecutePlayerAttack releases the blow: a slash or
// thrust is resolved at once on the character or object under the cursor
// (or the rush's target), a bow looses an arrow effect that resolves its
// hit when it arrives, a gun's shot is resolved at once with smoke and
// sound. ResolvePlayerHit decides whether one blow hits a character and
// applies all that follows.
#pragma once

#include <string_view>

class CEntity;
class CLevel;

// Once a tick: releases the blow that is due (also while stunned).
void ExecutePlayerAttack(CLevel& level, CEntity& player);
// One blow of that kind ("slash", "thrust", "bow", "shoot") at a character
// in reach: the charms it breaks, the hit chance, the miss, the damage on
// the total and a body part, the texts, the weapon's special, the charged
// skill's effects and the character's wound or death.
void ResolvePlayerHit(CLevel& level, CEntity& target, std::string_view kind);
