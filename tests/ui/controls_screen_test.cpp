// The controls screen on the real standard processes, headless: binding by
// key capture, the tabs, unbinding, defaults, sensitivity, ok and cancel.
#include "core/variables/variable.h"
#include "runtime/key_bindings.h"
#include "runtime/key_names.h"
#include "runtime/screens/text_process.h"
#include "tests/ui/overlay_fixture.h"
#include "tests/ui/scan_codes.h"
#include "ui/menus/controls_screen.h"
#include "ui/menus/options_screen.h"

#include <optional>
#include <string>
#include <typeinfo>

namespace {

// Key codes are the scan code plus 11.
constexpr int kCodeQ = kScanQ + 11;
// Escape's key code, as bound while a row is waiting for a key.
constexpr int kCodeEscape = kScanEscape + 11;

class ControlsScreen : public OverlayScreenTest {
protected:
    // Enters the controls screen and lets one tick pass before the test reads its elements.
    void OpenControls() {
        Open(new CControlsScreen);
        Enter();
        Tick();
    }
    // Reads a variable from the controls screen's own variables, not from the engine's.
    int Own(const char* name) { return Overlay().GetVariable(name)->GetInt(); }
    // Puts the focus on the named element and then activates it with Enter, which is how the tests
    // press buttons.
    void Choose(const char* element) {
        Overlay().GetVariable("uifocusedelement")->SetString(element);
        Tap(kScanEnter);
    }
};

} // namespace

// On every tab, each action's name and each button stand on the panel's
// pale page, inside the slate frame round it: the longest names ("Take,
// use, strike", "Show exits, things") once began on the frame and beyond.
TEST_F(ControlsScreen, EveryTabsNamesAndButtonsStandOnThePanelsPage) {
    // Loads the shipped action names, so that the longest real labels are the ones measured.
    ReadShippedTexts();
    OpenControls();
    const CScreenBox panel = BoxOf(Element("panel"));
    // The panel box shrunk by the frame's width on each side; since y grows upward, the top is
    // lowered and the bottom is raised.
    const CScreenBox page{panel.left + kPanelFrame, panel.top - kPanelFrame, panel.right - kPanelFrame,
                          panel.bottom + kPanelFrame};
    auto& text = dynamic_cast<CTextProcess&>(*engine.FindProcess("smalltext"));
    for (const char* tab : {"actionshighlight", "inventoryhighlight", "mischighlight"}) {
        Choose(tab);
        Tick();
        for (int row = 0; row < 12; ++row) {
            // The actions tab starts its 12 rows at the action given by "controlseed".
            const std::string name =
                engine.GetVariable("controlname" + std::to_string(Own("controlseed") + row))->GetString();
            const std::optional<CScreenBox> printed = FindPrinted(text, name);
            EXPECT_TRUE(printed && printed->Inside(page))
                << name << " " << (printed ? *printed : CScreenBox{});
        }
    }
    for (const char* element : {"actionshighlight", "inventoryhighlight", "mischighlight", "control0",
                                "sensitivity", "defaultshighlight", "cancelhighlight", "okhighlight"})
        EXPECT_TRUE(BoxOf(Element(element)).Inside(page)) << element << " " << BoxOf(Element(element));
}

TEST_F(ControlsScreen, AChosenRowTakesTheNextKeyReleasedAndFreesItElsewhere) {
    OpenControls();
    EXPECT_EQ(Own("controlseed"), 17);
    const int other = 20;
    // Binds Q to another action first, so the test can show that a key is freed from its old
    // action when it is bound elsewhere.
    engine.GetInput().SetKeyBinding(other, kCodeQ);
    Tap(kScanEnter); // row 0: action 17 waits for a key
    EXPECT_TRUE(engine.GetInput().IsCapturingKey());
    EXPECT_EQ(engine.GetInput().GetCapturingAction(), 17);
    Tap(kScanQ);
    EXPECT_FALSE(engine.GetInput().IsCapturingKey());
    // Q now belongs to the waiting action, and action 20, which held it, is left unbound at 0.
    EXPECT_EQ(engine.GetInput().GetKeyBinding(kActionMoveForward), kCodeQ);
    EXPECT_EQ(engine.GetInput().GetKeyBinding(other), 0);
}

TEST_F(ControlsScreen, TabAndDefaultsLabelsPrintFourLightThenFourDark) {
    // One-character labels keep the printed glyphs to one per label, so glyph indices line up with
    // the labels.
    for (const char* name : {"menu_actions", "menu_inventory", "menu_misc", "menu_defaults"})
        engine.GetVariable(name)->SetString("x");
    OpenControls();
    auto& text = dynamic_cast<CTextProcess&>(*engine.FindProcess("smalltext"));
    ASSERT_GE(text.GetPrintedCount(), 8);
    // Of the first eight glyphs, the first four are printed with red at 1.0 and the next four with
    // red at 0.14.
    for (int i = 0; i < 8; ++i)
        EXPECT_FLOAT_EQ(text.GetGlyphEntity(i)->GetRed(), i < 4 ? 1.0f : 0.14f) << i;
}

TEST_F(ControlsScreen, EscapeWhileWaitingIsBoundAndTheScreenStays) {
    OpenControls();
    Tap(kScanEnter);
    // While a row is waiting, Escape is taken as the key to bind: no screen action runs and the
    // screen stays open.
    Tap(kScanEscape);
    EXPECT_EQ(engine.GetInput().GetKeyBinding(kActionMoveForward), kCodeEscape);
    EXPECT_EQ(Action(), "");
    EXPECT_EQ(typeid(Overlay()), typeid(CControlsScreen));
}

