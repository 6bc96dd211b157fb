// Items lying in the level ("item" keys) in the level's tick.
#include "world/level.h"

// Stand-in until the world items' rule is built: nothing.
void CLevel::UpdateWorldItem(CEntity& item, bool cursorEntity) {
    (void)item;
    (void)cursorEntity;
}
