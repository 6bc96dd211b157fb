#include "player/needs.h"

void PlayerTimeTick(CLevel&, CEntity&) {}
