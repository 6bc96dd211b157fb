#include "ui/kit/standard_screens.h"

#include "runtime/screens/cursor_process.h"
#include "runtime/engine.h"
#include "runtime/screens/fader_process.h"
#include "runtime/screens/loading_process.h"

CProcess* FindScreenProcess(std::string_view name) {
    return g_engine ? g_engine->FindProcess(name) : nullptr;
}

bool IsLoadingScreenUp() {
    CLoadingProcess* const loading = g_engine ? g_engine->GetLoadingScreen() : nullptr;
    return loading && loading->IsVisible();
}

void SetCursorShown(bool shown) {
    if (CCursorProcess* const cursor = g_engine ? g_engine->GetCursor() : nullptr) {
        if (shown)
            cursor->ShowCursor();
        else
            cursor->HideCursor();
    }
}

void StartFade(std::string_view fader, float visibility, float increment) {
    if (auto* const process = FindScreen<CFaderProcess>(fader))
        process->StartFade(visibility, increment);
}

bool IsFading(std::string_view fader) {
    auto* const process = FindScreen<CFaderProcess>(fader);
    return process && process->IsFading();
}
