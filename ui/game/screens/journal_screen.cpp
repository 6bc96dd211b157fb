/*
 * Runs the journal overlay, listing the active journal entries held in the game globals as slot
 * pairs "entryN"/"entryhighlightN". Activating an entry opens it, printing its text lines under
 * its title, or closes it when it is already open. When the rows counted in "line_total" exceed
 * 15, scroll arrows and a draggable thumb move the first row shown, "line_no". Load creates slots
 * and sets the state variables, Update hands React and Perform to UpdateProtocolScreen, and React
 * moves the thumb and reprints the rows and score on every call. The state is the screen's own
 * variables "entryclicked", "line_no", "line_total", "scroll_flag" and "action".
 */
#include "ui/game/screens/journal_screen.h"

#include "core/entities/entity.h"
#include "core/variables/numbers.h"
#include "core/script/script_scopes.h"
#include "core/variables/variable.h"
#include "core/variables/variable_table.h"
#include "runtime/screens/cursor_process.h"
#include "runtime/engine.h"
#include "runtime/key_bindings.h"
#include "runtime/screens/text_process.h"
#include "runtime/screens/ui_navigation.h"
#include "ui/kit/game_globals.h"
#include "ui/kit/screen_protocol.h"
#include "world/game/button_protocol.h"
#include "world/game/game.h"
#include "world/level/level.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Rows printed at once; scrolling appears only when the total rows exceed kRowsShown - 1, that is
// 15.
constexpr int kRowsShown = 16;
constexpr int kMaxEntries = 1024;
// The x position every screen element and slot is placed at, the thumb included.
constexpr float kX = 992.0f;

// Appends FormatInt(index), the number IndexInName reads back from an element's name.
std::string Indexed(const char* name, int index) { return name + FormatInt(index); }

// Unlike FindGlobal, this goes through GetVariable on the globals table; null only when there is
// no globals table.
CVariable* Global(const std::string& name) {
    CVariableTable* const globals = FindGameGlobals();
    return globals ? globals->GetVariable(name) : nullptr;
}

// Read without making: an entry's variables that are missing read as 0.
const CVariable* FindGlobal(const std::string& name) {
    CVariableTable* const globals = FindGameGlobals();
    return globals ? globals->FindVariable(name) : nullptr;
}

// The entries listed, two elements each in the screen's entity table: as
// many as a saved game claims, up to what the table holds beside the rest.
int ActiveCount() {
    // No globals table gives 0; a larger saved count is cut to kMaxEntries.
    CVariableTable* const globals = FindGameGlobals();
    return globals ? std::min(VariableCount(*globals, "journal_numactiveentries"), kMaxEntries) : 0;
}

// A missing id reads as 0.
int EntryId(int index) {
    const CVariable* const id = FindGlobal(Indexed("journal_active", index));
    return id ? id->GetInt() : 0;
}

bool IsNew(int index) {
    const CVariable* const flag = FindGlobal(Indexed("journal_new", index));
    return flag && flag->IsTrue();
}

// A line of the journal text table, or null when it is missing.
const CVariable* JournalText(int entry, int line) {
    // Lines are found under "text" + entry number + "_" with the line as index; null without a
    // game.
    return g_game ? g_game->FindJournalVariable("text" + FormatInt(entry) + "_", line) : nullptr;
}

int TextLineCount(int entry) {
    int lines = 0;
    while (JournalText(entry, lines))
        ++lines;
    return lines;
}

// The number after the last "t" of an element's name.
int IndexInName(const std::string& name) {
    // For a registered "entryhighlight12" the last "t" ends "highlight", giving 12; a name without
    // "t" gives 0.
    const std::size_t t = name.rfind('t');
    return t == std::string::npos ? 0 : std::atoi(name.c_str() + t + 1);
}

void Tint(CEntity& slot, bool isNew) {
    // Unread entries are tinted gold, read ones grey.
    if (isNew)
        slot.SetColor(0.839f, 0.675f, 0.227f);
    else
        slot.SetColor(0.3f, 0.3f, 0.3f);
}

void SetEntryShown(CProcess& screen, int index, bool shown) {
    for (const char* name : {"entry", "entryhighlight"})
        if (CEntity* const entity = screen.FindEntity(Indexed(name, index)))
            entity->SetVisible(shown);
}

