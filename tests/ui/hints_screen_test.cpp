// The hints screen: paging with wrap-around at both ends, what one entry
// prints, and cancel going back to the in-game menu or to the game.
#include "ui/menus/hints_screen.h"

#include "core/files/files.h"
#include "runtime/key_bindings.h"
#include "runtime/key_names.h"
#include "runtime/screens/ui_navigation.h"
#include "ui/menus/game_menu_screen.h"

#include "tests/ui/overlay_fixture.h"
#include "tests/ui/screen_fixture.h"

#include <algorithm>
#include <optional>
#include <string>
#include <typeinfo>

namespace {

class HintsScreen : public OverlayScreenTest {
protected:
    HintsScreen() {
        Ui().GetVariable("overlay")->SetBool(true);
        Bar().GetVariable("enabled")->SetBool(false);
        Global("num_hints").SetInt(3);
        Global("hint_index").SetInt(0);
        Global("hint_name").SetString("Hint");
        // Titles and texts of different lengths tell the entries apart.
        for (int i = 0; i < 3; ++i) {
            Global(("hint_entry" + std::to_string(i)).c_str()).SetString(std::string(i + 1, 't'));
            Global(("hint_text" + std::to_string(i)).c_str()).SetString(std::string(10 * (i + 1), 'x'));
        }
    }
    CProcess& Bar() { return *engine.FindProcess("menubuttons"); }
    CVariable& Global(const char* name) { return *globals.GetGlobals().GetVariable(name); }
    int Page() { return Global("hint_index").GetInt(); }
    void OpenAndEnter() {
        Open(new CHintsScreen);
        Enter();
    }
    void Activate(const char* highlight) {
        SetFocus(Overlay(), highlight);
        Tap(kScanEnter);
    }

