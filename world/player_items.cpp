// What the player's controls ask of the items: stand-ins until the items
// are built.
#include "world/level.h"

int CLevel::PlayerHasItem(std::string_view) { return 0; }

void CLevel::ClickObject(CEntity&, CEntity&, int) {}

void CLevel::UseOrExamineItem(CEntity&, CEntity&, int) {}
