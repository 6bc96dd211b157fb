// Effect objects: the effects catalogue that the combat code, the skill
// code, traps and scripts make effects from by kind name (a rising sign,
// blood, smoke, lightning, charge rings, auras, hit sparks, arrows and
// projectiles), each an effect entity (effect_entities.h).
#pragma once

#include <string_view>

class CEntity;
class CLevel;

// Makes the effect of that kind for the source (toward the target when one
// is given; colour empty for the selected colour) and returns the entity
// made (for "chargeup2" its ring); null for a kind outside the catalogue.
CEntity* CreateEffect(CLevel& level, CEntity& source, CEntity* target, std::string_view kind,
                      std::string_view colour);
