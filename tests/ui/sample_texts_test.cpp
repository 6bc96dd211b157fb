// The sample game's texts stand whole on the 1024 x 768 screen that the
// window shows at every resolution: the line over a thing of each level,
// seen from beside it at the zoom a new game starts with (the bed's by the
// east gate once ran off the right edge), the names of the maps' markers
// (the east gate's once did), and the pages of the examine screen on its
// panel. What the level decides is looked at in each level; the maps and
// the items, the same wherever the game stands, once, in the village.
#include "characters/character_interaction.h"
#include "tests/ui/sample_game_fixture.h"
#include "tests/ui/screen_fixture.h"
#include "ui/game/overlay_screens.h"
#include "world/level/level.h"
#include "world/objects/object_display.h"
#include "world/view/camera_target.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The zooms a new game starts with at 640 x 480, 800 x 600 and 1024 x 768.
// (Zoomed out further, a tilted level's view keeps so far from its bounds
// that a thing by its east edge shows by the screen's.)
constexpr float kZooms[] = {320.0f, 400.0f, 512.0f};
// The level's part of the screen, above the HUD.
const CScreenBox kLevelView{0.0f, 0.0f, 1024.0f, -768.0f * kLevelViewHeight};
const CScreenBox kScreen{0.0f, 0.0f, 1024.0f, -768.0f};

class SampleTexts : public SampleGameTest {
protected:
    CTextProcess& Small() { return *engine->GetSmallText(); }

    void MoveMouseTo(float x, float y) {
        engine->GetInput().SetMousePosition(static_cast<int>(x), static_cast<int>(-y) + 1);
        device.PushMouse({platform::MouseEvent::Kind::MoveY, -1, false});
    }
    void Click() {
        device.PushMouse({platform::MouseEvent::Kind::Button, 0, true});
        Ticks(1);
        device.PushMouse({platform::MouseEvent::Kind::Button, 0, false});
        Ticks(1);
    }

    // Hovered, each marker the map screen shows names itself, all of it on
    // the screen; the count of markers.
    int ExpectMarkerNamesOnScreen(CProcess& map) {
        const int shownMap = map.FindEntity("map")->GetTextureSet();
        int markers = 0;
        for (int i = 0; i < map.GetEntityCount(); ++i) {
            const std::string key = map.GetEntityKeyAt(i);
            const CEntity& marker = *map.GetEntityAt(i);
            if (!key.starts_with("marker") || !marker.IsVisible())
                continue;
            ++markers;
            const std::string name(VariableText(game->GetGlobals(), "map" + std::to_string(shownMap) +
                                                                        "_marker" + key.substr(7) + "_name"));
            MoveMouseTo(marker.GetCenterX(), marker.GetCenterY());
            Ticks(2);
            const std::optional<CScreenBox> printed = FindPrinted(Small(), name);
            EXPECT_TRUE(printed && printed->Inside(kScreen))
                << "map " << shownMap << ", " << key << ": \"" << name << "\" " << (printed ? "" : "cut");
        }
        return markers;
    }

    // Each page of what the examine screen was just filled with, and its
    // statistics, stand on the screen's panel.
    void ExpectExaminePagesOnPanel(const std::string& what) {
        CLevel& level = *Level();
        CProcess& examine = *engine->FindProcess("examine");
        Ticks(2);
        const CEntity& panel = *examine.FindEntity("examine");
        const CScreenBox onScreen{panel.GetBoundX1() + 512.0f, panel.GetBoundY2() - 384.0f,
                                  panel.GetBoundX2() + 512.0f, panel.GetBoundY1() - 384.0f};
        const int pages = level.GetVariable("examine_pages")->GetInt();
        for (int page = 0; page < pages; ++page) {
            examine.GetVariable("index")->SetInt(page);
            Ticks(1);
            const std::string text = level.GetVariable(JoinNameIndex("examine_desc", page))->GetString();
            const std::optional<CScreenBox> printed = FindPrinted(Small(), text);
            EXPECT_TRUE(printed && printed->Inside(onScreen))
                << what << ", page " << page << ": \"" << text << "\" " << (printed ? "" : "cut");
        }
        const std::string stats = level.GetVariable("examine_stats")->GetString();
        if (!stats.empty()) {
            const std::optional<CScreenBox> printed = FindPrinted(Small(), stats);
            EXPECT_TRUE(printed && printed->Inside(onScreen)) << what << "'s statistics: \"" << stats << "\"";
        }
        level.GetVariable("examine")->Clear();
        Ticks(12);
    }
};

// The same game in the village only, for what is the same in every level.
class SampleGameTexts : public SampleTexts {};

