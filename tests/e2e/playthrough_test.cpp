// The sample game played through in the real program, step by step as a
// player meets it: a new game in the village, Old Maren by the well gives
// the quest of the silver bell, and the east road leads to the meadow; the
// cutthroat and the poacher on the meadow road fall to the player's blows,
// with SENSE cast, and a helm found in the grass goes on his head; the quest
// is carried through the meadow's fight, the helm, a night's sleep in the
// bed at home and back into the robbers' hollow (as a careful player goes,
// his creation's points spent on health and blows), the game saved there is
// loaded after the program quits and starts again, Black Hannu and his men
// fall, his death brings the bell out, and the bell is carried home on foot
// through the meadow and the village's east gate to Maren, whose thanks end
// the game with the credits and the character file.
// Everything is done with the mouse and the keys as a new game made the
// player; the console is never opened. On a machine too busy to keep the
// game's pace, a new game still starts and he walks where he is sent.
#include "tests/e2e/playthrough_fixture.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// A fight goes in rounds of a look and a held button or a few steps; the
// game's ticks it may take (three minutes of its time).
constexpr long kFightTicks = 5400;
// How near the spot where the game started he stands to be on the road
// east through the gate.
constexpr float kOnTheRoad = 20.0f;
// The inventory bar's fourth slot, in the screen frame.
constexpr SFramePoint kFourthBarSlot{451, 685};

} // namespace

TEST_F(PlaythroughTest, MarenGivesTheQuestAndTheEastRoadLeadsToTheMeadow) {
    CKorvaProcess program;
    ASSERT_TRUE(program.Started());
    const std::optional<X11WindowInfo> window = OpenMainMenu(program);
    ASSERT_TRUE(window) << "the main menu did not open";
    ASSERT_TRUE(StartNewGame(window->id)) << "no game was started";

    // North, then west toward the well, which shows him the well and Maren;
    // then a few steps west to her, and a click on her.
    std::optional<SSaved> saved = Save(window->id);
    ASSERT_TRUE(saved) << "no quick save";
    const std::optional<SSavedPosition> start = saved->At("player");
    ASSERT_TRUE(start);
    ASSERT_TRUE(WalkToTheWellAndTalkToMaren(window->id));

    // Her question comes after her lines: 1, yes, and she speaks again.
    ASSERT_TRUE(WaitShown([&] { return Choosing(window->id); }, kConversationFrames)) << "no choice came";
    ASSERT_TRUE(SendKeysUntil(window->id, "1", [&] { return Speaking(window->id); })) << "1 chose nothing";
    ASSERT_TRUE(WaitShown([&] { return !Conversing(window->id); }, kConversationFrames))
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
    // the gate into the meadow (D held: the guards keep to their yard, away
    // from the road). On the road itself: the chest north of it stands in
    // the way of one who goes east beside it.
    ASSERT_TRUE(WalkTo(window->id, start->x, start->y, kOnTheRoad));
    const std::size_t loads = CountInLog("Loading level: meadow");
    ASSERT_TRUE(HoldKeyUntil(window->id, "d", [&] { return InLevel("meadow"); }))
        << "the gate did not lead to the meadow";
    EXPECT_TRUE(WaitForLog("Loading level: meadow")) << loads;
    EXPECT_TRUE(std::filesystem::exists(dir_.Path() / "save/current/village.ls"));

    ASSERT_TRUE(SendCloseRequest(window->id));
    EXPECT_EQ(program.WaitForExit(kLongTimeoutMs), 0);
}

// On a machine too busy to keep the game's pace the game runs in turns: here
// it is stopped for a second at a time and runs for a tenth of one between
// (a busy scheduler's turns are shorter, and come unevenly). Keys sent a
// fixed time apart ran together then, and character creation started no
// game; keys held for a fixed time walked him a step or none. Paced by the
// game's frames and ticks, a new game starts and he walks north toward the
// square as on an idle machine.
TEST_F(PlaythroughTest, OnAMachineTooBusyToKeepTheGamesPaceANewGameStartsAndHeWalksNorth) {
    CKorvaProcess program;
    ASSERT_TRUE(program.Started());
    const std::optional<X11WindowInfo> window = OpenMainMenu(program);
    ASSERT_TRUE(window) << "the main menu did not open";
    program.Starve(std::chrono::milliseconds(1000), std::chrono::milliseconds(100));
    ASSERT_TRUE(StartNewGame(window->id)) << "no game was started";
    const std::optional<SSaved> saved = Save(window->id);
    ASSERT_TRUE(saved);
    const SSavedPosition start = *saved->At("player");
    EXPECT_TRUE(WalkTo(window->id, start.x, start.y + 150.0f, 30.0f));
    program.LetRun();

    ASSERT_TRUE(SendCloseRequest(window->id));
    EXPECT_EQ(program.WaitForExit(kLongTimeoutMs), 0);
}

