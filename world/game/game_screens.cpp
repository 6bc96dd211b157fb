/*
 * Keeps one file-wide set of screen factories and a money handler, which SetGameScreens replaces
 * while handing back the old set. The Create functions build each screen from its installed
 * factory, or a CGenericProcess when none is installed. The other helpers act on processes the
 * engine finds by name, and do nothing when that process is missing.
 */
#include "world/game/game_screens.h"

#include "world/game/button_protocol.h"

#include "core/entities/process.h"
#include "core/variables/variable.h"
#include "runtime/engine.h"
#include "runtime/screens/fader_process.h"
#include "runtime/screens/loading_process.h"
#include "world/items/item_slots.h"
#include "world/level/level.h"

namespace {

CGameScreens g_gameScreens;

CProcess* MakeScreen(ScreenFactory factory) { return factory ? factory() : new CGenericProcess; }

} // namespace

// The set handed back lets a caller put the earlier factories back later.
CGameScreens SetGameScreens(const CGameScreens& screens) {
    const CGameScreens previous = g_gameScreens;
    g_gameScreens = screens;
    return previous;
}

CProcess* CreateGameUi() { return MakeScreen(g_gameScreens.gameUi); }

CProcess* CreateCreditsScreen() { return MakeScreen(g_gameScreens.credits); }

void AddMoney(CEngine& engine, int amount) {
    // With the handler set to null, the money is dropped without any notice.
    if (g_gameScreens.addMoney)
        g_gameScreens.addMoney(engine, amount);
}

void PutMoneyInPouch(CEngine& engine, int amount) {
    auto* const level = dynamic_cast<CLevel*>(engine.FindProcess("game"));
    const int slot = level ? level->AddToInventory("money_pouch", amount) : -1;
    // No "game" level, or a negative slot from AddToInventory, leaves "money" and "money_index"
    // unchanged.
    if (slot < 0)
        return;
    // "money" takes the pouch's whole count, not the amount just added.
    LevelGlobals().GetVariable("money")->SetInt(InventorySlot(slot).Count());
    LevelGlobals().GetVariable("money_index")->SetInt(slot);
}

void CoverScreen(CEngine& engine) {
    if (auto* fader = engine.GetAllFader()) {
        fader->StartFade(0.0f, 1.0f);
        fader->Update();
    }
}

void ResetButtons(CEngine& engine) {
    if (CProcess* buttons = engine.FindProcess("menubuttons"))
        ResetButtons(*buttons);
}

void SetLoadingScreenProgress(CEngine& engine, float p) {
    if (auto* loading = engine.GetLoadingScreen())
        loading->SetProgress(p);
}

void ShowNotice(CEngine& engine, std::string_view text, int ticks) {
    if (CProcess* const ui = engine.FindProcess("ui")) {
        ui->GetVariable("notice")->SetString(text);
        ui->GetVariable("noticecount")->SetInt(ticks);
    }
}
