// The sample game's texts stand whole on the 1024 x 768 screen that the
// window shows at every resolution: the line over a thing of each level,
// seen from beside it at the zoom a new game starts with (the bed's by the
// east gate once ran off the right edge), the names of the maps' markers
// (the east gate's once did), and the pages of the examine screen on its
// panel.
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
};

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

// Hovered, each marker of the map that opens (the village's area map, the
// world map elsewhere) shows its name, all of it on the screen.
TEST_P(SampleTexts, TheMapsMarkersNamesStayOnTheScreen) {
    engine->AddProcess("overlay", OpenMapScreen());
    hud->GetVariable("overlay")->SetBool(true);
    Ticks(25);
    CProcess& map = *engine->FindProcess("overlay");
    const int shownMap = map.FindEntity("map")->GetTextureSet();
    int markers = 0;
    for (int i = 0; i < map.GetEntityCount(); ++i) {
        const std::string key = map.GetEntityKeyAt(i);
        const CEntity& marker = *map.GetEntityAt(i);
        if (!key.starts_with("marker") || !marker.IsVisible())
            continue;
        ++markers;
        const std::string name(VariableText(game->GetGlobals(), "map" + std::to_string(shownMap) + "_marker" +
                                                                    key.substr(7) + "_name"));
        MoveMouseTo(marker.GetCenterX(), marker.GetCenterY());
        Ticks(2);
        const std::optional<CScreenBox> printed = FindPrinted(Small(), name);
        EXPECT_TRUE(printed && printed->Inside(kScreen))
            << key << ": \"" << name << "\" " << (printed ? "" : "cut");
    }
    EXPECT_GT(markers, 0);
}

// Each page of the examine screen, for every character of the level and
// every item of the sample, and the item's statistics, stand on the
// screen's panel.
TEST_P(SampleTexts, TheExamineScreensPagesStayOnItsPanel) {
    CLevel& level = *Level();
    CProcess& examine = *engine->FindProcess("examine");
    std::vector<std::string> items;
    for (int i = 0; i < game->GetGlobals().GetVariableCount(); ++i)
        if (const std::string name = game->GetGlobals().GetVariableName(i); name.starts_with("item_name_"))
            items.push_back(name.substr(10));
    ASSERT_FALSE(items.empty());
    std::vector<std::string> characters;
    for (int i = 0; i < level.GetEntityCount(); ++i)
        if (std::string(level.GetEntityKeyAt(i)).starts_with("npc"))
            characters.push_back(level.GetEntityKeyAt(i));
    const auto expectOnPanel = [&](const std::string& what) {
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
    };
    for (const std::string& key : characters) {
        CEntity* const npc = level.FindEntity(key);
        ExamineCharacter(level, *level.FindPlayer(), *npc);
        expectOnPanel(key);
    }
    for (const std::string& item : items) {
        level.FillExamineScreen(item);
        expectOnPanel(item);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, SampleTexts, ::testing::Values("village", "meadow", "hollow"));
