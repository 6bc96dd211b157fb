/*
 * Tests the navigation a screen process runs over its registered entities: hover and clicks, arrow
 * keys between linked elements, shortcuts and held repeats. Each tick is reported as a mask of
 * flags together with the element's key. The fixture puts a process named ui at z -512 so that
 * screen pixels map onto its plane, then adds and registers buttons drawn from a small renderer.
 * Its Tick polls input, runs UpdateNavigation and then updates the entities, so animations chosen
 * by navigation advance in the same tick. Focus reads the process's uifocusedelement variable.
 */
#include "core/entities/entity.h"
#include "core/variables/variable.h"
#include "runtime/key_bindings.h"
#include "runtime/screens/ui_navigation.h"
#include "tests/runtime/screen_process_fixture.h"

#include <string>
#include <vector>

namespace {

// Scan codes of the classic PC set.
constexpr int kScanOne = 2;
constexpr int kScanEnter = 28;
constexpr int kScanSpace = 57;
constexpr int kScanUp = 200;
constexpr int kScanDown = 208;
constexpr int kScanDelete = 211;

// A button 100 x 40 around its position; animation 4 (pressed) runs on to
// 5 after a tick, as a screen's renderer chains it.
constexpr const char* kButton = R"(1 1
"data/ui/button.png" 64 32 64 32 0 64 32
0 0
3
1
0 0 -50 20 0 0 64 32
7
1 0 "unregistered"
1 0 0
1 1 "idle"
1 0 0
1 2 "focused"
1 0 0
1 3 "released"
1 0 0
1 5 "pressed"
1 0 0
1 5 "held"
1 0 0
1 6 "repeat"
1 0 0
-50 -20 50 20
0
)";

// The same button whose press runs on into the repeating animation 6.
std::string RepeatingButton() {
    // Changes the pressed animation's line so that its run continues into animation 6, the repeat,
    // instead of 5.
    std::string text = kButton;
    const std::string pressed = "1 5 \"pressed\"";
    text.replace(text.find(pressed), pressed.size(), "1 6 \"pressed\"");
    return text;
}

// A screen in screen space (camera at (0, 0, -512)): the mouse at (512,
// 384) points at (0, 0).
class UiNavigation : public ScreenProcessTest {
protected:
    UiNavigation() {
        dir.Write("data/ui/button.rs", kButton);
        dir.Write("data/ui/repeat.rs", RepeatingButton());
        screen = new CGenericProcess;
        engine.AddProcess("ui", screen);
        screen->SetPosition(0.0f, 0.0f, -512.0f);
        // The mouse starts over no button, so nothing is hovered until a test moves it.
        engine.GetInput().SetMousePosition(0, 0); // over nothing
    }
    CEntity& AddButton(const std::string& key, float x, float y, int flags,
                       const char* renderer = "data/ui/button.rs") {
        auto* const button = new CEntity(screen);
        button->SetRenderer(renderer);
        button->SetPosition(x, y, 0.0f);
        screen->AddEntity(key, button);
        RegisterElement(*screen, key, flags);
        return *button;
    }
    // One tick of a screen: input, navigation, then its entities.
    int Tick() {
        Poll();
        // Cleared so that a tick naming no element leaves the key empty.
        key.clear();
        const int mask = UpdateNavigation(*screen, key);
        for (int i = 0; i < screen->GetEntityCount(); ++i)
            screen->GetEntityAt(i)->Update(false);
        return mask;
    }
    std::string Focus() { return screen->GetVariable("uifocusedelement")->GetString(); }

    CGenericProcess* screen = nullptr;
    std::string key;
};

} // namespace

TEST_F(UiNavigation, RegistrationSetsTheElementUpOnce) {
    CEntity& ok = AddButton("ok", 0, 0, kUiKeepsFocus);
    EXPECT_TRUE(ok.GetVariable("uielement")->IsTrue());
    EXPECT_EQ(ok.GetVariable("uishortcut")->GetInt(), -1);
    // Without kUiOwnAlpha, registration sets alpha 0, the idle animation 1 and shortcut -1.
    // Registering again keeps the first flags.
    EXPECT_EQ(ok.GetAlpha(), 0.0f);
    EXPECT_EQ(ok.GetAnimation(), 1);
    RegisterElement(*screen, "ok", kUiOwnAlpha);
    EXPECT_EQ(ok.GetVariable("uiflags")->GetInt(), kUiKeepsFocus);

    CEntity& row = AddButton("row3", 0, -100, kUiOwnAlpha);
    EXPECT_EQ(row.GetAlpha(), 1.0f);
    // The element key is the prefix and the index joined, as in row4.
    SetDownElementBothIndexed(*screen, "row", 3, "row", 4);
    EXPECT_STREQ(row.GetVariable("uidownelement")->GetString(), "row4");
    SetShortcutIndexed(*screen, "row", 3, 31);
    EXPECT_EQ(row.GetVariable("uishortcut")->GetInt(), 31);

    // Unregistering returns each element to animation 0.
    UnregisterAllElements(*screen);
    EXPECT_EQ(ok.GetAnimation(), 0);
    EXPECT_EQ(row.GetAnimation(), 0);
    EXPECT_FALSE(ok.GetVariable("uielement")->IsTrue());
}

