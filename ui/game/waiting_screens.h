// In-game overlay screens whose own behaviour comes later. Until then each
// gives itself up as soon as it is loaded, as a screen does when it closes:
// the bar's choice is reset and the status overlay comes back.
#pragma once

#include "core/process.h"

class CWaitingOverlayScreen : public CGenericProcess {
public:
    bool Load() override;
};

class CInventoryScreen : public CWaitingOverlayScreen {};
