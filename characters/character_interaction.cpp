#include "characters/character_interaction.h"

void InteractWithCharacter(CLevel&, CEntity&, CEntity&, int) {}
