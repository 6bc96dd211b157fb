// CLoadScreen: the 99 save slots nine to a page, the screenshot of the
// selected slot, deleting slots, and the slot to load handed to the "ui"
// process (the main menu or the HUD), which loads it: the screen writes the
// slot's name into "ui"'s variable "loadgame" and closes. Opened as
// "overlay" by the main menu and by the in-game menu; cancel goes back to
// whichever opened it. The slot page itself is shared with the save screen
// (slot_page.h).
#pragma once

#include "core/entities/process.h"

class CLoadScreen : public CGenericProcess {
public:
    CLoadScreen() = default;
    // The preview shown is over with the screen.
    ~CLoadScreen() override;
    CLoadScreen(const CLoadScreen&) = delete;
    CLoadScreen& operator=(const CLoadScreen&) = delete;

    bool Load() override;
    void Update() override;
    void Draw() override;
};
