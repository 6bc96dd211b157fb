#include "ui/game/hud/game_ui.h"

#include "core/entities/entity.h"
#include "core/script/script_scopes.h"
#include "core/variables/variable.h"
#include "core/variables/variable_table.h"
#include "runtime/screens/cursor_process.h"
#include "runtime/engine.h"
#include "runtime/screens/fader_process.h"
#include "runtime/key_bindings.h"
#include "runtime/screens/loading_process.h"
#include "runtime/shell/shell_flags.h"
#include "runtime/screens/text_process.h"
#include "ui/kit/standard_screens.h"
#include "world/game/button_protocol.h"
#include "world/game/game.h"

#include <string>

namespace {

constexpr int kMessageTicks = 180;
// The message line's place, in the text process's units.
constexpr float kMessageY = 52.0f;

// The configuration words the failure ("%s" stands for the description); a
// configuration written before it had the text still tells the player.
std::string SaveFailedMessage(const std::string& description) {
    const CVariable* const text = g_engine->FindVariable("menu_savefailed");
    std::string message = text && !text->IsEmpty() ? text->GetString() : "Game \"%s\" could not be saved";
    if (const std::size_t at = message.find("%s"); at != std::string::npos)
        message.replace(at, 2, description);
    return message;
}

std::string LoadRefusedMessage() {
    const CVariable* const text = g_engine->FindVariable("msg_loaddamaged");
    return text && !text->IsEmpty() ? text->GetString() : "This saved game is damaged and cannot be loaded.";
}

void CloseOpenOverlay() {
    if (CProcess* const overlay = g_engine->FindProcess("overlay"))
        overlay->GetVariable("action")->SetString("close");
}

bool PlayerIsDead() {
    CScriptGame* const game = GetScriptGame();
    if (!game)
        return false;
    CVariableTable& globals = game->GetGlobals();
    return globals.GetVariable("health_total")->GetInt() <= 0 ||
           globals.GetVariable("health_head")->GetInt() <= 0;
}

// Between two levels: the one left is fading out and the next not yet in.
bool LevelChangePending() {
    CScriptGame* const game = GetScriptGame();
    const CVariable* const next = game ? game->GetGlobals().FindVariable("nextlevel") : nullptr;
    return next && !next->IsEmpty();
}

// The picture is coming back from black, as a level that has just come in
// fades in: a save's screenshot (the last frame shown) would be dark.
bool PictureComingBack() {
    CFaderProcess* const fader = g_engine ? g_engine->GetAllFader() : nullptr;
    return fader && fader->IsClearing();
}

} // namespace

CGameUi* FindGameUi() { return g_engine ? dynamic_cast<CGameUi*>(g_engine->FindProcess("ui")) : nullptr; }

void CGameUi::Update() {
    if (!g_engine)
        return;
    if (auto* const loading = g_engine->GetLoadingScreen(); loading && loading->IsVisible())
        return;
    if (!HandleLoadRequest())
        return;

    if (g_engine->GetInput().WasPressed(kActionQuickLoad)) {
        CloseOpenOverlay();
        GetVariable("loadgame")->SetString("quicksave");
    } else if (PlayerIsDead()) {
        // Frozen until the game ends; only quick load still works.
        FadeGaugeForDeath();
        if (CEntity* const moon = FindEntity("moon"))
            moon->Update(false);
        return;
    } else {
        HandleSaveRequest();
    }
    ShowMessage();
    std::string element;
    int events = 0;
    if (DimUnderOverlay())
        SwitchPanel(element, events);
    UpdateDisplays(element, events);

    // Every picture follows its highlight; every element takes its tick.
    for (int i = 0; i < GetEntityCount(); ++i) {
        CEntity& entity = *GetEntityAt(i);
        const std::string key = GetEntityKeyAt(i);
        if (key.size() > 6 && key.compare(key.size() - 6, 6, "button") == 0)
            if (const CEntity* const light = FindEntity(key.substr(0, key.size() - 6) + "highlight"))
                entity.SetPosition(light->GetTargetX(), light->GetTargetY(), 0.0f);
        if (key.rfind("chakra", 0) != 0)
            entity.Update(false);
    }
    CGenericProcess::Update();
}

