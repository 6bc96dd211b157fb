// The system cursor's show counter: each show adds one, each hide takes one
// away, and the cursor is visible while the count is 0 or more (it starts
// at 0, visible). The count is kept across windows; a new window takes the
// current state. Main thread only.
#pragma once

namespace platform {

// Returns the new count.
int ShowCursor(bool show);
int GetCursorShowCount();
// Applies the count to the current video system (called when a window opens).
void ApplyCursorState();

} // namespace platform
