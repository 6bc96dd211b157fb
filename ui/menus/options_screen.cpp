// The options screen: a column of choices on the swinging panel. Going back
// tells the main menu (whose "ui" has an entity "mainmenu") from a game.
#include "ui/menus/options_screen.h"

#include "core/entities/entity.h"
#include "runtime/engine.h"
#include "ui/kit/navigation_links.h"
#include "ui/kit/screen_protocol.h"
#include "ui/menus/audio_screen.h"
#include "ui/menus/controls_screen.h"
#include "ui/menus/game_menu_screen.h"
#include "ui/menus/video_screen.h"

#include <array>
#include <string>

namespace {

// The four choices share one button picture. The names the labels, links and Perform use are each
// choice's name with "highlight" appended.
constexpr const char* kButton = "data/ui/overlay/button.rs";

// Pairs each focusable highlight with the menu text key that PrintScreenLabels prints on it.
constexpr std::array<CScreenLabel, 4> kLabels{{
    {"videohighlight", "menu_video"},
    {"audiohighlight", "menu_audio"},
    {"controlshighlight", "menu_controls"},
    {"cancelhighlight", "menu_previousmenu"},
}};

// One column, top to bottom.
constexpr SNavigationLinks kLinks[] = {
    {"videohighlight", nullptr, "audiohighlight"},
    {"audiohighlight", "videohighlight", "controlshighlight"},
    {"controlshighlight", "audiohighlight", "cancelhighlight"},
    {"cancelhighlight", "controlshighlight"},
};

// True only when the "ui" process holds an entity "mainmenu". With no engine or no "ui" process it
// is false, so cancel then reopens the in-game menu.
bool IsOpenedFromMainMenu() {
    CProcess* const ui = g_engine ? g_engine->FindProcess("ui") : nullptr;
    return ui && ui->FindEntity("mainmenu");
}

// Maps the word left in "action" to the next screen. Video, audio and controls open their own
// overlays. Cancel opened from a game goes back to the in-game menu. Cancel over the main menu,
// and any other word, just closes the overlay.
void Perform(CProcess&, const std::string& action) {
    if (action == "videohighlight") {
        OpenOverlayScreen(new CVideoScreen);
    } else if (action == "audiohighlight") {
        OpenOverlayScreen(new CAudioScreen);
    } else if (action == "controlshighlight") {
        OpenOverlayScreen(new CControlsScreen);
    } else if (action == "cancelhighlight" && !IsOpenedFromMainMenu()) {
        // The in-game menu comes back with its options choice focused.
        OpenOverlayScreen(new CGameMenuScreen, "optionshighlight");
    } else {
        CloseOverlay();
    }
}

void PrintLabels(CProcess& screen) { PrintScreenLabels(screen, kLabels); }

} // namespace

// The first three choices sit 75 apart going down, and cancel sits well below them at -625. The
// screen opens with "action" empty and the focus on video, the top of the column that kLinks
// chains.
bool COptionsScreen::Load() {
    PlaceScreen(*this);
    AddScreenElement(*this, "panel", "data/ui/overlay/panel.rs", 992.0f, 0.0f);
    AddScreenElement(*this, "title", "data/ui/overlay/options.rs", 992.0f, -64.0f);
    AddScreenElement(*this, "post", "data/ui/overlay/post.rs", 992.0f, 0.0f);

    AddScreenChoice(*this, "video", kButton, 992.0f, -175.0f);
    AddScreenChoice(*this, "audio", kButton, 992.0f, -250.0f);
    AddScreenChoice(*this, "controls", kButton, 992.0f, -325.0f);
    AddScreenChoice(*this, "cancel", kButton, 992.0f, -625.0f);
    SetNavigationLinks(*this, kLinks);

    StartEntrance(*this, false);
    GetVariable("action")->Clear();
    SetFocus(*this, "videohighlight");
    return true;
}

void COptionsScreen::Update() {
    // Update hands the protocol only the label printer and the action mapping; input and focus
    // movement stay with the protocol.
    UpdateProtocolScreen(*this, {.printLabels = PrintLabels, .perform = Perform});
}

// Each button is listed with its highlight right after it, using the names that Load created.
void COptionsScreen::Draw() {
    DrawScreenElements(*this, {"panel", "title", "post", "videobutton", "videohighlight", "audiobutton",
                               "audiohighlight", "controlsbutton", "controlshighlight", "cancelbutton",
                               "cancelhighlight"});
}
