// The least of the level process that the game object needs: the level's
// own start, spawn and leave rules are not here yet. What the leave step
// writes into the level's state (the tick it was left at) is kept, so a
// saved level state already carries it.
#include "world/level.h"

#include "world/game.h"

bool CLevel::Load() {
    EnableCollisionList();
    return true;
}

void CLevel::StartLevel() {}

void CLevel::SpawnPlayerAndPopulate() {}

void CLevel::StorePlayerOnLeave() {
    if (g_game)
        GetVariable("leave_tic")->SetString(g_game->GetVariable("time_tic")->GetString());
}

void CLevel::RestorePlayerMaxima() {}