// What a thing shows over itself: an object's examine, read and use lines
// and the lines of the items used on it; an item's examine line.
std::vector<std::string> LinesOver(CEntity& thing, const std::string& key, CVariableTable& globals) {
    std::vector<std::string> lines;
    const auto add = [&](std::string_view text) {
        if (!text.empty())
            lines.emplace_back(text);
    };
    if (key.starts_with("obj")) {
        for (const char* name : {"examine_text", "read_text", "action_text"})
            add(VariableText(thing, name));
        const int items = std::min(VariableInt(thing, "num_interactive_items"), 64);
        for (int i = 0; i < items; ++i)
            add(VariableText(thing, JoinNameIndex("item_text", i)));
    } else if (key.starts_with("item")) {
        const std::string_view own = VariableText(thing, "examine_text");
        add(own.empty()
                ? VariableText(globals, "item_examine_" + std::string(VariableText(thing, "item_name")))
                : own);
    }
    return lines;
}

} // namespace

// The player stands on the thing (the camera follows him as near as the
// level's bounds let it) and the thing shows each of its lines: every
// glyph of it is printed, inside the level's part of the screen.
TEST_P(SampleTexts, TheLineOverAThingShowsWholeToAPlayerBesideIt) {
    CLevel& level = *Level();
    CEntity& player = *level.FindPlayer();
    SCameraLevel rules;
    rules.bounds = {level.GetVariable("boundx1")->GetFloat(), level.GetVariable("boundy1")->GetFloat(),
                    level.GetVariable("boundx2")->GetFloat(), level.GetVariable("boundy2")->GetFloat()};
    rules.tilted = level.GetVariable("angle")->GetInt() != 0;
    rules.locked = level.GetVariable("camera_lock")->IsTrue();
    int shown = 0;
    for (int i = 0; i < level.GetEntityCount(); ++i) {
        const std::string key = level.GetEntityKeyAt(i);
        CEntity& thing = *level.GetEntityAt(i);
        const std::vector<std::string> lines = LinesOver(thing, key, game->GetGlobals());
        if (lines.empty())
            continue;
        player.SetPosition(thing.GetPositionX(), thing.GetPositionY(), 0.0f);
        player.Update(false);
        const SGroundBox box{player.GetBoundX1(), player.GetBoundY1(), player.GetBoundX2(),
                             player.GetBoundY2()};
        for (const float zoom : kZooms) {
            const SCameraSpot rest =
                FollowingCameraSpot(rules, {player.GetCenterX(), player.GetCenterY()}, zoom, &box);
            level.SetPosition(rest.x, rest.y, rest.z);
            for (const std::string& line : lines) {
                Small().Clear();
                PrintOverEntity(level, thing, line, 1.0f, false);
                const std::optional<CScreenBox> printed = FindPrinted(Small(), line);
                EXPECT_TRUE(printed && printed->Inside(kLevelView))
                    << key << " at zoom " << zoom << ": \"" << line << "\" " << (printed ? "" : "cut");
                ++shown;
            }
        }
    }
    EXPECT_GT(shown, 0);
}

// Hovered, each marker of both maps shows its name, all of it on the
// screen: the village's area map, which opens there, and the world map its
// button turns to.
TEST_P(SampleGameTexts, TheMapsMarkersNamesStayOnTheScreen) {
    engine->AddProcess("overlay", OpenMapScreen());
    hud->GetVariable("overlay")->SetBool(true);
    Ticks(25);
    CProcess& map = *engine->FindProcess("overlay");
    ASSERT_NE(map.FindEntity("map")->GetTextureSet(), 0);
    EXPECT_GT(ExpectMarkerNamesOnScreen(map), 0);

    const CEntity& button = *map.FindEntity("mapworldhighlight");
    MoveMouseTo((button.GetBoundX1() + button.GetBoundX2()) / 2.0f,
                (button.GetBoundY1() + button.GetBoundY2()) / 2.0f);
    Ticks(2);
    Click();
    ASSERT_EQ(map.FindEntity("map")->GetTextureSet(), 0);
    EXPECT_GT(ExpectMarkerNamesOnScreen(map), 0);
}

// Each page of the examine screen for every character of the level, and
// its statistics, stand on the screen's panel.
TEST_P(SampleTexts, TheExamineScreensPagesOfTheLevelsCharactersStayOnItsPanel) {
    CLevel& level = *Level();
    std::vector<std::string> characters;
    for (int i = 0; i < level.GetEntityCount(); ++i)
        if (std::string(level.GetEntityKeyAt(i)).starts_with("npc"))
            characters.push_back(level.GetEntityKeyAt(i));
    for (const std::string& key : characters) {
        ExamineCharacter(level, *level.FindPlayer(), *level.FindEntity(key));
        ExpectExaminePagesOnPanel(key);
    }
}

// The same for every item of the sample.
TEST_P(SampleGameTexts, TheExamineScreensPagesOfEveryItemStayOnItsPanel) {
    std::vector<std::string> items;
    for (int i = 0; i < game->GetGlobals().GetVariableCount(); ++i)
        if (const std::string name = game->GetGlobals().GetVariableName(i); name.starts_with("item_name_"))
            items.push_back(name.substr(10));
    ASSERT_FALSE(items.empty());
    for (const std::string& item : items) {
        Level()->FillExamineScreen(item);
        ExpectExaminePagesOnPanel(item);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, SampleTexts, ::testing::Values("village", "meadow", "hollow"));
INSTANTIATE_TEST_SUITE_P(Village, SampleGameTexts, ::testing::Values("village"));
