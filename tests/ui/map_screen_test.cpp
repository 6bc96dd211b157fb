// The map screen on the real standard processes, headless, with map data in
// a globals table: which map opens, the markers, the player's icon, the
// switch between the maps and closing.
#include "core/entities/entity.h"
#include "core/files/files.h"
#include "core/variables/variable.h"
#include "runtime/graphics/resolutions.h"
#include "tests/ui/overlay_fixture.h"
#include "ui/game/screens/map_screen.h"
#include "world/game/button_protocol.h"
#include "world/level/level_globals.h"

#include <string>
#include <typeinfo>

namespace {

// The characters the glyphs printed on a text process show, in order
// (blanks, line breaks and the panel behind a text show none).
std::string PrintedLetters(const CTextProcess& text) {
    std::string letters;
    for (int i = 0; i < text.GetPrintedCount(); ++i)
        if (const char c = PrintedCharacter(text, i))
            letters += c;
    return letters;
}

std::string LettersOf(const std::string& words) {
    std::string letters;
    for (const char c : words)
        if (c != ' ' && c != '\n')
            letters += c;
    return letters;
}

class MapScreen : public OverlayScreenTest {
protected:
    MapScreen() {
        Set("num_maps", "3");
        Set("map1", "Harbour");
        Set("map2", "Temple");
        Set("map1_enabled", "1");
        Set("map2_enabled", "1");
        Set("map2_name", "The temple");
        Set("map2_left", "100");
        Set("map2_right", "900");
        Set("map2_top", "50");
        Set("map2_bottom", "650");
        Set("map2_num_markers", "5");
        for (int m : {2, 4}) {
            Set("map2_marker" + std::to_string(m) + "_enabled", "1");
            Set("map2_marker" + std::to_string(m) + "_x", "200");
            Set("map2_marker" + std::to_string(m) + "_y", "300");
        }
        Set("map0_num_markers", "1");
        Set("map0_marker0_enabled", "1");
        Set("mapworld_player_x", "400");
        Set("mapworld_player_y", "-420");
        // A tilted level, as its start would have left the lighting flag;
        // a flat level started by an earlier test must not count here.
        Level().GetVariable("angle")->SetInt(1);
        g_lightingFlag = false;
        Level().GetVariable("boundx2")->SetInt(4000);
        Level().GetVariable("boundy1")->SetInt(-3000);
        auto* const player = new CEntity(&Level());
        player->SetPosition(1000.0f, -1500.0f, 0.0f);
        Level().AddEntity("player", player);
    }
    ~MapScreen() override { g_lightingFlag = lightingBefore_; }

    void Set(const std::string& name, const std::string& value) {
        globals.GetGlobals().GetVariable(name)->SetString(value);
    }
    int Global(const char* name) { return globals.GetGlobals().GetVariable(name)->GetInt(); }
    CProcess& Level() { return *engine.FindProcess("game"); }
    void OpenIn(const char* town) {
        Level().GetVariable("townname")->SetString(town);
        Open(new CMapScreen);
    }
    int ShownMap() { return Element("map").GetTextureSet(); }

    CScriptGlobals globals;

private:
    const bool lightingBefore_ = g_lightingFlag;
};

} // namespace

TEST_F(MapScreen, TheTownsAreaMapOpensWithItsMarkersAndThePlayerOnIt) {
    OpenIn("TEMPLE");
    EXPECT_EQ(Global("map_active"), 2);
    EXPECT_EQ(ShownMap(), 2);
    EXPECT_NE(Overlay().FindEntity("markera2"), nullptr);
    EXPECT_EQ(Overlay().FindEntity("markera3"), nullptr);
    EXPECT_NE(Overlay().FindEntity("markera4"), nullptr);
    EXPECT_FALSE(Element("markerw0").IsVisible());
    // (1000, -1500) of a 4000 x -3000 level on the rectangle 100..900 x 50..650.
    EXPECT_FLOAT_EQ(Element("playericon").GetPositionX(), 300.0f);
    EXPECT_FLOAT_EQ(Element("playericon").GetPositionY(), -350.0f);
    EXPECT_FLOAT_EQ(Overlay().GetVariable("text_posy")->GetFloat(), -30.0f);
}

TEST_F(MapScreen, AFlatLevelPlacesThePlayerFromWhereHeLastLeftATiltedOne) {
    // The level loaded flat; its angle changed since does not count.
    g_lightingFlag = true;
    Set("map_player_x", "2000");
    Set("map_player_y", "-600");
    Set("map_bound_x", "4000");
    Set("map_bound_y", "-1200");
    OpenIn("Temple");
    EXPECT_FLOAT_EQ(Element("playericon").GetPositionX(), 500.0f);
    EXPECT_FLOAT_EQ(Element("playericon").GetPositionY(), -350.0f);
}

TEST_F(MapScreen, ADisabledOrUnknownTownOpensTheWorldMap) {
    Set("map2_enabled", "0");
    OpenIn("Temple");
    EXPECT_EQ(Global("map_active"), 0);
    EXPECT_EQ(ShownMap(), 0);
    EXPECT_TRUE(Element("markerw0").IsVisible());
    EXPECT_FLOAT_EQ(Element("playericon").GetPositionX(), 400.0f);
    EXPECT_FLOAT_EQ(Element("playericon").GetPositionY(), -420.0f);
}

