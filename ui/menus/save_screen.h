// CSaveScreen: the slot page of the load screen with a typed description.
// Selecting a slot other than the quick save loads its description into the
// screen variable "savedescription" and attaches the engine's text line to
// it (31 characters); ok, Enter or a second click on the selected row hands
// the slot and its description to the HUD ("ui" variables "savegame" and
// "savegamedescription"), which saves once the overlay has closed. Opened
// by the in-game menu only; cancel returns to it.
#pragma once

#include "core/entities/process.h"

class CSaveScreen : public CGenericProcess {
public:
    CSaveScreen() = default;
    // The engine's text line never outlives the variable it edits.
    ~CSaveScreen() override;
    CSaveScreen(const CSaveScreen&) = delete;
    CSaveScreen& operator=(const CSaveScreen&) = delete;

    bool Load() override;
    void Update() override;
    void Draw() override;
};
