// One blow of a character, or one projectile it shot, settled on its
// target: hit or miss by the clamped chance, the damage off the total and
// one body part, the attack's special, the floating text, and the target's
// reaction (a character's wound or death, the player's hit).
#pragma once

class CEntity;
class CLevel;

// True when the blow hit. A null target, one that left the level or one
// outside the attacker's facing cone gives false, with nothing changed.
bool ResolveHit(CLevel& level, CEntity& attacker, int slot, CEntity* target);
