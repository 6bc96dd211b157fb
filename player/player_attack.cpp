#include "player/player_attack.h"

void ExecutePlayerAttack(CLevel&, CEntity&) {}
