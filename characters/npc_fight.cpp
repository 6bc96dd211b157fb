#include "characters/npc_fight.h"

void NpcFight(CLevel&, CEntity&) {}