// The thumb is registered with kUiOwnAlpha, the arrows with no flags.
void RegisterScrolling(CProcess& screen) {
    RegisterElement(screen, "scroller", kUiOwnAlpha);
    RegisterElement(screen, "scrollup", 0);
    RegisterElement(screen, "scrolldown", 0);
}

void UnregisterScrolling(CProcess& screen) {
    for (const char* name : {"scroller", "scrollup", "scrolldown"})
        UnregisterElement(screen, name);
}

void PlaceScroller(CProcess& screen) {
    // The thumb runs from y -185 down 370 units: with line_total 40 and line_no 20 it sits at
    // -370; a total of 0 leaves it at -185.
    const int total = screen.GetVariable("line_total")->GetInt();
    const float row = static_cast<float>(screen.GetVariable("line_no")->GetInt());
    if (CEntity* const scroller = screen.FindEntity("scroller"))
        scroller->SetPosition(kX, total > 0 ? -185.0f - 370.0f * row / static_cast<float>(total) : -185.0f,
                              0.0f);
}

void OpenOrCloseEntry(CProcess& screen, int index) {
    CVariable& open = *screen.GetVariable("entryclicked");
    CVariable& total = *screen.GetVariable("line_total");
    CVariable& first = *screen.GetVariable("line_no");
    const int count = ActiveCount();
    // Opening marks the entry read and counts its text lines into the total: with 10 entries,
    // opening one with 8 lines gives 18 rows, so scrolling is registered. Closing returns the
    // total to 10, which drops scrolling and goes back to the top.
    if (open.GetInt() == index) {
        open.SetInt(-1);
        total.SetInt(count);
    } else {
        open.SetInt(index);
        if (CVariable* const flag = Global(Indexed("journal_new", index)))
            flag->SetBool(false);
        total.SetInt(count + TextLineCount(EntryId(index)));
    }
    if (total.GetInt() <= kRowsShown - 1) {
        UnregisterScrolling(screen);
        first.SetInt(0);
    } else {
        // When the first row shown lies past the new total, the list restarts at index - 1.
        if (first.GetInt() >= total.GetInt())
            first.SetInt(index - 1);
        RegisterScrolling(screen);
        PlaceScroller(screen);
    }
}

void Scroll(CProcess& screen, bool down) {
    CVariable& first = *screen.GetVariable("line_no");
    const int total = screen.GetVariable("line_total")->GetInt();
    // Moves five rows: with 18 rows, line_no 10 goes to 15, then to 17 (the last row); going up
    // from 3 gives 0.
    if (down)
        first.SetInt(first.GetInt() < total - 5 ? first.GetInt() + 5 : total - 1);
    else
        first.SetInt(first.GetInt() > 5 ? first.GetInt() - 5 : 0);
    PlaceScroller(screen);
}

// While the thumb is dragged nothing else reacts.
void SetOthersRegistered(CProcess& screen, bool registered) {
    // Registration follows the current ActiveCount; Drag registers everything again when the mouse
    // button is released.
    const int count = ActiveCount();
    if (registered) {
        RegisterElement(screen, "cancelhighlight", kChoiceFlags);
        for (int i = 0; i < count; ++i)
            RegisterElement(screen, Indexed("entryhighlight", i), 0);
        RegisterElement(screen, "scrollup", 0);
        RegisterElement(screen, "scrolldown", 0);
    } else {
        for (const char* name : {"scrollup", "scrolldown", "cancelhighlight"})
            UnregisterElement(screen, name);
        for (int i = 0; i < count; ++i)
            UnregisterElement(screen, Indexed("entryhighlight", i));
    }
}

void Drag(CProcess& screen) {
    if (!screen.GetVariable("scroll_flag")->IsTrue())
        return;
    // Mouse y is clamped to the bar's 185–555 span; with 40 rows, y 370 gives row 20, and y 555
    // would give 40, which is cut to 39.
    const int m = std::clamp(g_engine->GetInput().GetMouseY(), 185, 555);
    if (CEntity* const scroller = screen.FindEntity("scroller"))
        scroller->SetPosition(kX, static_cast<float>(-m), 0.0f);
    const int total = screen.GetVariable("line_total")->GetInt();
    const int row = total * (m - 185) / 370;
    screen.GetVariable("line_no")->SetInt(row < total ? row : total - 1);
    // Releasing the mouse button ends the drag.
    if (g_engine->GetInput().WasReleased(kActionMouseButton1)) {
        screen.GetVariable("scroll_flag")->SetBool(false);
        SetOthersRegistered(screen, true);
    }
}

