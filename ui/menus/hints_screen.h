// CHintsScreen: pages through the game's hint entries one at a time (a
// title, one or two blocks of text and a page line). The entries and the
// page shown are globals, so the page outlives the screen and is saved
// with the game. Opened by the in-game menu's help choice (cancel goes back
// there) and by the HUD's hint button (cancel returns to the game).
#pragma once

#include "core/entities/process.h"

class CHintsScreen : public CGenericProcess {
public:
    bool Load() override;
    void Update() override;
    void Draw() override;
};
