#include "characters/movement_skills.h"

void UpdateRush(CLevel&, CEntity&) {}
