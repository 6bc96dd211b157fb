// CLevel: the level process, registered as "game" by every level load and
// replaced by the next one. For now it holds only what the game object
// calls: its state comes and goes with the process state file, and the
// start, spawn and leave steps are empty (level_stub.cpp) until the level
// itself is built.
#pragma once

#include "core/process.h"

class CLevel : public CProcess {
public:
    CLevel() = default;
    ~CLevel() override = default;

    // Called once when the level is registered as "game".
    bool Load() override;
    // After the level's state and entities are read (and after the spawn
    // when there is one).
    virtual void StartLevel();
    // New game and level change only, before StartLevel.
    void SpawnPlayerAndPopulate();
    // Level change, before the level's state is written.
    void StorePlayerOnLeave();
    // Health and every chakra to their maxima (new game).
    void RestorePlayerMaxima();
};
