// The menu-buttons bar run tick by tick on the real standard processes,
// headless: its shortcuts, switching screens through "close", Escape, the
// status overlay, its tooltips and the gate while something else is up.
#include "core/entities/entity.h"
#include "core/resources/resource_caches.h"
#include "core/variables/variable.h"
#include "platform/input_device.h"
#include "runtime/engine.h"
#include "runtime/screens/standard_processes.h"
#include "runtime/screens/text_process.h"
#include "runtime/graphics/world_to_screen.h"
#include "tests/ui/screen_fixture.h"
#include "ui/game/inventory/inventory_screen.h"
#include "ui/game/menu_buttons.h"
#include "ui/game/screens/status_overlay.h"
#include "world/game/button_protocol.h"
#include "tests/ui/scan_codes.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

namespace {

// An open screen as far as the bar can tell: an entity and a name.
class COpenScreen : public CGenericProcess {
public:
    bool Load() override {
        AddEntity("panel", new CEntity(this));
        GetVariable("name")->SetString("journal");
        return true;
    }
};

class MenuButtons : public CStandardScreens {
protected:
    MenuButtons() : CStandardScreens({.menuButtons = []() -> CProcess* { return new CMenuButtons; }}) {
        ResetButtons(Bar());
    }

    CProcess& Bar() { return *engine.FindProcess("menubuttons"); }
    CProcess& Overlay() { return *engine.FindProcess("overlay"); }
    std::string BarText(const char* name) { return Bar().GetVariable(name)->GetString(); }
    void OpenScreenFor(const char* highlight) {
        engine.AddProcess("overlay", new COpenScreen);
        Bar().GetVariable("button")->SetString(highlight);
    }
    // Puts the mouse on a button until its tooltip shows.
    void Hover(const char* highlight) {
        for (int i = 0; i < 10; ++i)
            Tick();
        // The button's centre, in pixels of the 1024 x 768 screen.
        CEntity& button = *Bar().FindEntity(highlight);
        engine.GetInput().SetMousePosition(static_cast<int>(button.GetCenterX()),
                                           static_cast<int>(-button.GetCenterY()) + 1);
        device.PushMouse({platform::MouseEvent::Kind::MoveY, -1, false});
        Tick(); // the focus comes, and the button settles into its look
        Tick();
        Tick();
    }
    void HoverTheMapButton() { Hover("areaworldmaphighlight"); }
};

constexpr const char* kHighlights[] = {"gamemenuhighlight", "journalhighlight", "areaworldmaphighlight",
                                       "skillcharthighlight", "inventoryhighlight"};

} // namespace

TEST_F(MenuButtons, TheStatusOverlayFillsAnEmptyOverlayAndTheButtonsFadeIn) {
    engine.FindProcess("ui")->GetVariable("overlay")->SetBool(true);
    Tick();
    EXPECT_EQ(typeid(Overlay()), typeid(CStatusOverlay));
    EXPECT_STREQ(Overlay().GetVariable("name")->GetString(), "status");
    EXPECT_FALSE(engine.FindProcess("ui")->GetVariable("overlay")->IsTrue());
    for (int i = 0; i < 10; ++i)
        Tick();
    EXPECT_FLOAT_EQ(Bar().FindEntity("journalbutton")->GetAlpha(), 1.0f);

    DisableButtons(Bar());
    for (int i = 0; i < 10; ++i)
        Tick();
    for (int i = 0; i < Bar().GetEntityCount(); ++i)
        EXPECT_FLOAT_EQ(Bar().GetEntityAt(i)->GetAlpha(), 0.0f) << Bar().GetEntityKeyAt(i);
}

TEST_F(MenuButtons, AnotherButtonClosesTheOpenScreenBeforeItsOwnOpens) {
    Tick();
    OpenScreenFor("journalhighlight");
    Press(kScanI);
    EXPECT_EQ(BarText("button"), "inventoryhighlight");
    EXPECT_EQ(BarText("buttonlast"), "journalhighlight");
    EXPECT_STREQ(Overlay().GetVariable("action")->GetString(), "close");
    EXPECT_FALSE(Bar().GetVariable("buttonexecuted")->IsTrue());

    // The journal closes itself; the bar then opens the inventory screen.
    engine.AddProcess("overlay", new CProcess);
    Tick();
    EXPECT_TRUE(Bar().GetVariable("buttonexecuted")->IsTrue());
    EXPECT_EQ(typeid(Overlay()), typeid(CInventoryScreen));
}

TEST_F(MenuButtons, TheOpenScreensOwnButtonClosesIt) {
    Tick();
    OpenScreenFor("journalhighlight");
    Press(kScanJ);
    EXPECT_EQ(BarText("button"), "");
    EXPECT_STREQ(Overlay().GetVariable("action")->GetString(), "close");
}

TEST_F(MenuButtons, EscapeWithAScreenOpenGoesBackWithoutOpeningTheGameMenu) {
    Tick();
    OpenScreenFor("journalhighlight");
    Bar().GetVariable("buttonlast")->SetString("journalhighlight");
    Press(kScanEscape); // also the game menu's shortcut
    EXPECT_TRUE(Bar().GetVariable("buttonexecuted")->IsTrue());
    EXPECT_EQ(BarText("button"), "journalhighlight");
    EXPECT_EQ(typeid(Overlay()), typeid(COpenScreen));
    EXPECT_STREQ(Overlay().GetVariable("action")->GetString(), "");
}

TEST_F(MenuButtons, NothingReactsWhileTheExamineScreenIsUp) {
    Tick();
    OpenScreenFor("journalhighlight");
    engine.FindProcess("game")->GetVariable("examine")->SetString("data/items/examine/gem.rs");
    Press(kScanI);
    EXPECT_EQ(BarText("button"), "journalhighlight");
    EXPECT_STREQ(Overlay().GetVariable("action")->GetString(), "");
}

TEST_F(MenuButtons, HoveringAnUnnamedButtonShowsItsKeyAndAddsNoName) {
    HoverTheMapButton();
    // Without a name only the key shows, and no empty name is added to
    // the settings.
    EXPECT_EQ(engine.FindVariable("controlname44"), nullptr);
    EXPECT_EQ(dynamic_cast<CTextProcess&>(*engine.FindProcess("smalltext")).GetPrintedCount(), 3); // "(M)"
}

TEST_F(MenuButtons, HoveringANamedButtonShowsItsNameAndKey) {
    engine.GetVariable("controlname44")->SetString("Map");
    HoverTheMapButton();
    auto& text = dynamic_cast<CTextProcess&>(*engine.FindProcess("smalltext"));
    EXPECT_EQ(text.GetPrintedCount(), 6); // "Map (M)"
}

// With the shipped names, each tooltip is whole on the screen and covers
// none of the other buttons.
TEST_F(MenuButtons, EachTooltipStaysOnTheScreenClearOfTheOtherButtons) {
    ReadShippedTexts();
    const CScreenBox screen{0.0f, 0.0f, 1024.0f, -768.0f};
    auto& text = dynamic_cast<CTextProcess&>(*engine.FindProcess("smalltext"));
    for (const char* hovered : kHighlights) {
        Hover(hovered);
        ASSERT_GT(text.GetPrintedCount(), 4) << hovered;
        const CScreenBox tooltip = PrintedBox(text);
        EXPECT_TRUE(tooltip.Inside(screen)) << hovered << " " << tooltip;
        for (const char* other : kHighlights) {
            if (other == hovered)
                continue;
            EXPECT_FALSE(tooltip.Overlaps(BoxOf(*Bar().FindEntity(other)))) << hovered << " over " << other;
        }
    }
}
