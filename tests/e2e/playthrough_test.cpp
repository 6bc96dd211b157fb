// The sample game played through in the real program, step by step as a
// player meets it: a new game in the village, Old Maren by the well gives
// the quest of the silver bell, and the east road leads to the meadow.
#include "tests/e2e/playthrough_fixture.h"

#include <optional>
#include <string>

namespace {

// Maren's question waits a few seconds of her lines; a slow machine stretches them.
constexpr int kConversationMs = 90000;

} // namespace

TEST_F(PlaythroughTest, MarenGivesTheQuestAndTheEastRoadLeadsToTheMeadow) {
    CKorvaProcess program;
    ASSERT_TRUE(program.Started());
    const std::optional<X11WindowInfo> window = OpenMainMenu(program);
    ASSERT_TRUE(window) << "the main menu did not open";
    ASSERT_TRUE(StartNewGame(window->id)) << "no game was started";

    // To the well, where Maren stands, and a click on her.
    std::optional<SSaved> saved = Save(window->id);
    ASSERT_TRUE(saved) << "no quick save";
    const std::optional<SSavedPosition> maren = saved->At("npc_maren");
    ASSERT_TRUE(maren);
    saved = WalkTo(window->id, maren->x + 140.0f, maren->y - 50.0f, 60.0f);
    ASSERT_TRUE(saved);
    ASSERT_TRUE(ClickOn(window->id, *saved, "npc_maren", 25.0f));
    ASSERT_TRUE(WaitUntil([&] { return Speaking(window->id); }, kTimeoutMs)) << "Maren did not speak";

    // Her question comes after her lines: 1, yes, and she speaks again.
    ASSERT_TRUE(WaitUntil([&] { return Choosing(window->id); }, kConversationMs)) << "no choice came";
    ASSERT_TRUE(SendKeysUntil(window->id, "1", [&] { return Speaking(window->id); })) << "1 chose nothing";
    ASSERT_TRUE(WaitUntil([&] { return !Conversing(window->id); }, kConversationMs))
        << "the conversation stayed";

    // The quest is in the journal, the hollow on the world map, and the
    // yellow skill she teaches is learnt and selected.
    saved = Save(window->id);
    ASSERT_TRUE(saved) << "no quick save after the conversation";
    EXPECT_EQ(saved->Global("journal_numactiveentries"), "1");
    EXPECT_EQ(saved->Global("journal_active0"), "0");
    EXPECT_EQ(saved->Global("map0_marker2_enabled"), "1");
    EXPECT_EQ(saved->Global("skill_level_yellow0"), "1");
    EXPECT_EQ(saved->Global("chakraselected_color"), "yellow");

    // East along the road to the gate, and on through it into the meadow.
    const std::optional<SSavedPosition> gate = saved->At("spot_gate");
    ASSERT_TRUE(gate);
    ASSERT_TRUE(WalkTo(window->id, gate->x - 300.0f, gate->y, 60.0f));
    const std::size_t loads = CountInLog("Loading level: meadow");
    ASSERT_TRUE(HoldKeyUntil(window->id, "d", [&] { return InLevel("meadow"); }))
        << "the gate did not lead to the meadow";
    EXPECT_TRUE(WaitForLog("Loading level: meadow", kTimeoutMs)) << loads;
    EXPECT_TRUE(std::filesystem::exists(dir_.Path() / "save/current/village.ls"));

    ASSERT_TRUE(SendCloseRequest(window->id));
    EXPECT_EQ(program.WaitForExit(kTimeoutMs), 0);
}
