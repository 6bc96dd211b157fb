/*
 * Empty definitions: starting a self skill or applying an effect's skill does nothing.
 */
#include "characters/skill_catalogue.h"

void StartSelfSkill(CLevel&, CEntity&, std::string_view, int) {}

void ApplySkill(CLevel&, CEntity&) {}