TEST_F(ControlsScreen, TabsShowTheirActionsAndUpFromTheFirstRowLeadsToTheNextTab) {
    OpenControls();
    // Up from row 0 moves the focus to the tab after the one shown; each tab is 12 rows, so the
    // seed goes from 17 to 29 and then 41, and from the last tab Up comes back to actions.
    Tap(kScanUp);
    EXPECT_EQ(Focus(), "inventoryhighlight");
    Tap(kScanEnter);
    EXPECT_EQ(Own("controlseed"), 29);
    Tap(kScanDown);
    Tap(kScanUp);
    EXPECT_EQ(Focus(), "mischighlight");
    Tap(kScanEnter);
    EXPECT_EQ(Own("controlseed"), 41);
    Tap(kScanDown);
    Tap(kScanUp);
    EXPECT_EQ(Focus(), "actionshighlight");
}

TEST_F(ControlsScreen, DeleteUnbindsTheFocusedRowOnly) {
    OpenControls();
    const int second = engine.GetInput().GetKeyBinding(kActionMoveBack);
    // Delete clears only the focused row, row 0: its key name then prints as "---", and the next
    // action keeps its key.
    Tap(kScanDelete);
    EXPECT_EQ(engine.GetInput().GetKeyBinding(kActionMoveForward), 0);
    EXPECT_STREQ(GetKeyName(engine.GetInput().GetKeyBinding(kActionMoveForward)), "---");
    EXPECT_EQ(engine.GetInput().GetKeyBinding(kActionMoveBack), second);
}

TEST_F(ControlsScreen, CancelRestoresBindingsAndSensitivityAndOkKeepsAndWritesThem) {
    engine.GetSettings().SetSensitivity(5);
    const int first = engine.GetInput().GetKeyBinding(kActionMoveForward);
    OpenControls();
    Tap(kScanDelete);
    Choose("sensitivityright");
    EXPECT_EQ(engine.GetSettings().GetSensitivity(), 6);
    // The sensitivity bar's animation frame follows the value, 5 plus one step giving 6.
    EXPECT_EQ(Element("sensitivitybar").GetAnimation(), 6);
    Choose("cancelhighlight");
    // The screen only gives way to the options screen once its fade-out has finished, with the
    // focus back on the controls button.
    Tick(kFadeOutTicks + 1);
    EXPECT_EQ(typeid(Overlay()), typeid(COptionsScreen));
    EXPECT_EQ(Focus(), "controlshighlight");
    EXPECT_EQ(engine.GetInput().GetKeyBinding(kActionMoveForward), first);
    EXPECT_EQ(engine.GetSettings().GetSensitivity(), 5);

    Open(new CControlsScreen);
    Enter();
    Tick();
    Tap(kScanDelete);
    Choose("okhighlight");
    Tick(kFadeOutTicks + 1);
    EXPECT_EQ(engine.GetInput().GetKeyBinding(kActionMoveForward), 0);
    // In the file at once, not only when the program ends.
    EXPECT_NE(dir.Read("save/config.ini").find("Controls = 0 "), std::string::npos);
}

TEST_F(ControlsScreen, DefaultsResetTheShownTabAndTheSensitivity) {
    OpenControls();
    const int first = engine.GetInput().GetKeyBinding(kActionMoveForward);
    const int inventory = engine.GetInput().GetKeyBinding(kActionWheelUp);
    Tap(kScanDelete);
    engine.GetInput().SetKeyBinding(kActionWheelUp, 0);
    engine.GetSettings().SetSensitivity(9);
    Choose("defaultshighlight");
    EXPECT_EQ(engine.GetInput().GetKeyBinding(kActionMoveForward), first);
    EXPECT_EQ(engine.GetInput().GetKeyBinding(kActionWheelUp), 0); // another tab
    // The wheel action's default is not 0, so its staying at 0 shows that the defaults left the
    // inventory tab alone.
    EXPECT_NE(inventory, 0);
    EXPECT_EQ(engine.GetSettings().GetSensitivity(), 5);
}

// With the shipped names and the default keys, every label of every tab
// stands on the panel, left of its post, and the last binding row is not
// covered by the mouse-speed dial below it.
TEST_F(ControlsScreen, EveryLabelStaysOnThePanelAndTheLastRowClearOfTheDial) {
    ReadShippedTexts();
    OpenControls();
    CScreenBox panel = BoxOf(Element("panel"));
    // The labels must end left of the post, so the post's left edge is used as the panel's right
    // limit.
    panel.right = BoxOf(Element("post")).left;
    auto& text = dynamic_cast<CTextProcess&>(*engine.FindProcess("smalltext"));
    for (const char* tab : {"actionshighlight", "inventoryhighlight", "mischighlight"}) {
        Choose(tab);
        Tick();
        // More than 48 glyphs printed shows the tab's 12 rows were drawn before their bounds are
        // checked.
        ASSERT_GT(text.GetPrintedCount(), 12 * 4) << tab;
        EXPECT_TRUE(PrintedBox(text).Inside(panel)) << tab << " " << PrintedBox(text) << " on " << panel;
    }
    const CScreenBox lastRow = BoxOf(Element("control11"));
    for (const char* dial : {"sensitivity", "sensitivitybar", "sensitivityleft", "sensitivityright"})
        EXPECT_FALSE(lastRow.Overlaps(BoxOf(Element(dial)))) << dial;
}
