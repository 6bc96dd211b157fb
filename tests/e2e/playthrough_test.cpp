// The sample game played through in the real program, step by step as a
// player meets it: a new game in the village, Old Maren by the well gives
// the quest of the silver bell, and the east road leads to the meadow; a
// cutthroat on the meadow road falls to the player's blows, with FOCUS
// cast, and a helm found in the grass goes on his head; the game saved in
// the robbers' hollow is loaded after the program quits and starts again,
// Black Hannu's death brings the bell out, and Maren's thanks for it end
// the game with the credits and the character file.
#include "tests/e2e/playthrough_fixture.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

// The fight goes in rounds of a look and a held button; the robber heals a
// little between blows.
constexpr int kFightMs = 150000;
// Men of the camp this near are fought.
constexpr float kFoeNear = 250.0f;
// A line north of the road, short of the square before the well.
constexpr float kBeforeTheWell = -860.0f;
// The head's slot of the inventory screen, in the screen frame.
constexpr SFramePoint kHeadSlot{408, 189};
// The inventory bar's fourth slot, in the screen frame.
constexpr SFramePoint kFourthBarSlot{451, 685};

} // namespace

TEST_F(PlaythroughTest, MarenGivesTheQuestAndTheEastRoadLeadsToTheMeadow) {
    CKorvaProcess program;
    ASSERT_TRUE(program.Started());
    const std::optional<X11WindowInfo> window = OpenMainMenu(program);
    ASSERT_TRUE(window) << "the main menu did not open";
    ASSERT_TRUE(StartNewGame(window->id)) << "no game was started";

    // North, then west toward the well: the square before it shows the
    // well and Maren (a short cutscene) and walks him to the well's edge.
    std::optional<SSaved> saved = Save(window->id);
    ASSERT_TRUE(saved) << "no quick save";
    const std::optional<SSavedPosition> start = saved->At("player");
    const std::optional<SSavedPosition> well = saved->At("spot_well");
    const std::optional<SSavedPosition> maren = saved->At("npc_maren");
    ASSERT_TRUE(start && well && maren);
    saved = WalkTo(window->id, start->x, kBeforeTheWell, 30.0f);
    ASSERT_TRUE(saved);
    for (int step = 0; step < 10 && saved->LevelVariable("trigger_1_1_0_enabled") != "0"; ++step) {
        ASSERT_TRUE(HoldKey(window->id, "a", std::chrono::milliseconds(300)));
        saved = Save(window->id);
        ASSERT_TRUE(saved);
    }
    ASSERT_EQ(saved->LevelVariable("trigger_1_1_0_enabled"), "0") << "no welcome by the well";
    ASSERT_TRUE(WaitUntil(
        [&] {
            saved = Save(window->id);
            return saved && !saved->At("cutscene") &&
                   std::hypot(saved->At("player")->x - well->x, saved->At("player")->y - well->y) < 5.0f;
        },
        kLongTimeoutMs))
        << "he was not walked to the well";

    // A few steps west to Maren, and a click on her.
    saved = WalkTo(window->id, maren->x + 140.0f, maren->y - 50.0f, 60.0f);
    ASSERT_TRUE(saved);
    ASSERT_TRUE(ClickOn(window->id, *saved, "npc_maren", kFigureMiddle));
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

    // Back to the road where the game started, and east along it through
    // the gate into the meadow (D held: the guard by the road may strike
    // and push him, he walks on).
    ASSERT_TRUE(WalkTo(window->id, start->x, start->y, 60.0f));
    const std::size_t loads = CountInLog("Loading level: meadow");
    ASSERT_TRUE(HoldKeyUntil(window->id, "d", [&] { return InLevel("meadow"); }))
        << "the gate did not lead to the meadow";
    EXPECT_TRUE(WaitForLog("Loading level: meadow", kTimeoutMs)) << loads;
    EXPECT_TRUE(std::filesystem::exists(dir_.Path() / "save/current/village.ls"));

    ASSERT_TRUE(SendCloseRequest(window->id));
    EXPECT_EQ(program.WaitForExit(kTimeoutMs), 0);
}