TEST_F(PlaythroughTest, ACutthroatFallsToHisBlowsAndTheHelmFoundInTheGrassGoesOnHisHead) {
    CKorvaProcess program;
    ASSERT_TRUE(program.Started());
    const std::optional<X11WindowInfo> window = OpenMainMenu(program);
    ASSERT_TRUE(window) << "the main menu did not open";
    ASSERT_TRUE(StartNewGame(window->id)) << "no game was started";

    // East along the road from where the game starts, through the gate.
    ASSERT_TRUE(HoldKeyUntil(window->id, "d", [&] { return InLevel("meadow"); }))
        << "the gate did not lead to the meadow";
    ASSERT_TRUE(WaitForLog("Loading level: meadow"));

    // E casts the skill a new game has selected, SENSE: the robbers' life
    // bars show while it lasts, and it costs blue energy.
    std::optional<SSaved> saved = Save(window->id);
    ASSERT_TRUE(saved);
    const int blue = std::stoi("0" + saved->Global("chakra_blue"));
    ASSERT_TRUE(SendKeysUntil(window->id, "e", [&] {
        saved = Save(window->id);
        return saved && std::stoi("0" + saved->Global("state_sense")) > 0;
    })) << "SENSE was not cast";
    EXPECT_LT(std::stoi("0" + saved->Global("chakra_blue")), blue);

    // A few steps east and the cutthroat comes; the poacher shoots from the
    // grass further on. He beats both with what a new game gives him.
    const std::optional<SSavedPosition> entry = saved->At("player");
    ASSERT_TRUE(entry);
    saved = WalkTo(window->id, entry->x + 200.0f, entry->y, 150.0f);
    ASSERT_TRUE(saved);
    saved = FightUntilDown(window->id, *saved, {"npc_cutthroat0", "npc_poacher0"}, kFightTicks);
    ASSERT_TRUE(saved) << "the meadow's robbers were not beaten";
    EXPECT_GT(std::stoi(saved->Global("health_total")), 0);

    // Out of the fight stance, to the helm, and a click takes it up; I
    // opens the inventory screen, and a click on the figure's head puts it
    // on.
    saved = PutOnTheHelm(window->id);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Global("equip_helm"), "helm");
    EXPECT_EQ(saved->Global("cursor_count"), "0");

    ASSERT_TRUE(SendCloseRequest(window->id));
    EXPECT_EQ(program.WaitForExit(kLongTimeoutMs), 0);
}

