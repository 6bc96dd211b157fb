// The movies screen. Thirteen rows "movie0" to "movie12", one for each row
// of the movie table whether unlocked or not; the unlocked movies fill them
// from the top in table order (so a row's number is not a table index),
// labelled by the engine variables menu_vid<table index>. The rows beyond
// the unlocked ones stay empty but take the focus. Any way out closes the
// overlay.
#include "ui/menus/movies_screen.h"

#include "core/entities/entity.h"
#include "core/variables/numbers.h"
#include "core/variables/variable.h"
#include "runtime/engine.h"
#include "runtime/screens/text_process.h"
#include "ui/kit/screen_protocol.h"
#include "ui/menus/movie_table.h"

#include <string>

namespace {

constexpr float kX = 32.0f;
// Rows keep the focus and keep their own alpha: always visible.
constexpr int kRowFlags = kUiKeepsFocus | kUiOwnAlpha;

std::string RowName(int row) { return "movie" + FormatInt(row); }

bool IsUnlocked(const SMovieEntry& movie) {
    const CVariable* const flag = g_engine ? g_engine->FindVariable(movie.unlockVariable) : nullptr;
    return flag && flag->IsTrue();
}

// The table index of the movie on a row, or -1 for an empty row.
int MovieOnRow(int row) {
    int k = 0;
    for (int i = 0; i < kMovieCount; ++i) {
        if (!IsUnlocked(g_movieTable[i]))
            continue;
        if (k == row)
            return i;
        ++k;
    }
    return -1;
}

void React(CProcess& screen, int mask, const std::string& element) {
    if (!(mask & kUiActivated))
        return;
    if (element == "cancelhighlight") {
        screen.GetVariable("action")->SetString("cancelhighlight");
        return;
    }
    for (int row = 0; row < kMovieCount; ++row) {
        if (element != RowName(row))
            continue;
        if (const int movie = MovieOnRow(row); movie >= 0 && g_engine)
            g_engine->PlayMovie(g_movieTable[movie].file);
        return;
    }
}

void PrintList(CProcess& screen) {
    auto* const text = g_engine ? g_engine->GetSmallText() : nullptr;
    if (!text)
        return;
    text->SetAlignment(0);
    text->SetColour(1.0f, 0.96f, 0.84f);
    text->SetAlpha(1.0f);
    int row = 0;
    for (int i = 0; i < kMovieCount; ++i) {
        if (!IsUnlocked(g_movieTable[i]))
            continue;
        const std::string label = GetMenuText("menu_vid" + FormatInt(i));
        if (const CEntity* const background = screen.FindEntity(RowName(row)); background && !label.empty())
            text->PrintAt(&screen, background->GetCenterX(), background->GetCenterY() - 1.0f, label);
        ++row;
    }
}

} // namespace

bool CMoviesScreen::Load() {
    PlaceScreen(*this);
    AddScreenElement(*this, "panel", "data/ui/overlay/leftpanel.rs", kX, 0.0f);
    AddScreenElement(*this, "title", "data/ui/overlay/movies.rs", kX, -64.0f);
    for (int row = 0; row < kMovieCount; ++row) {
        const std::string name = RowName(row);
        if (CEntity* const background =
                AddScreenElement(*this, name, "data/ui/overlay/movieback.rs", kX, -184.0f - 30.0f * row))
            background->SetColor(0.2f, 0.2f, 0.2f);
        RegisterElement(*this, name, kRowFlags);
        if (row > 0)
            SetUpElement(*this, name, RowName(row - 1));
        SetDownElement(*this, name, row + 1 < kMovieCount ? RowName(row + 1) : "cancelhighlight");
    }
    AddScreenChoice(*this, "cancel", "data/ui/overlay/leftcancel.rs", kX, -625.0f);
    SetUpElement(*this, "cancelhighlight", RowName(kMovieCount - 1));
    AddScreenElement(*this, "post", "data/ui/overlay/leftpost.rs", kX, 0.0f);

    StartEntrance(*this, true, true);
    GetVariable("action")->Clear();
    SetFocus(*this, "movie0");
    return true;
}

void CMoviesScreen::Update() {
    UpdateProtocolScreen(*this, {.react = React, .printLabels = PrintList, .leftHand = true});
}

void CMoviesScreen::Draw() {
    DrawScreenElements(*this, {"panel", "title", "post", "cancelbutton", "cancelhighlight"});
    for (int row = 0; row < kMovieCount; ++row)
        DrawScreenElements(*this, {RowName(row)});
}
