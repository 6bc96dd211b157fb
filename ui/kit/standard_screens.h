// The standard processes as a screen reaches them: found by name and kind,
// the loading screen's state, the cursor shown or hidden, the faders. Each
// is harmless without an engine or without that process: it finds nothing
// and does nothing.
#pragma once

#include "core/entities/process.h"

#include <string_view>

// The engine's process registered under the name; null when there is none.
CProcess* FindScreenProcess(std::string_view name);
// The same, when it is of the given kind.
template <class T> T* FindScreen(std::string_view name) { return dynamic_cast<T*>(FindScreenProcess(name)); }

// The loading screen is up (visible).
bool IsLoadingScreenUp();
// The cursor process shows or hides the cursor.
void SetCursorShown(bool shown);
// The named fader starts a fade toward the visibility by the increment a tick.
void StartFade(std::string_view fader, float visibility, float increment);
bool IsFading(std::string_view fader);