    CScriptGlobals globals;
};

TEST_F(HintsScreen, PagesWrapAtTheFirstAndTheLastEntry) {
    OpenAndEnter();
    EXPECT_EQ(Focus(), "pagerighthighlight"); // the keys work from the start
    Activate("pagelefthighlight");
    EXPECT_EQ(Page(), 2);
    Activate("pagerighthighlight");
    EXPECT_EQ(Page(), 0);
    Activate("pagerighthighlight");
    EXPECT_EQ(Page(), 1);
    Activate("pagelefthighlight");
    EXPECT_EQ(Page(), 0);
    EXPECT_EQ(Action(), "");

    // An index outside the entries walks by one until it meets an end.
    Global("hint_index").SetInt(7);
    Activate("pagerighthighlight");
    EXPECT_EQ(Page(), 8);
    Global("hint_index").SetInt(4);
    Activate("pagelefthighlight");
    EXPECT_EQ(Page(), 3);
    Activate("pagelefthighlight");
    EXPECT_EQ(Page(), 2);

    // A saved count at the lowest end of the int range.
    Global("num_hints").SetInt(-2147483647 - 1);
    Global("hint_index").SetInt(0);
    Activate("pagelefthighlight");
    EXPECT_EQ(Page(), -2147483647 - 1);
}

TEST_F(HintsScreen, TheArrowsRingRoundTheThreeButtons) {
    OpenAndEnter();
    for (const char* next : {"cancelhighlight", "pagelefthighlight", "pagerighthighlight"}) {
        Tap(kScanRight);
        EXPECT_EQ(Focus(), next);
    }
    for (const char* next : {"pagelefthighlight", "cancelhighlight", "pagerighthighlight"}) {
        Tap(kScanLeft);
        EXPECT_EQ(Focus(), next);
    }
    Tap(kScanUp);
    Tap(kScanDown);
    EXPECT_EQ(Focus(), "pagerighthighlight");
}

TEST_F(HintsScreen, PrintsTheShownEntryWithItsPageLine) {
    Global("hint_index").SetInt(1);
    OpenAndEnter();
    Tick();
    EXPECT_EQ(PrintedOn("text"), 2 * 2); // "tt" in white, then in brown
    // "xxx..." (20), then "Hint : 2"; spaces are not glyphs.
    const int withoutSecond = PrintedOn("smalltext");
    EXPECT_EQ(withoutSecond, 20 + 6);
    // Reading an entry creates no globals.
    EXPECT_EQ(globals.GetGlobals().FindVariable("hint_text1_2"), nullptr);

    Global("hint_text1_2").SetString("yyy");
    Tick();
    EXPECT_EQ(PrintedOn("smalltext"), withoutSecond + 3);

    // An entry without a title or text prints only its page line.
    Global("num_hints").SetInt(0);
    Activate("pagerighthighlight");
    EXPECT_EQ(Page(), 2);
    Global("hint_entry2").Clear();
    Global("hint_text2").Clear();
    Tick();
    EXPECT_EQ(PrintedOn("text"), 0);
    EXPECT_EQ(PrintedOn("smalltext"), 6); // "Hint : 3"
}

// The page line is printed on the panel clear of the bottom row's buttons,
// and the entry stays on the panel.
TEST_F(HintsScreen, ThePageLineStandsClearOfTheButtons) {
    OpenAndEnter();
    Tick();
    auto& text = dynamic_cast<CTextProcess&>(*engine.FindProcess("smalltext"));
    const int body = 10; // "xxxxxxxxxx"
    ASSERT_EQ(text.GetPrintedCount(), body + 6);
    const CScreenBox pageLine = PrintedBox(text, body);
    const CScreenBox panel = BoxOf(Element("panel"));
    EXPECT_TRUE(pageLine.Inside(panel)) << pageLine;
    EXPECT_TRUE(PrintedBox(text).Inside(panel)) << PrintedBox(text);
    for (const char* button : {"pagelefthighlight", "pagerighthighlight", "cancelhighlight"})
        EXPECT_FALSE(pageLine.Overlaps(BoxOf(Element(button)))) << button << " " << pageLine;
}

// Every page of the sample's hints stands on the panel's pale page: each
// block's lines end before the page's right edge, the first block above
// the place of the second, the second above the bottom row's buttons.
TEST_F(HintsScreen, EverySamplePageFitsOnThePanelsPage) {
    UniqueFile file = OpenFile("data/globals.gs", "r");
    ASSERT_TRUE(file);
    globals.GetGlobals().ReadVariableBlock(file.get());
    OpenAndEnter();
    const CScreenBox panel = BoxOf(Element("panel"));
    float buttons = panel.bottom;
    for (const char* button : {"pagelefthighlight", "pagerighthighlight", "cancelhighlight"})
        buttons = std::max(buttons, BoxOf(Element(button)).top);
    // The blocks' glyphs reach half a unit above the points they are
    // printed from.
    const CScreenBox first{panel.left + kPanelFrame, -215.0f, panel.right - kPanelFrame, -420.0f};
    const CScreenBox second{first.left, -415.0f, first.right, buttons};
    auto& text = dynamic_cast<CTextProcess&>(*engine.FindProcess("smalltext"));
    const int pages = Global("num_hints").GetInt();
    ASSERT_GT(pages, 0);
    for (int page = 0; page < pages; ++page) {
        Global("hint_index").SetInt(page);
        Tick();
        const std::string number = std::to_string(page);
        const std::string block = Global(("hint_text" + number).c_str()).GetString();
        const std::optional<CScreenBox> printed = FindPrinted(text, block);
        EXPECT_TRUE(printed && printed->Inside(first)) << page << ": " << block;
        if (const CVariable* const more = globals.GetGlobals().FindVariable("hint_text" + number + "_2")) {
            const std::optional<CScreenBox> below = FindPrinted(text, more->GetString());
            EXPECT_TRUE(below && below->Inside(second)) << page << ": " << more->GetString();
        }
    }
}

TEST_F(HintsScreen, CancelFromTheMenuReturnsToTheMenu) {
    Global("hint_frommenu").SetBool(true);
    OpenAndEnter();
    Activate("cancelhighlight");
    EXPECT_EQ(Action(), "cancelhighlight");
    Tick(kFadeOutTicks + 1);
    EXPECT_EQ(typeid(Overlay()), typeid(CGameMenuScreen));
    EXPECT_EQ(Focus(), "savegamehighlight");
    EXPECT_TRUE(Ui().GetVariable("overlay")->IsTrue());
    EXPECT_FALSE(Bar().GetVariable("enabled")->IsTrue());
    EXPECT_TRUE(Global("hint_frommenu").IsTrue());
}

TEST_F(HintsScreen, CancelFromTheHudOrAWordFromOutsideReturnsToTheGame) {
    for (const char* way : {"escape", "close"}) {
        SCOPED_TRACE(way);
        Global("hint_frommenu").SetBool(std::string(way) == "close");
        Ui().GetVariable("overlay")->SetBool(true);
        Bar().GetVariable("enabled")->SetBool(false);
        Bar().GetVariable("button")->SetString("hinthighlight");
        OpenAndEnter();
        if (std::string(way) == "escape")
            Tap(kScanEscape);
        else
            Overlay().GetVariable("action")->SetString("close");
        Tick(kFadeOutTicks + 1);
        EXPECT_TRUE(OverlayIsEmpty());
        EXPECT_FALSE(Ui().GetVariable("overlay")->IsTrue());
        EXPECT_TRUE(Bar().GetVariable("enabled")->IsTrue());
        EXPECT_TRUE(Bar().GetVariable("button")->IsEmpty());
    }
}

TEST_F(HintsScreen, DrawsTheFrameThenTheBottomRow) {
    Open(new CHintsScreen);
    CDrawRecorder recorder;
    CEntityHooks* const previous = SetEntityHooks(&recorder);
    Overlay().Draw();
    SetEntityHooks(previous);
    EXPECT_EQ(recorder.drawn,
              (std::vector<std::string>{"panel", "title", "post", "pageleftbutton", "pagelefthighlight",
                                        "pagerightbutton", "pagerighthighlight", "cancelbutton",
                                        "cancelhighlight"}));
}

} // namespace

