/*
 * Runs the credits: Load positions the process, adds the background entity and zeroes the timer,
 * and Update drives everything else each tick from the process variables. The first tick starts
 * the fades and the music. After that the scroll advances one unit per tick until it passes
 * kScrollEnd or Escape is held; then the timer counts, and StartLeaving fades out and sets exit.
 * Once exit is set and the fade has ended, the main menu is registered as "ui". PrintCredits
 * redraws the list, and any end block, every tick from the current scroll.
 */
#include "ui/menus/credits_screen.h"

#include "core/entities/entity.h"
#include "core/variables/numbers.h"
#include "core/script/script_scopes.h"
#include "core/variables/variable.h"
#include "core/variables/variable_table.h"
#include "runtime/screens/cursor_process.h"
#include "runtime/engine.h"
#include "runtime/screens/fader_process.h"
#include "runtime/key_bindings.h"
#include "runtime/shell/shell_flags.h"
#include "runtime/screens/text_process.h"
#include "runtime/screens/ui_navigation.h"
#include "ui/kit/standard_screens.h"
#include "ui/menus/credits_list.h"
#include "ui/menus/main_menu_screen.h"

#include <string>

namespace {

// Slot n is printed at scroll + 80 - 30n. For example, at scroll 100 slot 2 prints at 120, and
// each tick lifts every line by one unit.
constexpr float kLinePitch = 30.0f;
constexpr float kFirstLineY = 80.0f;
constexpr int kEndBlockSlot = 240;

struct SColour {
    float red, green, blue;
};

// Roles, and any value outside the three kinds, fall through to the last colour.
SColour ColourOf(ECreditKind kind) {
    switch (kind) {
    case kHeading:
        return {0.4f, 1.0f, 1.0f};
    case kName:
        return {1.0f, 1.0f, 1.0f};
    case kRole:
        break;
    }
    return {0.4f, 0.8f, 0.5f};
}

// Only looks the global up, so it creates nothing; it returns an empty string when there is no
// running game or no such variable.
std::string Global(const char* name) {
    CScriptGame* const game = GetScriptGame();
    const CVariable* const variable = game ? game->GetGlobals().FindVariable(name) : nullptr;
    return variable ? variable->GetString() : "";
}

} // namespace

bool CCreditsScreen::Load() {
    SetPosition(512.0f, -384.0f, -512.0f);
    CGenericProcess::Update();
    auto* const background = new CEntity(this);
    background->SetOwnRenderer("data/ui/credits/credits.rs");
    AddEntity("credits", background);
    GetVariable("timer")->SetInt(0);
    RequestResync();
    return true;
}

void CCreditsScreen::Update() {
    if (!g_engine)
        return;
    // The init variable makes this block run once, on the first Update.
    if (!GetVariable("init")->IsTrue()) {
        GetVariable("init")->SetBool(true);
        StartFade("allfader", 1.0f, 0.05f);
        StartFade("uifader", 1.0f, 1.0f);
        g_engine->FadeMusicTo(1.0f);
    }

    const std::string menuMusic = Global("music_menu");
    const std::string creditsMusic = Global("music_credits");
    // Menu music is left playing when the credits come from the menu; any other music is replaced
    // by the credits music.
    if (g_engine->GetMusicName() != menuMusic && g_engine->GetMusicName() != creditsMusic)
        g_engine->PlayMusic(creditsMusic.c_str(), -1);

    if (GetVariable("exit")->IsTrue() && !IsFading("allfader")) {
        if (auto* const cursor = g_engine->GetCursor())
            cursor->ShowCursor();
        // Read before the menu is registered. Only a run that kept the menu music gives focus to
        // the credits button.
        const bool fromMenu = g_engine->GetMusicName() == menuMusic;
        // Registering deletes this screen: nothing of it is touched after.
        g_engine->AddProcess("ui", new CMainMenuScreen);
        if (fromMenu)
            SetFocus(*g_engine->FindProcess("ui"), "creditsbutton");
        return;
    }

    CVariable& scroll = *GetVariable("scroll");
    // Scrolling stops once past the end or while Escape is held; from then on every tick counts
    // the timer instead.
    if (scroll.GetFloat() <= kScrollEnd && !g_engine->GetInput().IsHeld(kActionEscape)) {
        scroll.SetFloat(scroll.GetFloat() + 1.0f);
    } else {
        CVariable& timer = *GetVariable("timer");
        timer.SetInt(timer.GetInt() + 1);
        // Without endscore the screen leaves as soon as scrolling stops. With it, the end block
        // holds until the timer reaches kHoldTicks.
        if (timer.GetInt() >= kHoldTicks || !FindVariable("endscore") ||
            g_engine->GetInput().IsHeld(kActionEscape))
            StartLeaving();
    }
    PrintCredits();
}

void CCreditsScreen::StartLeaving() {
    StartFade("allfader", 0.0f, 0.1f);
    // Menu music carries on into the menu; any other music fades out.
    if (g_engine->GetMusicName() != Global("music_menu"))
        g_engine->SetMusicFade(0.0f, 0.05f);
    GetVariable("exit")->SetBool(true);
}

void CCreditsScreen::PrintCredits() {
    auto* const text = g_engine->GetSmallText();
    if (!text)
        return;
    const float scroll = GetVariable("scroll")->GetFloat();
    const auto slotY = [scroll](int slot) {
        return scroll + kFirstLineY - kLinePitch * static_cast<float>(slot);
    };
    text->SetAlpha(1.0f);

    // Top-aligned until the first two-column passage, centred after it.
    bool pastColumns = false;
    for (int i = 0; i < g_creditLineCount; ++i) {
        const SCreditLine& line = g_creditLines[i];
        // Column lines take their column's side. The first of them switches every later single
        // line from top alignment to 0.
        int alignment = pastColumns ? 0 : CTextProcess::kAlignTop;
        if (line.column == kRolesColumn)
            alignment = CTextProcess::kAlignRight;
        else if (line.column == kNamesColumn)
            alignment = CTextProcess::kAlignLeft;
        if (line.column != kSingle)
            pastColumns = true;
        const SColour colour = ColourOf(line.kind);
        text->SetColour(colour.red, colour.green, colour.blue);
        text->SetAlignment(alignment);
        text->Print(0.0f, slotY(line.slot), line.text);
    }

    // The end block is printed only when endscore exists, from slot 240 onward; the skipped
    // offsets leave blank slots.
    if (!FindVariable("endscore"))
        return;
    text->SetColour(1.0f, 1.0f, 1.0f);
    text->SetAlignment(0);
    const auto number = [this](const char* name) { return FormatInt(GetVariable(name)->GetInt()); };
    const std::pair<int, std::string> block[] = {
        {0, "Congratulations!"},
        {1, "You have completed the game."},
        {3, "Your total score is"},
        {4, number("endscore") + " out of " + number("endscoremax")},
        {5, "You have been playing for"},
        {6, " " + number("endhour") + " hours and " + number("endminute") + " minutes"},
        {11, "Your character has been saved at:"},
        {13, GetVariable("endsave")->GetString()},
    };
    for (const auto& [offset, line] : block)
        text->Print(0.0f, slotY(kEndBlockSlot + offset), line);
}
