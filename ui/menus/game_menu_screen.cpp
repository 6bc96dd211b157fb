// The in-game menu: a column of six choices on the swinging panel. It
// writes two globals (hint_frommenu for help, endgame for end game) and
// frees the menu-buttons bar when the player returns to the game.
#include "ui/menus/game_menu_screen.h"

#include "core/script/script_scopes.h"
#include "core/variables/variable.h"
#include "core/variables/variable_table.h"
#include "runtime/shell/shell_flags.h"
#include "ui/kit/screen_protocol.h"
#include "ui/menus/game_menu_links.h"
#include "ui/menus/hints_screen.h"
#include "ui/menus/options_screen.h"
#include "world/game/button_protocol.h"

#include <array>
#include <string>

namespace {

constexpr const char* kButton = "data/ui/overlay/button.rs";

struct Row {
    const char* choice;
    float y;
};
constexpr std::array<Row, 6> kRows{{
    {"savegame", -175.0f},
    {"loadgame", -250.0f},
    {"options", -325.0f},
    {"help", -400.0f},
    {"endgame", -475.0f},
    {"cancel", -625.0f},
}};

constexpr std::array<CScreenLabel, 6> kLabels{{
    {"savegamehighlight", "menu_savegame"},
    {"loadgamehighlight", "menu_loadgame"},
    {"optionshighlight", "menu_options"},
    {"helphighlight", "menu_help"},
    {"endgamehighlight", "menu_endgame"},
    {"cancelhighlight", "menu_returntogame"},
}};

// A global of the running game; nothing without one.
void SetGlobalTrue(const char* name) {
    if (CScriptGame* const game = GetScriptGame())
        game->GetGlobals().GetVariable(name)->SetBool(true);
}

void Perform(CProcess&, const std::string& action) {
    if (action == "savegamehighlight") {
        OpenOverlayScreen(MakeSaveScreen());
    } else if (action == "loadgamehighlight") {
        OpenOverlayScreen(MakeLoadScreen());
    } else if (action == "optionshighlight") {
        OpenOverlayScreen(new COptionsScreen);
    } else if (action == "helphighlight") {
        SetGlobalTrue("hint_frommenu");
        OpenOverlayScreen(new CHintsScreen);
    } else if (action == "endgamehighlight") {
        // The bar is not freed: the level disables it while endgame is set
        // and ends the game once the world runs again, which the cleared
        // overlay flag lets it do even when the bar is not there to clear it.
        SetGlobalTrue("endgame");
        CloseOverlay();
    } else if (action == "cancelhighlight") {
        // Back to the game with the bar free and no button pending.
        ResetMenuButtons();
        CloseOverlay();
    } else {
        CloseOverlay();
    }
}

void PrintLabels(CProcess& screen) { PrintScreenLabels(screen, kLabels); }

} // namespace

bool CGameMenuScreen::Load() {
    PlaceScreen(*this);
    AddScreenElement(*this, "panel", "data/ui/overlay/panel.rs", 992.0f, 0.0f);
    AddScreenElement(*this, "title", "data/ui/overlay/korva.rs", 992.0f, -64.0f);
    AddScreenElement(*this, "post", "data/ui/overlay/post.rs", 992.0f, 0.0f);
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        const std::string highlight = std::string(kRows[i].choice) + "highlight";
        AddScreenChoice(*this, kRows[i].choice, kButton, 992.0f, kRows[i].y);
        if (i > 0)
            SetUpElement(*this, highlight, std::string(kRows[i - 1].choice) + "highlight");
        if (i + 1 < kRows.size())
            SetDownElement(*this, highlight, std::string(kRows[i + 1].choice) + "highlight");
    }
    StartEntrance(*this, false);
    GetVariable("action")->Clear();
    SetFocus(*this, "savegamehighlight");
    // Building the screen took time the main loop should not catch up.
    RequestResync();
    return true;
}

void CGameMenuScreen::Update() {
    UpdateProtocolScreen(*this, {.printLabels = PrintLabels, .perform = Perform});
}

void CGameMenuScreen::Draw() {
    DrawScreenElements(*this, {"panel", "title", "post", "savegamebutton", "savegamehighlight",
                               "loadgamebutton", "loadgamehighlight", "optionsbutton", "optionshighlight",
                               "helpbutton", "helphighlight", "endgamebutton", "endgamehighlight",
                               "cancelbutton", "cancelhighlight"});
}
