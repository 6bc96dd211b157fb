// The player's body answering a blow: neither routine changes his health
// (the blow or the trap already did). A blow that hit knocks him back
// away from the attacker, draws blood, makes him flinch and cry out and
// sounds on his armour (a parried one only rings on the shield), and a
// REVERSAL condition may turn part of the harm back on the attacker. A
// blow that missed is blocked, or dodged to one side.
#pragma once

class CEntity;
class CLevel;

// After a blow or a trap hit him; the attacker may be none (damage without
// a source): then he is not knocked back and nothing is reversed.
void PlayerTakeHit(CLevel& level, CEntity* attacker);
// After a character's blow at him missed.
void PlayerParry(CLevel& level, CEntity* attacker);
