// CControlsScreen: rebinding the bindable input actions (17 to 52, in three
// tabs of twelve rows) by key capture, and the mouse sensitivity. Changes go
// straight into the engine; the screen backs the bindings and sensitivity up
// when it opens, and cancel restores the backup.
#pragma once

#include "core/entities/process.h"

class CControlsScreen : public CGenericProcess {
public:
    bool Load() override;
    void Update() override;
    void Draw() override;
};