TEST_F(UiNavigation, ClickOverAnElementReportsEachStage) {
    CEntity& ok = AddButton("ok", 0, 0, 0);
    MoveMouseTo(512, 384);
    // Hover gives the focused animation 2. cursorx is the world x under the mouse, 0 at the
    // centre.
    EXPECT_EQ(Tick(), kUiHovered);
    EXPECT_EQ(key, "ok");
    EXPECT_EQ(ok.GetAnimation(), 2);
    EXPECT_EQ(screen->GetVariable("cursorx")->GetFloat(), 0.0f);

    Button(0, true);
    EXPECT_EQ(Tick(), kUiHovered | kUiWentDown | kUiDown | kUiWentDownByClick);
    Button(0, false);
    // The release activates, and the tick after it shows the released animation 3.
    EXPECT_EQ(Tick(), kUiHovered | kUiDown | kUiActivated);
    EXPECT_EQ(Tick(), kUiHovered);
    EXPECT_EQ(ok.GetAnimation(), 3);
    EXPECT_FLOAT_EQ(ok.GetAlpha(), 0.64f); // four ticks of highlight fade
}

TEST_F(UiNavigation, ReleasingElsewhereActivatesNothing) {
    AddButton("ok", 0, 0, 0);
    MoveMouseTo(512, 384);
    Button(0, true);
    EXPECT_NE(Tick() & kUiWentDown, 0);
    // Moving off drops the focus while the button is held, so the later release names nothing.
    MoveMouseTo(900, 700);
    EXPECT_EQ(Tick(), 0);
    EXPECT_EQ(Focus(), "");
    Button(0, false);
    EXPECT_EQ(Tick(), 0);
}

TEST_F(UiNavigation, PressOffsetFollowsThePressedElement) {
    CEntity& ok = AddButton("ok", 0, 0, kUiPressOffset);
    MoveMouseTo(512, 384);
    // A kUiPressOffset element is not reported while it is only hovered.
    EXPECT_EQ(Tick(), 0); // hovered, but the offset element is not yet released
    Button(0, true);
    Tick();
    // The press shifts the element by (1, -1). After the release it returns to (0, 0) and is
    // reported as hovered again.
    EXPECT_EQ(ok.GetPositionX(), 1.0f);
    EXPECT_EQ(ok.GetPositionY(), -1.0f);
    Button(0, false);
    Tick();
    EXPECT_EQ(Tick(), kUiHovered);
    EXPECT_EQ(ok.GetPositionX(), 0.0f);
    EXPECT_EQ(ok.GetPositionY(), 0.0f);
}

TEST_F(UiNavigation, SecondPressWithinFourteenTicksIsADoubleClick) {
    // The second press comes gap ticks after the first: the release tick, gap - 2 idle ticks, then
    // the press. A gap of 14 counts as a double click; 15 does not.
    for (const int gap : {14, 15}) {
        AddButton("ok", 0, 0, 0);
        // The click time is reset so the previous round's click cannot pair with this one.
        screen->GetVariable("uiclicktime")->SetInt(0);
        MoveMouseTo(512, 384);
        Button(0, true);
        Tick();
        Button(0, false);
        Tick();
        for (int i = 2; i < gap; ++i)
            Tick();
        Button(0, true);
        const int mask = Tick();
        Button(0, false);
        Tick();
        Tick();
        if (gap == 14)
            EXPECT_EQ(mask & (kUiDoubleOrAccept | kUiDoubleByClick), kUiDoubleOrAccept | kUiDoubleByClick);
        else
            EXPECT_EQ(mask & kUiDoubleOrAccept, 0);
    }
}

TEST_F(UiNavigation, HeldArrowMovesOnTheFirstTickThenAfterSixteenThenEveryFour) {
    for (int i = 0; i < 6; ++i) {
        AddButton("row" + std::to_string(i), 0, -60.0f * i - 100.0f, kUiKeepsFocus);
        if (i > 0) {
            SetDownElementBothIndexed(*screen, "row", i - 1, "row", i);
            SetUpElementBothIndexed(*screen, "row", i, "row", i - 1);
        }
    }
    SetFocus(*screen, "row0");
    Key(kScanDown, true);
    std::vector<int> moves;
    std::string last = Focus();
    for (int tick = 0; tick < 30; ++tick) {
        Tick();
        if (Focus() != last)
            moves.push_back(tick);
        last = Focus();
    }
    // With Down held, focus moves on the first tick, again 16 ticks later, then every 4, reaching
    // row5 after five moves. A newly pressed key moves at once.
    EXPECT_EQ(moves, (std::vector<int>{0, 16, 20, 24, 28}));
    EXPECT_EQ(Focus(), "row5");
    Key(kScanDown, false);
    Key(kScanUp, true);
    Tick();
    EXPECT_EQ(Focus(), "row4");
}

