// Screens of the front end whose own behaviour comes later. Until then each
// does the one thing its callers rely on: character creation returns to the
// main menu at once (as its cancel does), and the load and movies screens
// close the overlay at once.
#pragma once

#include "core/process.h"

class CNewGameScreen : public CGenericProcess {
public:
    void Update() override;
};

class CLoadScreen : public CGenericProcess {
public:
    void Update() override;
};

class CMoviesScreen : public CGenericProcess {
public:
    void Update() override;
};