TEST_F(PlaythroughTest, ACutthroatFallsToHisBlowsAndTheHelmFoundInTheGrassGoesOnHisHead) {
    CKorvaProcess program({"-qorp"});
    ASSERT_TRUE(program.Started());
    const std::optional<X11WindowInfo> window = OpenMainMenu(program);
    ASSERT_TRUE(window) << "the main menu did not open";
    ASSERT_TRUE(StartNewGame(window->id)) << "no game was started";

    // The walk to the meadow is the first test's: here the console puts
    // him in the village's gate. The meadow's two robbers set on him
    // together; the console makes him harder to hit and to fell (entering a
    // level works out his defence afresh, so it comes after).
    ASSERT_TRUE(ShowConsole(window->id)) << Log();
    ASSERT_TRUE(TypeLine(window->id, "engine.game.player.teleport_to spot_gate"));
    ASSERT_TRUE(WaitUntil([&] { return InLevel("meadow"); }, kLongTimeoutMs)) << Log();
    ASSERT_TRUE(WaitForLog("Loading level: meadow"));
    ASSERT_TRUE(TypeLine(window->id, "globals.defense_total 1000"));
    ASSERT_TRUE(TypeLine(window->id, "globals.health_head 50"));
    ASSERT_TRUE(HideConsole(window->id));

    // E casts the skill a new game has selected, FOCUS: his blows land
    // better while it lasts, and it costs green energy.
    std::optional<SSaved> saved = Save(window->id);
    ASSERT_TRUE(saved);
    const int green = std::stoi("0" + saved->Global("chakra_green"));
    ASSERT_TRUE(SendKeysUntil(window->id, "e", [&] {
        saved = Save(window->id);
        return saved && std::stoi("0" + saved->Global("state_focus")) > 0;
    })) << "FOCUS was not cast";
    EXPECT_LT(std::stoi("0" + saved->Global("chakra_green")), green);

    // A few steps east and the cutthroat comes; Space takes up the fight
    // stance, and the left button held on him strikes.
    const std::optional<SSavedPosition> entry = saved->At("player");
    ASSERT_TRUE(entry);
    ASSERT_TRUE(WalkTo(window->id, entry->x + 200.0f, entry->y, 150.0f));
    ASSERT_TRUE(SendKeysUntil(window->id, "space", [&] {
        saved = Save(window->id);
        return saved && saved->Global("state") == "fighting";
    }));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kFightMs);
    int rounds = 0;
    while (saved->Variable("npc_cutthroat0", "state") != "dead" &&
           std::chrono::steady_clock::now() < deadline) {
        ASSERT_TRUE(StrikeAt(window->id, *saved, "npc_cutthroat0"));
        ++rounds;
        saved = Save(window->id);
        ASSERT_TRUE(saved) << "no quick save in the fight";
    }
    ASSERT_EQ(saved->Variable("npc_cutthroat0", "state"), "dead") << "after " << rounds << " rounds";
    EXPECT_GT(std::stoi(saved->Global("health_total")), 0);

    // Out of the fight stance, to the helm, and a click takes it up.
    ASSERT_TRUE(SendKeysUntil(window->id, "space", [&] {
        saved = Save(window->id);
        return saved && saved->Global("state") == "normal";
    }));
    saved = TakeItem(window->id, *saved, "item3", "helm");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Global("cursor_item"), "helm");
    EXPECT_EQ(saved->Global("cursor_count"), "1");

    // I opens the inventory screen; a click on the head's slot puts it on.
    ASSERT_TRUE(SendKeysUntil(window->id, "i", [&] { return InventoryScreenShows(window->id); }))
        << "the inventory screen did not open";
    ASSERT_TRUE(MovePointerTo(kHeadSlot.x, kHeadSlot.y));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_TRUE(Click());
    saved = Save(window->id);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Global("equip_helm"), "helm");
    EXPECT_EQ(saved->Global("cursor_count"), "0");

    ASSERT_TRUE(SendCloseRequest(window->id));
    EXPECT_EQ(program.WaitForExit(kTimeoutMs), 0);
}