// The titles of the active entries and, under the open one, its text: 16
// rows from line_no, 30 apart.
void PrintRows(CProcess& screen) {
    auto* const text = g_engine->GetSmallText();
    const int count = ActiveCount();
    const int first = screen.GetVariable("line_no")->GetInt();
    const int open = screen.GetVariable("entryclicked")->GetInt();
    if (text)
        text->SetAlpha(1.0f);
    // Text rows start at y -165, 30 apart; slots sit 15 units above their title.
    const auto rowY = [first](int row) { return -165.0f - 30.0f * static_cast<float>(row - first); };

    // row counts titles and open-entry text lines alike; entries whose rows come before line_no
    // are hidden.
    int row = 0;
    int i = 0;
    for (; i < count; ++i) {
        if (row < first) {
            SetEntryShown(screen, i, false);
        } else {
            SetEntryShown(screen, i, true);
            for (const char* name : {"entry", "entryhighlight"})
                if (CEntity* const entity = screen.FindEntity(Indexed(name, i)))
                    entity->SetPosition(kX, -150.0f - 30.0f * static_cast<float>(row - first), 0.0f);
            if (CEntity* const slot = screen.FindEntity(Indexed("entry", i)))
                Tint(*slot, IsNew(i));
            const CVariable* const title =
                g_game ? g_game->FindJournalVariable("entry" + FormatInt(EntryId(i))) : nullptr;
            if (text) {
                text->SetAlignment(0);
                text->SetColour(0.0f, 0.0f, 0.0f);
                text->PrintAt(&screen, 770.0f, rowY(row), title ? title->GetString() : "Error Entry");
            }
        }
        // Stops once 16 rows from line_no are used; with line_no 0 this happens when row reaches
        // 16.
        if (++row > first + kRowsShown - 1)
            break;
        // Only the open entry's text lines follow its title.
        if (i != open)
            continue;
        bool full = false;
        // The loop runs until JournalText returns null for line k.
        for (int k = 0; const CVariable* const line = JournalText(EntryId(i), k); ++k) {
            // Lines above line_no still use up rows but are not printed.
            if (row >= first && text) {
                text->SetAlignment(CTextProcess::kAlignLeft);
                text->SetColour(0.298f, 0.1804f, 0.0314f);
                text->PrintAt(&screen, 596.0f, rowY(row), line->GetString());
            }
            if (++row > first + kRowsShown - 1) {
                full = true;
                break;
            }
        }
        if (full)
            break;
    }
    // The walk ended at entry i: the later ones have no row on screen.
    for (int later = i + 1; later < count; ++later)
        SetEntryShown(screen, later, false);
}

void PrintScore() {
    auto* const text = g_engine->GetSmallText();
    // The score prints into whichever process is "overlay", at y -660; with no name it reads " :".
    CProcess* const screen = g_engine->FindProcess("overlay");
    if (!text || !screen)
        return;
    const CVariable* const name = Global("score_name");
    const CVariable* const current = Global("score_current");
    const CVariable* const most = Global("score_max");
    text->SetAlignment(CTextProcess::kAlignLeft);
    text->SetColour(0.0f, 0.0f, 0.0f);
    text->PrintAt(screen, 600.0f, -660.0f, std::string(name ? name->GetString() : "") + " :");
    text->SetColour(1.0f, 0.0f, 0.0f);
    text->PrintAt(screen, 680.0f, -660.0f,
                  FormatInt(current ? current->GetInt() : 0) + " / " + FormatInt(most ? most->GetInt() : 0));
}

void React(CProcess& screen, int mask, const std::string& element) {
    // Only highlights are registered, so activated entries arrive as "entryhighlightN"; cancel
    // puts the element name into "action", and the arrows scroll.
    if (mask & kUiActivated) {
        if (element.rfind("entry", 0) == 0)
            OpenOrCloseEntry(screen, IndexInName(element));
        else if (element.rfind("cancel", 0) == 0)
            screen.GetVariable("action")->SetString(element);
        else if (element == "scrollup" || element == "scrolldown")
            Scroll(screen, element == "scrolldown");
    }
    if (element == "scroller") {
        // Hovering the thumb sets cursor mode 2 while the mouse button is held and 1 otherwise;
        // pressing on it starts a drag.
        if (mask & kUiHovered)
            if (auto* const cursor = g_engine->GetCursor())
                cursor->SetCursorMode(g_engine->GetInput().IsHeld(kActionMouseButton1) ? 2 : 1);
        if (mask & kUiWentDown) {
            screen.GetVariable("scroll_flag")->SetBool(true);
            SetOthersRegistered(screen, false);
        }
    }
    // Dragging and printing run on every call, whatever the event.
    Drag(screen);
    PrintRows(screen);
    PrintScore();
}

