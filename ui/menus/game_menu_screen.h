// CGameMenuScreen: the in-game menu. For now a stand-in with its options
// choice and its return-to-game choice (cancel), enough for the options
// screen to come back to it.
#pragma once

#include "core/process.h"

class CGameMenuScreen : public CGenericProcess {
public:
    bool Load() override;
    void Update() override;
    void Draw() override;
};
