/*
 * Gives the effect call a body that makes no entity and returns null for every kind.
 */
#include "characters/effect_objects.h"

CEntity* CreateEffect(CLevel&, CEntity&, CEntity*, std::string_view, std::string_view) { return nullptr; }
