/*
 * IsNpcAttacking ignores the level and the character, null included, and answers false.
 */
#include "characters/target_choice.h"

bool IsNpcAttacking(CLevel&, CEntity*) { return false; }
