// CControlsScreen: the controls screen. For now a stand-in with only its cancel
// choice, which returns to the options screen.
#pragma once

#include "core/process.h"

class CControlsScreen : public CGenericProcess {
public:
    bool Load() override;
    void Update() override;
    void Draw() override;
};
