#include "player/bow_aim.h"

void UpdateBowAim(CLevel&, CEntity&) {}
