// CGameMenuScreen: the in-game menu, the hub of the front-end screens
// during play. Opened by the menu-buttons bar and again by the screens it
// opens when they are cancelled. Its choices: save, load, options, help
// (the hints), end the game, and return to the game.
#pragma once

#include "core/entities/process.h"

class CGameMenuScreen : public CGenericProcess {
public:
    bool Load() override;
    void Update() override;
    void Draw() override;
};
