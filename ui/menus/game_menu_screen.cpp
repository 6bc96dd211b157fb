#include "ui/menus/game_menu_screen.h"

#include "ui/menus/options_screen.h"
#include "ui/menus/screen_protocol.h"
#include "world/button_protocol.h"

#include <array>
#include <string>

namespace {

constexpr const char* kButton = "data/ui/overlay/button.rs";

constexpr std::array<CScreenLabel, 2> kLabels{{
    {"optionshighlight", "menu_options"},
    {"cancelhighlight", "menu_returntogame"},
}};

// Back to the game, the menu-buttons bar free again.
void Perform(CProcess&, const std::string& action) {
    if (action == "optionshighlight") {
        OpenOverlayScreen(new COptionsScreen);
    } else {
        ResetMenuButtons();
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
    AddScreenChoice(*this, "options", kButton, 992.0f, -325.0f);
    SetDownElement(*this, "optionshighlight", "cancelhighlight");
    AddScreenChoice(*this, "cancel", kButton, 992.0f, -625.0f);
    SetUpElement(*this, "cancelhighlight", "optionshighlight");
    StartEntrance(*this, false);
    GetVariable("action")->Clear();
    SetFocus(*this, "optionshighlight");
    return true;
}

void CGameMenuScreen::Update() {
    UpdateProtocolScreen(*this, {.printLabels = PrintLabels, .perform = Perform});
}

void CGameMenuScreen::Draw() {
    DrawScreenElements(*this, {"panel", "title", "post", "optionsbutton", "optionshighlight", "cancelbutton",
                               "cancelhighlight"});
}