// A missing slot is dropped with a message; otherwise the screen goes black
// first, then the game loads, which puts a new HUD in place of this one.
bool CGameUi::HandleLoadRequest() {
    CVariable& load = *GetVariable("loadgame");
    if (load.IsEmpty())
        return true;
    const std::string slot = load.GetString();
    if (!g_game || !g_game->SaveSlotExists(slot)) {
        load.Clear();
        GetVariable("message")->SetString("No saved game selected");
        GetVariable("messagecount")->SetInt(kMessageTicks);
        return false;
    }
    GetVariable("messagecount")->SetInt(0);
    SetCursorShown(false);
    StartFade("allfader", 0.0f, 0.1f);
    auto* const fader = g_engine ? g_engine->GetAllFader() : nullptr;
    if (fader && fader->IsFading())
        return false;
    StartFade("allfader", 1.0f, 0.1f);
    g_engine->AddProcess("overlay", new CProcess);
    // A loaded game puts a new HUD in place of this one. A slot that does
    // not read whole is refused before anything changes: the game goes on.
    if (!g_game->LoadGame(slot)) {
        load.Clear();
        GetVariable("message")->SetString(LoadRefusedMessage());
        GetVariable("messagecount")->SetInt(kMessageTicks);
    }
    return false;
}

// A save waits until no overlay screen is open; the quick save key asks the
// open one to close first. It waits as well while the game is between two
// levels: saved then, the game would leave the level again as soon as it
// is loaded, and the message would go under the fade to black. And it waits
// while the picture fades back in, as the next level's does: its preview
// on the load page shows the level it saves, not the black of the fade.
void CGameUi::HandleSaveRequest() {
    CVariable& save = *GetVariable("savegame");
    if (!save.IsEmpty() && !GetVariable("overlay")->IsTrue()) {
        if (LevelChangePending() || PictureComingBack())
            return;
        const std::string slot = save.GetString();
        const std::string description =
            CGame::SaveDescriptionText(slot, GetVariable("savegamedescription")->GetString());
        const bool saved = g_game && g_game->SaveGame(slot, description);
        save.Clear();
        RequestResync();
        GetVariable("message")->SetString(saved ? "Game \"" + description + "\" saved"
                                                : SaveFailedMessage(description));
        GetVariable("messagecount")->SetInt(kMessageTicks);
    } else if (g_engine->GetInput().WasPressed(kActionQuickSave)) {
        RequestResync();
        GetVariable("messagecount")->SetInt(0);
        SetCursorShown(false);
        CloseOpenOverlay();
        save.SetString("quicksave");
        GetVariable("savegamedescription")->SetString("Quick Save");
    }
}

void CGameUi::ShowMessage() {
    CVariable& count = *GetVariable("messagecount");
    if (count.GetInt() <= 0)
        return;
    count.SetInt(count.GetInt() - 1);
    if (auto* const text = g_engine ? g_engine->GetText() : nullptr) {
        // Bare, in its pale ink: the large font's glyphs carry a dark edge
        // of their own, which it reads on over the pale ground at dusk.
        text->SetAlignment(0);
        text->SetAlpha(1.0f);
        text->SetColour(1.0f, 1.0f, 0.8f);
        text->Print(0.0f, kMessageY, GetVariable("message")->GetString());
    }
}

// Half dimmed behind an overlay screen; full while something is examined,
// and while a save waits for its screen to close.
bool CGameUi::DimUnderOverlay() {
    CProcess* const level = g_engine->FindProcess("game");
    const bool examining = level && !level->GetVariable("examine")->IsEmpty();
    const bool overlay = GetVariable("overlay")->IsTrue();
    if (!overlay && !examining)
        return true;
    if (!overlay) {
        StartFade("uifader", 1.0f, 0.1f);
    } else if (GetVariable("savegame")->IsEmpty()) {
        StartFade("uifader", 0.5f, 0.1f);
    } else {
        ResetMenuButtons();
        SetCursorShown(false);
        StartFade("uifader", 1.0f, 0.1f);
    }
    return false;
}
