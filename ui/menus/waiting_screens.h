// Screens of the front end whose own behaviour comes later. Until then each
// does the one thing its callers rely on: the movies screen closes the
// overlay at once.
#pragma once

#include "core/process.h"

class CMoviesScreen : public CGenericProcess {
public:
    void Update() override;
};
