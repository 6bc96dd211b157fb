// CGameUi: the in-game HUD, registered as "ui" by new game, load game and
// the resumed game. For now it only carries out the load and save requests
// that the load and save screens leave in its variables: "loadgame" (a
// slot name) and "savegame" with "savegamedescription".
#pragma once

#include "core/process.h"

class CGameUi : public CGenericProcess {
public:
    CGameUi() = default;
    void Update() override;
};
