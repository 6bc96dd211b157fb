/*
 * Each HUD tick, after the base update, carries out a load request that names an existing slot, or
 * else a save request while no overlay is open.
 */
#include "ui/game/game_ui.h"

#include "world/game.h"

#include <string>

void CGameUi::Update() {
    CGenericProcess::Update();
    if (!g_game)
        return;
    const std::string load = GetVariable("loadgame")->GetString();
    if (!load.empty() && g_game->SaveSlotExists(load)) {
        // Loading registers a new HUD in place of this one.
        g_game->LoadGame(load);
        return;
    }
    CVariable* const save = GetVariable("savegame");
    // While an overlay is open the save request stays set, so the save happens on a later tick.
    if (save->IsEmpty() || GetVariable("overlay")->IsTrue())
        return;
    const std::string slot = save->GetString();
    const std::string description = GetVariable("savegamedescription")->GetString();
    g_game->SaveGame(slot, description);
    save->Clear();
}
