// CVideoScreen: the video options screen. For now a stand-in with only its cancel
// choice, which returns to the options screen.
#pragma once

#include "core/process.h"

class CVideoScreen : public CGenericProcess {
public:
    bool Load() override;
    void Update() override;
    void Draw() override;
};
