// Screens of the front end whose own behaviour comes later. Until then each
// does the one thing its callers rely on: the load and movies screens close
// the overlay at once.
#pragma once

#include "core/process.h"

class CLoadScreen : public CGenericProcess {
public:
    void Update() override;
};

class CMoviesScreen : public CGenericProcess {
public:
    void Update() override;
};
