#include "characters/targeted_skills.h"

void StartTargetSkill(CLevel&, CEntity&, CEntity&, std::string_view, int) {}
