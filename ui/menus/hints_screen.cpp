// The hints screen. Globals read at each use: num_hints, hint_index (the
// entry shown; the page arrows change it, wrapping at 0 and num_hints - 1),
// hint_entry<i> (title), hint_text<i> and hint_text<i>_2 (text blocks),
// hint_name (the word before the page number) and hint_frommenu (cancel
// returns to the in-game menu rather than to the game).
#include "ui/menus/hints_screen.h"

#include "core/maths/int_arithmetic.h"
#include "core/script/script_scopes.h"
#include "core/variables/numbers.h"
#include "core/variables/variable.h"
#include "core/variables/variable_table.h"
#include "runtime/engine.h"
#include "runtime/screens/text_process.h"
#include "ui/kit/game_globals.h"
#include "ui/kit/navigation_links.h"
#include "ui/kit/screen_protocol.h"
#include "ui/kit/standard_screens.h"
#include "ui/menus/game_menu_screen.h"
#include "world/game/button_protocol.h"

#include <limits>
#include <string>

namespace {

constexpr float kX = 992.0f;
constexpr float kBottomRow = -625.0f;

// Texts are only looked up: paging past the entries must not fill the
// globals table with empty ones.
std::string GlobalText(const std::string& name) {
    CVariableTable* const globals = FindGameGlobals();
    const CVariable* const text = globals ? globals->FindVariable(name) : nullptr;
    return text ? text->GetString() : std::string();
}

int GlobalInt(const char* name) {
    CVariableTable* const globals = FindGameGlobals();
    const CVariable* const value = globals ? globals->FindVariable(name) : nullptr;
    return value ? value->GetInt() : 0;
}

// One step of the page, wrapping only at the first and the last entry: an
// index outside the entries walks by one until it meets one of them.
void TurnPage(int direction) {
    CVariableTable* const globals = FindGameGlobals();
    if (!globals)
        return;
    CVariable& index = *globals->GetVariable("hint_index");
    const int last = DifferenceToInt(GlobalInt("num_hints"), 1);
    const int page = index.GetInt();
    // The ends of the int range count as wrap points too, so no step overflows.
    if (direction < 0)
        index.SetInt(page == 0 || page == std::numeric_limits<int>::min() ? last : page - 1);
    else
        index.SetInt(page == last || page == std::numeric_limits<int>::max() ? 0 : page + 1);
}

// The bottom row: element, up, down, left, right.
constexpr SNavigationLinks kBottomRowLinks[] = {
    {"pagelefthighlight", nullptr, nullptr, "cancelhighlight", "pagerighthighlight"},
    {"pagerighthighlight", nullptr, nullptr, "pagelefthighlight", "cancelhighlight"},
    {"cancelhighlight", nullptr, nullptr, "pagerighthighlight", "pagelefthighlight"},
};

void React(CProcess& screen, int mask, const std::string& element) {
    if (!(mask & kUiActivated))
        return;
    if (element.starts_with("pageleft"))
        TurnPage(-1);
    else if (element.starts_with("pageright"))
        TurnPage(1);
    else if (element.starts_with("cancel"))
        screen.GetVariable("action")->SetString("cancelhighlight");
}

void PrintEntry(CProcess& screen) {
    const int page = GlobalInt("hint_index");
    const std::string number = FormatInt(page);

    if (CTextProcess* const text = g_engine ? g_engine->GetText() : nullptr) {
        const std::string title = GlobalText("hint_entry" + number);
        text->SetAlpha(1.0f);
        text->SetAlignment(0);
        text->SetColour(1.0f, 1.0f, 1.0f);
        text->PrintAt(&screen, 782.0f, -182.0f, title);
        text->SetColour(0.298f, 0.1804f, 0.0314f);
        text->PrintAt(&screen, 780.0f, -180.0f, title);
    }

    CTextProcess* const small = g_engine ? g_engine->GetSmallText() : nullptr;
    if (!small)
        return;
    small->SetAlpha(1.0f);
    small->SetAlignment(CTextProcess::kAlignLeft | CTextProcess::kAlignTop); // the left edge at the point
    small->SetColour(0.0f, 0.0f, 0.0f);
    small->PrintAt(&screen, 590.0f, -220.0f, GlobalText("hint_text" + number));
    CVariableTable* const globals = FindGameGlobals();
    if (const CVariable* const second =
            globals ? globals->FindVariable("hint_text" + number + "_2") : nullptr)
        small->PrintAt(&screen, 590.0f, -420.0f, second->GetString());
    small->SetColour(0.4f, 0.0f, 0.0f);
    small->PrintAt(&screen, 590.0f, -630.0f,
                   GlobalText("hint_name") + " : " + FormatInt(static_cast<long long>(page) + 1));
}

void ReturnToGame() {
    ResetMenuButtons();
    CloseOverlay();
}

void Perform(CProcess&, const std::string& action) {
    CVariableTable* const globals = FindGameGlobals();
    const CVariable* const fromMenu = globals ? globals->FindVariable("hint_frommenu") : nullptr;
    if (action == "cancelhighlight" && fromMenu && fromMenu->IsTrue())
        OpenOverlayScreen(new CGameMenuScreen);
    else
        ReturnToGame();
}

} // namespace

bool CHintsScreen::Load() {
    PlaceScreen(*this);
    AddScreenElement(*this, "panel", "data/ui/overlay/panel.rs", kX, 0.0f);
    AddScreenElement(*this, "title", "data/ui/overlay/korva.rs", kX, -64.0f);
    AddScreenElement(*this, "post", "data/ui/overlay/post.rs", kX, 0.0f);
    // The two arrows and cancel form a ring from left to right. Their art
    // is the screen's own: the page line is printed where the other
    // screens' bottom rows have cancel.
    AddScreenChoice(*this, "pageleft", "data/ui/overlay/hintpageleft.rs", kX, kBottomRow);
    AddScreenChoice(*this, "pageright", "data/ui/overlay/hintpageright.rs", kX, kBottomRow);
    AddScreenChoice(*this, "cancel", "data/ui/overlay/hintcancel.rs", kX, kBottomRow);
    SetNavigationLinks(*this, kBottomRowLinks);
    StartEntrance(*this, false);
    GetVariable("action")->Clear();
    // The keys work from the start: the next page is the usual wish.
    SetFocus(*this, "pagerighthighlight");
    return true;
}

void CHintsScreen::Update() {
    UpdateProtocolScreen(*this, {.react = React, .printLabels = PrintEntry, .perform = Perform});
}

void CHintsScreen::Draw() {
    DrawScreenElements(*this, {"panel", "title", "post", "pageleftbutton", "pagelefthighlight",
                               "pagerightbutton", "pagerighthighlight", "cancelbutton", "cancelhighlight"});
}
