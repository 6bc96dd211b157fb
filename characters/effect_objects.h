// Effect objects: the entities that show hits, auras, arrows, projectiles
// and skill flights, made by kind from the effects catalogue.
#pragma once

#include <string_view>

class CEntity;
class CLevel;

// Makes the effect of that kind for the source (toward the target when one
// is given; colour empty for none) and returns the entity made, null for a
// kind outside the catalogue. Stand-in until the effects are built: makes nothing.
CEntity* CreateEffect(CLevel& level, CEntity& source, CEntity* target, std::string_view kind,
                      std::string_view colour);
