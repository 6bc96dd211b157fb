// COptionsScreen: the hub of the settings, an overlay screen with four
// choices: video, audio, controls and back to where it was opened from
// (the main menu, or the in-game menu with its options choice focused).
#pragma once

#include "core/entities/process.h"

class COptionsScreen : public CGenericProcess {
public:
    bool Load() override;
    void Update() override;
    void Draw() override;
};
