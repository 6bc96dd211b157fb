// What a blow that hit a character leaves: blood, then death (or, for a
// character that cannot die, giving up the fight) when the blow was fatal,
// otherwise a knock-back away from the attacker and a hit sound.
#pragma once

class CEntity;
class CLevel;

// The character's "state" "dying" marks a fatal blow. The attacker is a
// character, the player or whatever dealt the damage. The character may be
// gone afterwards (its death script may remove it).
void KillOrHurtCharacter(CLevel& level, CEntity& npc, CEntity& attacker);
