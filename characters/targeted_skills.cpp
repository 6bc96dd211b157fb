/*
 * Gives the targeted-skill start and each apply call an empty body, so calling any of them changes
 * nothing.
 */
#include "characters/targeted_skills.h"

void StartTargetSkill(CLevel&, CEntity&, CEntity&, std::string_view, int) {}

void ApplySleep(CLevel&, CEntity&) {}
void ApplyPossess(CLevel&, CEntity&) {}
void ApplyCharm(CLevel&, CEntity&) {}
void ApplyCurse(CLevel&, CEntity&) {}
void ApplySlow(CLevel&, CEntity&) {}
void ApplySpook(CLevel&, CEntity&) {}
void ApplyHeal(CLevel&, CEntity&) {}