// Escape frees the menu-buttons bar; a "close" from outside leaves it.
void Perform(CProcess&, const std::string& action) {
    // Any action, Escape or an outside "close", ends in CloseOverlay.
    if (action == "cancelhighlight")
        ResetMenuButtons();
    CloseOverlay();
}

} // namespace

bool CJournalScreen::Load() {
    PlaceScreen(*this);
    AddScreenElement(*this, "panel", "data/ui/overlay/panel.rs", kX, 0.0f);
    AddScreenElement(*this, "title", "data/ui/overlay/journal.rs", kX, -64.0f);
    AddScreenElement(*this, "post", "data/ui/overlay/post.rs", kX, 0.0f);
    AddScreenElement(*this, "scrollbar", "data/ui/overlay/scrollbar.rs", kX, -90.0f);
    AddScreenElement(*this, "scrollup", "data/ui/overlay/scrollup.rs", kX, -90.0f);
    AddScreenElement(*this, "scrolldown", "data/ui/overlay/scrolldown.rs", kX, -90.0f);
    AddScreenElement(*this, "scroller", "data/ui/overlay/scrollbutton.rs", kX, -185.0f);
    AddScreenElement(*this, "cancelbutton", "data/ui/overlay/ok.rs", kX, -650.0f);
    AddScreenElement(*this, "cancelhighlight", "data/ui/overlay/ok.rs", kX, -650.0f);
    const int count = ActiveCount();
    // Slots are laid out from y -150, 30 apart; those from index 16 on start hidden.
    for (int i = 0; i < count; ++i) {
        for (const char* name : {"entry", "entryhighlight"}) {
            CEntity* const slot = AddScreenElement(*this, Indexed(name, i), "data/ui/overlay/slotjournal.rs",
                                                   kX, -150.0f - 30.0f * i);
            // No slot means nothing to tint or hide.
            if (!slot)
                continue;
            if (std::string_view(name) == "entry")
                Tint(*slot, IsNew(i));
            slot->SetVisible(i < kRowsShown);
        }
    }

    StartEntrance(*this, false);
    // The entry state starts with none open, the first row at the top, and one row per entry.
    GetVariable("action")->Clear();
    GetVariable("entryclicked")->SetInt(-1);
    GetVariable("line_no")->SetInt(0);
    GetVariable("line_total")->SetInt(count);
    RegisterElement(*this, "cancelhighlight", kChoiceFlags);
    for (int i = 0; i < count; ++i)
        RegisterElement(*this, Indexed("entryhighlight", i), 0);
    // The same 15-row threshold as OpenOrCloseEntry and Draw.
    if (count > kRowsShown - 1)
        RegisterScrolling(*this);
    return true;
}

// Input and actions go through UpdateProtocolScreen, with React for element events and Perform for
// actions.
void CJournalScreen::Update() { UpdateProtocolScreen(*this, {.react = React, .perform = Perform}); }

void CJournalScreen::Draw() {
    DrawScreenElements(*this, {"panel", "title", "post"});
    // The scroll parts are drawn only past 15 rows, matching when they are registered.
    if (GetVariable("line_total")->GetInt() > kRowsShown - 1)
        DrawScreenElements(*this, {"scrollbar", "scrollup", "scrolldown", "scroller"});
    const int count = ActiveCount();
    // Only visible slots are drawn, entry before highlight.
    for (int i = 0; i < count; ++i) {
        const std::string entry = Indexed("entry", i);
        const std::string highlight = Indexed("entryhighlight", i);
        for (const std::string& name : {entry, highlight})
            if (CEntity* const entity = FindEntity(name); entity && entity->IsVisible())
                DrawScreenElements(*this, {name});
    }
    DrawScreenElements(*this, {"cancelbutton", "cancelhighlight"});
}
