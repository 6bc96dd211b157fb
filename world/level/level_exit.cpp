// Leaving the level from its tick: a level change asked for by a trigger or
// a script (the global "nextlevel"), and the end of the game ("endgame" or
// "wingame"). Both fade the picture to black first. A change to a tilted
// level puts the loading screen up instead and happens once it is up; the
// end of the game hands over to the credits or the main menu.
//
// The change and the end register a new "game": after that this level is
// only kept alive until its tick returns, so these return true and the
// tick ends without touching anything more.
#include "world/level/level.h"

#include "core/variables/variable.h"
#include "runtime/screens/fader_process.h"
#include "runtime/screens/loading_process.h"
#include "world/game/button_protocol.h"
#include "world/game/game.h"
#include "world/level/level_processes.h"
#include "world/level/level_services.h"

namespace {

constexpr float kFadeStep = 0.1f;

bool IsAngled(CLevel& level) { return VariableIsTrue(level, "angle"); }
// Where ScreenMessage puts its line.
constexpr float kScreenLineX = 512.0f;
constexpr float kScreenLineY = -550.0f;

} // namespace

void CLevel::NoteLevelAskedByScript(std::string_view level, std::string_view script) {
    askingScript_ = script;
    askingScriptLevel_ = level;
    wayOutTrigger_.clear();
    wayOutLevel_.clear();
}

std::string CLevel::DescribeScriptAskingFor(std::string_view level) const {
    return level == askingScriptLevel_ ? askingScript_ : std::string();
}

// The cutscene ends, the player is his own again, and the game object
// changes the level. True when this level is no longer "game".
bool CLevel::ChangeLevelNow() {
    RemoveEntity("cutscene");
    LevelServices().EndPlayerScriptControl(*this);
    GetVariable("pauseplayer")->SetBool(false);
    if (!g_game || !g_engine)
        return false;
    const std::string destination(VariableText(LevelGlobals(), "nextlevel"));
    g_game->ChangeLevel();
    if (g_engine->FindProcess("game") != this)
        return true;
    if (g_engine->IsQuitting())
        return false;
    // The change was refused (the log says why): the game goes on here, in
    // sight again, and says so on the screen.
    g_engine->EndLoadingScreen();
    g_engine->SetLoadingDone(false);
    if (CFaderProcess* const fader = FindFader("allfader"))
        fader->StartFade(1.0f, kFadeStep);
    refusedWay_ = destination;
    SetSimpleMessage(std::string(VariableText(LevelGlobals(), "msg_levelrefused")), kMessageWhite,
                     kScreenLineY, kScreenLineX);
    return false;
}

bool CLevel::ChangeLevelAfterLoadingScreen() {
    if (VariableText(LevelGlobals(), "nextlevel").empty() || !g_engine || !g_engine->IsLoadingDone())
        return false;
    return ChangeLevelNow();
}

bool CLevel::ChangeLevelWhenAsked() {
    if (VariableText(LevelGlobals(), "nextlevel").empty())
        return false;
    GetVariable("pauseplayer")->SetBool(true);
    HideLevelCursor();
    CFaderProcess* const fader = FindFader("allfader");
    if (fader) {
        fader->StartFade(0.0f, kFadeStep);
        if (fader->IsFading())
            return false;
    }
    if (IsAngled(*this)) {
        // The change happens under the loading screen, in a later tick.
        if (auto* const loading = g_engine ? g_engine->GetLoadingScreen() : nullptr)
            loading->ResetProgress();
        return false;
    }
    return ChangeLevelNow();
}

bool CLevel::EndGameWhenAsked() {
    CVariableTable& globals = LevelGlobals();
    if (!VariableIsTrue(globals, "endgame") && !VariableIsTrue(globals, "wingame"))
        return false;
    DisableMenuButtons();
    HideLevelCursor();
    if (g_engine)
        g_engine->SetMusicFade(0.0f, 0.05f);
    if (CFaderProcess* const fader = FindFader("allfader")) {
        fader->SetColour(0.0f, 0.0f, 0.0f);
        fader->StartFade(0.0f, kFadeStep);
        if (fader->IsFading())
            return false;
    }
    if (!g_game || !g_engine)
        return false;
    g_engine->SetMusicFade(1.0f, 1.0f);
    g_game->WinGame();
    return true;
}