TEST_F(PlaythroughTest, TheQuestSavedInTheHollowIsLoadedAfterARestartAndFinishedWithTheCredits) {
    std::optional<CKorvaProcess> program;
    program.emplace();
    ASSERT_TRUE(program->Started());
    std::optional<X11WindowInfo> window = OpenMainMenu(*program);
    ASSERT_TRUE(window) << "the main menu did not open";
    // He plays as a careful player does, to win the hollow's fight every
    // time: character creation's points go to his health as well as to his
    // blows, and before the camp he puts on the helm found on the meadow and
    // sleeps in the bed at home. (Food does not heal: a fed player's wounds
    // close as he rests, and the bed closes them all.)
    ASSERT_TRUE(StartNewGame(window->id, {.strength = 3, .agility = 0, .constitution = 4, .wisdom = 0}))
        << "no game was started";
    std::optional<SSaved> saved = Save(window->id);
    ASSERT_TRUE(saved);
    std::printf("a new game: strength %s, agility %s, constitution %s, wisdom %s, health %s\n",
                saved->Global("stat_strength").c_str(), saved->Global("stat_agility").c_str(),
                saved->Global("stat_constitution").c_str(), saved->Global("stat_wisdom").c_str(),
                saved->Global("health_total").c_str());
    const std::optional<SSavedPosition> start = saved->At("player");
    ASSERT_TRUE(start);

    // To the well and Maren as in the first test; her lines are skipped
    // with the panel's next button. Back to the road and east through the
    // gate.
    ASSERT_TRUE(WalkToTheWellAndTalkToMaren(window->id));
    ASSERT_TRUE(TakeTheQuest(window->id));
    ASSERT_TRUE(WalkTo(window->id, start->x, start->y, kOnTheRoad));
    ASSERT_TRUE(HoldKeyUntil(window->id, "d", [&] { return InLevel("meadow"); }))
        << "the gate did not lead to the meadow";
    ASSERT_TRUE(WaitForLog("Loading level: meadow"));

    // The meadow's robbers keep the road: he beats them as in the second
    // test, and the helm in the grass goes on his head.
    saved = Save(window->id);
    ASSERT_TRUE(saved);
    const SSavedPosition entry = *saved->At("player");
    const std::optional<SSavedPosition> east = saved->At("spot_east");
    const std::optional<SSavedPosition> meadowWest = saved->At("spot_gate");
    ASSERT_TRUE(east && meadowWest);
    saved = WalkTo(window->id, entry.x + 200.0f, entry.y, 150.0f);
    ASSERT_TRUE(saved);
    saved = FightUntilDown(window->id, *saved, {"npc_cutthroat0", "npc_poacher0"}, kFightTicks);
    ASSERT_TRUE(saved) << "the meadow's robbers were not beaten";
    saved = PutOnTheHelm(window->id);
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->Global("equip_helm"), "helm") << "the helm did not go on";
    ASSERT_TRUE(SendKeysUntil(window->id, "i", [&] { return !InventoryScreenShows(window->id); }))
        << "the inventory screen did not close";

    // Home through the gate west, a night's sleep in the bed by the east
    // gate, and back east through the gate into the meadow.
    ASSERT_TRUE(WalkOut(window->id, meadowWest->x + 160.0f, meadowWest->y, "a", "village"));
    saved = SleepInTheBed(window->id);
    ASSERT_TRUE(saved);
    const SSavedPosition villageEntry = *saved->At("entry1");
    const SSavedPosition bed = *saved->At("obj_bed");
    ASSERT_TRUE(WalkTo(window->id, villageEntry.x, bed.y - 80.0f, 30.0f));
    ASSERT_TRUE(WalkTo(window->id, villageEntry.x, villageEntry.y, 30.0f));
    ASSERT_TRUE(HoldKeyUntil(window->id, "d", [&] { return InLevel("meadow"); }))
        << "the gate did not lead to the meadow again";
    ASSERT_TRUE(WaitForLog("Loading level: meadow"));

    // East across the cleared meadow along the road, south of the stone in
    // its middle, into the hollow.
    ASSERT_TRUE(WalkOut(window->id, east->x - 250.0f, east->y, "d", "hollow"));

    // Saved in the hollow, and the program quits.
    saved = Save(window->id);
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->Global("currentlevel"), "hollow");
    ASSERT_EQ(saved->Global("journal_active0"), "0");
    EXPECT_EQ(saved->Global("equip_helm"), "helm");
    std::printf("into the hollow: hp %s of %d\n", saved->Global("health_total").c_str(), FullHealth(*saved));
    ASSERT_TRUE(SendCloseRequest(window->id));
    ASSERT_EQ(program->WaitForExit(kLongTimeoutMs), 0);
    program.reset();

    // Started again (a fresh session log), F9 in the main menu loads the
    // quick save.
    program.emplace();
    ASSERT_TRUE(program->Started());
    window = OpenMainMenu(*program);
    ASSERT_TRUE(window) << "the main menu did not open again";
    ASSERT_TRUE(SendKeysUntil(window->id, "F9", [&] { return CountInLog("Loading level: hollow") > 0; }))
        << "F9 loaded nothing\n"
        << Log();
    ASSERT_TRUE(WaitShown([&] { return InLevel("hollow"); }, kLongFrames));
    saved = Save(window->id);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Global("journal_active0"), "0") << "the quest was not loaded";

    // Black Hannu by the campfire, two of his men on the way there, and the
    // poacher who shoots from beyond the fire (left standing, his arrows
    // would throw him off the bell): he beats them as a new game made him,
    // with the mouse and the keys.
    saved = FightUntilDown(window->id, *saved,
                           {"npc_cutthroat1", "npc_cutthroat2", "npc_hannu", "npc_poacher1"}, kFightTicks);
    ASSERT_TRUE(saved) << "the hollow's robbers were not beaten";
    std::printf("the hollow won: hp %s of %d\n", saved->Global("health_total").c_str(), FullHealth(*saved));
    // His death script moves the quest on in the journal.
    ASSERT_TRUE(WaitShown(
        [&] {
            saved = Save(window->id);
            return saved && saved->Variable("npc_hannu", "state") == "dead" &&
                   saved->Global("journal_active0") == "1";
        },
        kLongFrames))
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
    ASSERT_TRUE(Click());
    ASSERT_TRUE(WaitShown([&] {
        saved = Save(window->id);
        return saved && saved->Global("inventory_item3") == "bell";
    })) << "the bell did not go into the bar";
    EXPECT_EQ(saved->Global("cursor_count"), "0");

    // Home on foot with the bell: wounded, he rests first; west out of the
    // hollow where he came in, across the meadow and through the village's
    // east gate, along the road to where the game started, north to the
    // square and to Maren by the well, and a click on her.
    if (std::stoi("0" + saved->Global("health_total")) < FullHealth(*saved)) {
        saved = Rest(window->id, *saved, {"npc_poacher1"});
        ASSERT_TRUE(saved);
    }
    const std::optional<SSavedPosition> hollowGate = saved->At("spot_gate");
    ASSERT_TRUE(hollowGate);
    ASSERT_TRUE(WalkOut(window->id, hollowGate->x + 180.0f, hollowGate->y, "a", "meadow"));
    saved = Save(window->id);
    ASSERT_TRUE(saved);
    const std::optional<SSavedPosition> meadowGate = saved->At("spot_gate");
    ASSERT_TRUE(meadowGate);
    ASSERT_TRUE(WalkOut(window->id, meadowGate->x + 160.0f, meadowGate->y, "a", "village"));
    saved = Save(window->id);
    ASSERT_TRUE(saved);
    const std::optional<SSavedPosition> well = saved->At("spot_well");
    ASSERT_TRUE(well);
    ASSERT_TRUE(WalkTo(window->id, start->x, start->y, 40.0f));
    ASSERT_TRUE(WalkTo(window->id, start->x, well->y, 40.0f));
    ASSERT_TRUE(TalkToMaren(window->id));

    // Her thanks end the game: the credits, and the character file with
    // the finished journal and the whole score. The game may still be
    // writing it: it is read once its block is closed.
    const auto characters = [&] {
        std::error_code error;
        for (const auto& entry :
             std::filesystem::directory_iterator(dir_.Path() / "save/characters", error)) {
            std::string text = dir_.Read(std::filesystem::relative(entry.path(), dir_.Path()).string());
            if (text.ends_with("}\n"))
                return std::optional<std::string>(std::move(text));
        }
        return std::optional<std::string>();
    };
    ASSERT_TRUE(WaitShown(
        [&] {
            if (Speaking(window->id))
                SkipLine(window->id);
            return characters().has_value();
        },
        kConversationFrames))
        << "the game did not end\n"
        << Log().substr(Log().size() > 4000 ? Log().size() - 4000 : 0);
    EXPECT_TRUE(WaitForLog("Loading: data/ui/credits/credits.rs"));
    const std::optional<std::string> file = characters();
    ASSERT_TRUE(file);
    EXPECT_EQ(SavedGlobal(*file, "journal_active0"), "3");
    EXPECT_EQ(SavedGlobal(*file, "score_current"), SavedGlobal(*file, "score_max"));

    ASSERT_TRUE(SendCloseRequest(window->id));
    EXPECT_EQ(program->WaitForExit(kLongTimeoutMs), 0);
}