TEST_F(UiNavigation, ElementWithoutKeepFocusLosesItAwayFromTheCursor) {
    AddButton("a", 0, -100, kUiKeepsFocus);
    AddButton("b", 0, -200, 0);
    SetDownElement(*screen, "a", "b");
    SetFocus(*screen, "a");
    Key(kScanDown, true);
    Tick();
    EXPECT_EQ(Focus(), ""); // b took it and lost it in the same tick
}

TEST_F(UiNavigation, KeysActOnAKeepFocusElement) {
    AddButton("a", 0, -100, kUiKeepsFocus);
    SetFocus(*screen, "a");
    Key(kScanEnter, true);
    // Enter acts as a press and also sets kUiDoubleOrAccept; its release activates.
    EXPECT_EQ(Tick(), kUiWentDown | kUiDown | kUiDoubleOrAccept);
    Key(kScanEnter, false);
    EXPECT_EQ(Tick(), kUiDown | kUiActivated);
    Key(kScanDelete, true);
    EXPECT_EQ(Tick() & kUiDelete, kUiDelete);
    Key(kScanDelete, false);
    Tick();
    // With Delete released, the tick names no element.
    EXPECT_EQ(key, "");
}

TEST_F(UiNavigation, SecondaryClickOverTheElement) {
    AddButton("ok", 0, 0, 0);
    MoveMouseTo(512, 384);
    Tick();
    Button(1, true);
    EXPECT_EQ(Tick() & kUiSecondaryClick, kUiSecondaryClick);
}

TEST_F(UiNavigation, HeldShortcutTakesTheFocusAndClearsEarlierEvents) {
    AddButton("a", 0, -100, kUiKeepsFocus);
    AddButton("b", 0, -200, 0);
    SetShortcut(*screen, "b", kActionSlot1); // key 1
    SetFocus(*screen, "a");
    Key(kScanEnter, true);
    Key(kScanOne, true);
    // The held shortcut moves focus to b and reports a press by click. The accept flag Enter
    // raised in the same tick is cleared.
    EXPECT_EQ(Tick(), kUiWentDown | kUiDown | kUiWentDownByClick);
    EXPECT_EQ(key, "b");
    Key(kScanOne, false);
    Key(kScanEnter, false);
    EXPECT_EQ(Tick() & kUiActivated, kUiActivated);
}

TEST_F(UiNavigation, TextLineSilencesSpaceShortcutsAndArrows) {
    AddButton("a", 0, -100, kUiKeepsFocus);
    AddButton("b", 0, -200, kUiKeepsFocus);
    SetDownElement(*screen, "a", "b");
    SetShortcut(*screen, "b", kActionSlot1);
    SetFocus(*screen, "a");
    char line[16] = "";
    // While an input line is set, these keys give no mask and move no focus. The line is cleared
    // at the end.
    engine.GetInput().SetInputLine(line, sizeof line, 0);
    Key(kScanSpace, true);
    Key(kScanDown, true);
    Key(kScanOne, true);
    EXPECT_EQ(Tick(), 0);
    EXPECT_EQ(Focus(), "a");
    Key(kScanSpace, false);
    EXPECT_EQ(Tick(), 0);
    engine.GetInput().SetInputLine(nullptr, 0, 0);
}

TEST_F(UiNavigation, FocusOnAnElementThatWentAwayIsDropped) {
    AddButton("a", 0, -100, kUiKeepsFocus);
    SetFocus(*screen, "a");
    Tick();
    EXPECT_EQ(Focus(), "a");
    UnregisterElement(*screen, "a");
    Tick();
    EXPECT_EQ(Focus(), "");
    // A focus key naming no registered element is dropped on the next tick.
    SetFocus(*screen, "gone");
    Tick();
    EXPECT_EQ(Focus(), "");
}

TEST_F(UiNavigation, HeldPressRepeatsAtTheElementsOwnPace) {
    CEntity& spin = AddButton("spin", 0, 0, 0, "data/ui/repeat.rs");
    // With speed divisor 3, the repeat animation steps once every three ticks, and each step is
    // reported as a new press. The gap from the first press to the second is left unchecked.
    spin.SetSpeedDivisor(3);
    MoveMouseTo(512, 384);
    Tick();
    Button(0, true);
    std::vector<int> presses;
    for (int tick = 0; tick < 16; ++tick)
        if (Tick() & kUiWentDown)
            presses.push_back(tick);
    EXPECT_EQ(spin.GetAnimation(), 6);
    // The first press, then one in every third tick once the repeat runs.
    ASSERT_GE(presses.size(), 4u);
    EXPECT_EQ(presses[0], 0);
    for (std::size_t i = 2; i < presses.size(); ++i)
        EXPECT_EQ(presses[i] - presses[i - 1], 3);
}