// Map data are saved globals: a count claiming more maps or markers than
// the globals hold stops there, and reading the claims makes no variables.
TEST_F(MapScreen, CountsPastWhatTheGlobalsHoldStopThere) {
    Set("map2", "Harbour");
    Set("num_maps", "300");
    Set("map299", "Temple");
    Set("map299_enabled", "1");
    Set("map0_num_markers", "1500");
    Set("map0_marker1400_enabled", "1");
    OpenIn("Temple");
    EXPECT_EQ(Global("map_active"), 0);
    EXPECT_NE(Overlay().FindEntity("markerw0"), nullptr);
    EXPECT_EQ(Overlay().FindEntity("markerw1400"), nullptr);
    EXPECT_EQ(globals.GetGlobals().FindVariable("map3"), nullptr);
    EXPECT_EQ(globals.GetGlobals().FindVariable("map0_marker1_enabled"), nullptr);
}

TEST_F(MapScreen, DriftsIntoPlaceBeforeItsButtonsShow) {
    OpenIn("Temple");
    EXPECT_EQ(Overlay().GetPositionZ(), -200.0f);
    const auto atRest = [this] {
        return Overlay().GetPositionX() == 512.0f && Overlay().GetPositionY() == -384.0f &&
               Overlay().GetPositionZ() == -512.0f;
    };
    // Twenty steps of the drift, and one more when rounding leaves the last
    // step a hair short.
    int ticks = 0;
    while (!atRest() && ticks < 30) {
        Tick();
        ++ticks;
    }
    EXPECT_TRUE(atRest());
    EXPECT_GE(ticks, 19);
    EXPECT_LE(ticks, 21);
}

TEST_F(MapScreen, TheButtonsSwitchMapsBackAndForth) {
    OpenIn("Temple");
    Tick(25);
    const auto click = [this](const char* button) {
        const CScreenBox box = BoxOf(Element(button));
        MoveMouseTo(static_cast<int>((box.left + box.right) / 2.0f),
                    static_cast<int>(-(box.top + box.bottom) / 2.0f));
        Tick();
        Button(0, true);
        Tick();
        Button(0, false);
        Tick();
    };
    click("mapworldhighlight");
    EXPECT_EQ(ShownMap(), 0);
    EXPECT_FALSE(Element("markera2").IsVisible());
    EXPECT_TRUE(Element("markerw0").IsVisible());
    EXPECT_FLOAT_EQ(Element("playericon").GetPositionX(), 400.0f);
    click("mapareahighlight");
    EXPECT_EQ(ShownMap(), 2);
    EXPECT_TRUE(Element("markera2").IsVisible());
    EXPECT_FLOAT_EQ(Element("playericon").GetPositionX(), 300.0f);
}

// The sample's own words for the two buttons, hovered where the level has
// an area map and where it has none, at each resolution the video screen
// offers: each button shows its one tooltip, every letter of it drawn, left
// of the button and on the screen. The text space spans the screen's width
// at every resolution, so the box in 1024ths of it holds for all of them.
TEST_F(MapScreen, TheSamplesTooltipsShowWholeBesideTheirButtonsAtEveryResolution) {
    // The sample's globals whole, in a table as large as the game's.
    CScriptGlobals sample(8192);
    {
        UniqueFile file = OpenFile("data/globals.gs", "r");
        ASSERT_TRUE(file);
        sample.GetGlobals().ReadVariableBlock(file.get());
    }
    const auto words = [&sample](const char* name) {
        return std::string(sample.GetGlobals().GetVariable(name)->GetString());
    };
    auto& text = dynamic_cast<CTextProcess&>(*engine.FindProcess("smalltext"));
    for (int resolution = 0; resolution < kOfferedResolutionCount; ++resolution) {
        const int width = g_resolutionWidths[resolution];
        engine.GetSettings().SetScreenSize(width, g_resolutionHeights[resolution]);
        // The meadow has no area map of its own; the village has one.
        for (const char* town : {"meadow", "village"}) {
            OpenIn(town);
            Tick(25);
            for (const char* button : {"mapworldhighlight", "mapareahighlight"}) {
                SCOPED_TRACE(std::string(GetResolutionName(resolution)) + " in the " + town + ", " + button);
                const std::string tooltip = words(
                    button == std::string("mapworldhighlight") ? "tooltip_worldmap" : "tooltip_areamap");
                ASSERT_FALSE(tooltip.empty());
                const CScreenBox box = BoxOf(Element(button));
                MoveMouseTo(static_cast<int>((box.left + box.right) / 2.0f),
                            static_cast<int>(-(box.top + box.bottom) / 2.0f));
                Tick(10); // the highlight settles into its hovered look
                ASSERT_GT(text.GetPrintedCount(), 0);
                EXPECT_EQ(PrintedLetters(text), LettersOf(tooltip));
                const CScreenBox tip = PrintedBox(text);
                const float pixels = static_cast<float>(width) / 1024.0f;
                EXPECT_TRUE(tip.left >= 0.0f && tip.right <= box.left + 4.0f)
                    << "from x " << tip.left * pixels << " to " << tip.right * pixels << " of " << width
                    << ", the button from x " << box.left * pixels;
            }
        }
    }
}

TEST_F(MapScreen, EscapeClosesOnceTheButtonsHaveFadedAndFreesTheBar) {
    OpenIn("Temple");
    Tick(25);
    CProcess& bar = *engine.FindProcess("menubuttons");
    bar.GetVariable("button")->SetString("areaworldmaphighlight");
    Tap(kScanEscape);
    EXPECT_EQ(Action(), "cancelhighlight");
    Tick(16);
    EXPECT_NE(typeid(Overlay()), typeid(CMapScreen));
    EXPECT_EQ(GetButton(bar), "");
}
