// The cursor in the level: its point on the ground (worked out by the tick),
// and what the cursor shows over what lies under it.
#include "world/level.h"

#include "core/variable.h"
#include "world/level_globals.h"
#include "world/level_processes.h"

bool CLevel::GetCursorGroundPoint(float& x, float& y) const {
    if (!g_cursorOnGround)
        return false;
    x = g_mouseWorldX;
    y = g_mouseWorldY;
    return true;
}

// Stand-in until the carried item's cursor rule is built: nothing.
void CLevel::UpdateCursorItem() {}

// Stand-in until the cursor's targeting rule is built: the plain cursor,
// hidden while an item is carried.
void CLevel::UpdateCursorTarget() {
    if (VariableInt(LevelGlobals(), "cursor_count") != 0)
        HideLevelCursor();
    else
        ShowLevelCursor(true);
}

// Stand-in until dropping the carried item is built: nothing.
void CLevel::DropCursorItem() {}