TEST_F(PlaythroughTest, TheQuestSavedInTheHollowIsLoadedAfterARestartAndFinishedWithTheCredits) {
    std::optional<CKorvaProcess> program;
    program.emplace(std::vector<std::string>{"-qorp"});
    ASSERT_TRUE(program->Started());
    std::optional<X11WindowInfo> window = OpenMainMenu(*program);
    ASSERT_TRUE(window) << "the main menu did not open";
    ASSERT_TRUE(StartNewGame(window->id)) << "no game was started";

    // The first test talks to Maren and walks; here her conversation is
    // started by the console, its lines skipped with the panel's next
    // button, and the console leads him through the two gates east.
    ASSERT_TRUE(ShowConsole(window->id)) << Log();
    ASSERT_TRUE(TypeLine(window->id, "engine.game.startcutscene maren_ask"));
    ASSERT_TRUE(HideConsole(window->id));
    ASSERT_TRUE(TakeTheQuest(window->id));
    ASSERT_TRUE(ShowConsole(window->id));
    ASSERT_TRUE(TypeLine(window->id, "engine.game.player.teleport_to spot_gate"));
    ASSERT_TRUE(WaitUntil([&] { return InLevel("meadow"); }, kLongTimeoutMs)) << Log();
    ASSERT_TRUE(TypeLine(window->id, "engine.game.player.teleport_to spot_east"));
    ASSERT_TRUE(WaitUntil([&] { return InLevel("hollow"); }, kLongTimeoutMs)) << Log();
    ASSERT_TRUE(HideConsole(window->id));

    // Saved in the hollow, and the program quits.
    std::optional<SSaved> saved = Save(window->id);
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->Global("currentlevel"), "hollow");
    ASSERT_EQ(saved->Global("journal_active0"), "0");
    ASSERT_TRUE(SendCloseRequest(window->id));
    ASSERT_EQ(program->WaitForExit(kTimeoutMs), 0);
    program.reset();

    // Started again (a fresh session log), F9 in the main menu loads the
    // quick save.
    program.emplace(std::vector<std::string>{"-qorp"});
    ASSERT_TRUE(program->Started());
    window = OpenMainMenu(*program);
    ASSERT_TRUE(window) << "the main menu did not open again";
    ASSERT_TRUE(SendKeysUntil(window->id, "F9", [&] { return CountInLog("Loading level: hollow") > 0; }))
        << "F9 loaded nothing\n"
        << Log();
    ASSERT_TRUE(WaitUntil([&] { return InLevel("hollow"); }, kLongTimeoutMs));
    saved = Save(window->id);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Global("journal_active0"), "0") << "the quest was not loaded";

    // Black Hannu by the campfire, with three of his men about him: the
    // console makes the player hard to hit and his sabre heavy, so that
    // the fight is short, and puts him by the fire; the blows are his.
    ASSERT_TRUE(ShowConsole(window->id));
    for (const char* line :
         {"globals.defense_total 1000", "globals.health_head 50", "globals.prim_damage1_min 200",
          "globals.prim_damage1_max 200", "globals.prim_damage2_min 200", "globals.prim_damage2_max 200",
          "engine.game.player.teleport_to spot_camp"})
        ASSERT_TRUE(TypeLine(window->id, line));
    ASSERT_TRUE(HideConsole(window->id));
    ASSERT_TRUE(SendKeysUntil(window->id, "space", [&] {
        saved = Save(window->id);
        return saved && saved->Global("state") == "fighting";
    }));
    // Hannu falls, and so do those of his men who come at the player (they
    // would push him about while he takes the bell); the poacher shoots
    // from afar.
    const auto down = [&](const char* key) {
        const std::string state = saved->Variable(key, "state");
        return state == "dead" || state == "dying";
    };
    const auto nextFoe = [&]() -> const char* {
        const SSavedPosition at = *saved->At("player");
        const char* nearest = down("npc_hannu") ? nullptr : "npc_hannu";
        float best = kFoeNear;
        for (const char* foe : {"npc_cutthroat1", "npc_cutthroat2", "npc_hannu"}) {
            const std::optional<SSavedPosition> there = saved->At(foe);
            if (there && !down(foe) && std::hypot(there->x - at.x, there->y - at.y) < best) {
                best = std::hypot(there->x - at.x, there->y - at.y);
                nearest = foe;
            }
        }
        return nearest;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kFightMs);
    for (const char* foe = nextFoe(); foe && std::chrono::steady_clock::now() < deadline; foe = nextFoe()) {
        ASSERT_TRUE(StrikeAt(window->id, *saved, foe));
        saved = Save(window->id);
        ASSERT_TRUE(saved) << "no quick save in the fight";
    }
    // His death script moves the quest on in the journal.
    ASSERT_TRUE(WaitUntil(
        [&] {
            saved = Save(window->id);
            return saved && saved->Variable("npc_hannu", "state") == "dead" &&
                   saved->Global("journal_active0") == "1";
        },
        kLongTimeoutMs))
        << "Hannu did not fall: " << saved->Variable("npc_hannu", "state") << ", entry "
        << saved->Global("journal_active0");

    // Out of the fight stance; a click takes the bell up, a click on the
    // fourth slot of the inventory bar (the first three hold bread, arrows
    // and the money pouch) puts it there.
    ASSERT_TRUE(SendKeysUntil(window->id, "space", [&] {
        saved = Save(window->id);
        return saved && saved->Global("state") == "normal";
    }));
    saved = TakeItem(window->id, *saved, "item_bell", "bell");
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->Global("cursor_item"), "bell");
    EXPECT_EQ(saved->Global("journal_active0"), "2");
    ASSERT_TRUE(MovePointerTo(kFourthBarSlot.x, kFourthBarSlot.y));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_TRUE(Click());
    saved = Save(window->id);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Global("cursor_count"), "0");
    ASSERT_EQ(saved->Global("inventory_item3"), "bell");

    // Home through both gates; to the well, and a click on Maren.
    ASSERT_TRUE(ShowConsole(window->id));
    ASSERT_TRUE(TypeLine(window->id, "engine.game.player.teleport_to spot_gate"));
    ASSERT_TRUE(WaitUntil([&] { return InLevel("meadow"); }, kLongTimeoutMs)) << Log();
    ASSERT_TRUE(TypeLine(window->id, "engine.game.player.teleport_to spot_gate"));
    ASSERT_TRUE(WaitUntil([&] { return InLevel("village"); }, kLongTimeoutMs)) << Log();
    ASSERT_TRUE(TypeLine(window->id, "engine.game.player.teleport_to spot_well"));
    ASSERT_TRUE(HideConsole(window->id));
    saved = Save(window->id);
    ASSERT_TRUE(saved);
    const std::optional<SSavedPosition> maren = saved->At("npc_maren");
    ASSERT_TRUE(maren);
    saved = WalkTo(window->id, maren->x + 140.0f, maren->y - 50.0f, 60.0f);
    ASSERT_TRUE(saved);
    ASSERT_TRUE(ClickOn(window->id, *saved, "npc_maren", kFigureMiddle));
    ASSERT_TRUE(WaitUntil([&] { return Speaking(window->id); }, kTimeoutMs)) << "Maren did not speak";

    // Her thanks end the game: the credits, and the character file with
    // the finished journal and the whole score.
    const auto characters = [&] {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(dir_.Path() / "save/characters", error))
            return std::optional<std::string>(
                dir_.Read(std::filesystem::relative(entry.path(), dir_.Path()).string()));
        return std::optional<std::string>();
    };
    ASSERT_TRUE(WaitUntil(
        [&] {
            if (Speaking(window->id))
                SkipLine(window->id);
            return characters().has_value();
        },
        kConversationMs))
        << "the game did not end\n"
        << Log().substr(Log().size() > 4000 ? Log().size() - 4000 : 0);
    EXPECT_TRUE(WaitForLog("Loading: data/ui/credits/credits.rs", kTimeoutMs));
    const std::optional<std::string> file = characters();
    ASSERT_TRUE(file);
    EXPECT_EQ(SavedGlobal(*file, "journal_active0"), "3");
    EXPECT_EQ(SavedGlobal(*file, "score_current"), SavedGlobal(*file, "score_max"));

    ASSERT_TRUE(SendCloseRequest(window->id));
    EXPECT_EQ(program->WaitForExit(kTimeoutMs), 0);
}
