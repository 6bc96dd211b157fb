// The loading screen as the core sees it: long reads and writes (process
// state files) report their progress so that the screen keeps moving. The
// runtime installs the engine's loading screen; without one nothing is drawn.
#pragma once

class CLoadingScreenHooks {
public:
    virtual ~CLoadingScreenHooks() = default;
    virtual bool IsLoadingScreenOn() const = 0;
    // Progress from 0 to 1 of the current load.
    virtual void DrawLoadingScreen(float progress) = 0;
};

// Installs the hooks (null: no loading screen). Returns the previous hooks.
CLoadingScreenHooks* SetLoadingScreenHooks(CLoadingScreenHooks* hooks);

bool IsLoadingScreenOn();
// Draws only while the loading screen is on.
void ReportLoadingProgress(float progress);
