// The player's blows: an attack requested by the controls is carried out
// on the first tick of its striking animation, and its hit resolved.
#pragma once

class CEntity;
class CLevel;

// Carries out an attack that is due (also while stunned). Stand-in until attacks are built: does nothing.
void ExecutePlayerAttack(CLevel& level, CEntity& player);
