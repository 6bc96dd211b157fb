/*
 * Empty definitions: a rush tick and a movement-skill start each return at once.
 */
#include "characters/movement_skills.h"

void UpdateRush(CLevel&, CEntity&) {}

void StartMoveSkill(CLevel&, CEntity&, std::string_view, int, float, float) {}
