// CGameUi: the in-game HUD, the process "ui" while a game runs (new game,
// load game and the resumed game register a fresh one). Each tick it
// carries out the load and save requests that the load and save screens
// leave in its variables (loadgame; savegame with savegamedescription) and
// the quick load and quick save keys, shows its one-line message, and dims
// the world while an overlay screen is open. All its state is variables.
// The dashboard, its panels and their elements come with their own screens.
#pragma once

#include "core/process.h"

class CGameUi : public CGenericProcess {
public:
    CGameUi() = default;
    bool Load() override;
    void Update() override;

private:
    // False when the tick ends here (the HUD may be gone).
    bool HandleLoadRequest();
    void HandleSaveRequest();
    void ShowMessage();
    void DimUnderOverlay();
};