// The hints as the sample game ships them: each page's lines stay on the
// page, and the first tells the keys that walk, as the bindings have them.
TEST_F(HintsScreen, TheShippedHintsFitThePageAndNameTheWalkingKeys) {
    UniqueFile file = OpenFile("data/globals.gs", "r");
    ASSERT_TRUE(file);
    CVariableTable shipped(4096);
    shipped.ReadVariableBlock(file.get());
    for (int i = 0; i < shipped.GetVariableCount(); ++i) {
        const std::string name = shipped.GetVariableName(i);
        if (name.starts_with("hint_") || name == "num_hints")
            Global(name.c_str()).SetString(shipped.GetVariableAt(i)->GetString());
    }
    const int pages = Global("num_hints").GetInt();
    ASSERT_GT(pages, 0);
    OpenAndEnter();
    auto& text = dynamic_cast<CTextProcess&>(*engine.FindProcess("smalltext"));
    const CScreenBox panel = BoxOf(Element("panel"));
    // Text ends clear of the page's right border, where the journal keeps its
    // scroll bar.
    constexpr float kPaperRight = 952.0f;
    for (int page = 0; page < pages; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        Global("hint_index").SetInt(page);
        Tick();
        const CScreenBox printed = PrintedBox(text);
        EXPECT_TRUE(printed.Inside(panel) && printed.right <= kPaperRight) << printed << " on " << panel;
    }

    const std::string moving = std::string(Global("hint_text0").GetString()) + " " +
                               globals.GetGlobals().GetVariable("hint_text0_2")->GetString();
    for (int action = kActionMoveForward; action <= kActionMoveRight; ++action) {
        const char* const key = GetKeyName(g_defaultKeyBindings[action]);
        ASSERT_NE(key, nullptr);
        EXPECT_NE(moving.find(std::string(key)), std::string::npos) << key << " in \"" << moving << "\"";
    }
}
