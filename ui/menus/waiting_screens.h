// Screens of the front end whose own behaviour comes later. Until then each
// does the one thing its callers rely on: the load screen closes the
// overlay at once.
#pragma once

#include "core/process.h"

class CLoadScreen : public CGenericProcess {
public:
    void Update() override;
};
