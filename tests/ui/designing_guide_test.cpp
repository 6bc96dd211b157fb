// The designers' guide, DESIGNING.md, read as a new designer reads it: its
// examples are taken out of the guide itself and written into a game's
// folder beside the sample data. Each piece it shows stands in the whole
// file it belongs to, each file loads whole, and the glade it builds is
// played as the guide tells: a new game starts there, the stone speaks
// once, the chest opens, the hermit talks and answers, each answer played,
// the robber comes at a player who walks near, the way out leads to the
// woodcutter's yard and its way back to the glade, each arrival clear of
// the way out, and the console lines it shows print what it says they
// print. Every script the examples hold is made and run to its end, or to
// the line where the guide says it stops, and a changed cutscene plays
// changed where the guide says it does.
#include "tests/ui/designing_guide_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace designing_guide {

// The text of the last fatal box, where a test watches for one.
std::string g_fatalBox;

} // namespace designing_guide

using designing_guide::DesigningGuideTest;
using designing_guide::SExample;

// Every example names what it is, and each piece of a file stands in the
// whole file, as the guide shows it further on.
TEST_F(DesigningGuideTest, EveryExampleSaysWhatItIsAndEachPieceStandsInItsWholeFile) {
    using namespace designing_guide;
    const std::set<std::string> tags = {"file", "part", "add", "console", "log", "shell"};
    const std::map<std::string, std::string> files = GuideFiles();
    ASSERT_FALSE(Examples().empty());
    for (const SExample& example : Examples()) {
        SCOPED_TRACE("DESIGNING.md line " + std::to_string(example.line));
        EXPECT_TRUE(tags.count(example.tag)) << "a fence tagged \"" << example.tag << "\"";
        EXPECT_FALSE(example.text.empty());
        if (example.tag == "part") {
            ASSERT_TRUE(files.count(example.path)) << example.path << " is not shown whole";
            EXPECT_NE(files.at(example.path).find(example.text), std::string::npos)
                << "not as the whole " << example.path << " has it:\n"
                << example.text;
        }
        if (example.tag == "file" || example.tag == "part" || example.tag == "add") {
            EXPECT_TRUE(example.path.starts_with("data/") || example.path.starts_with("save/"))
                << example.path;
        }
    }
    // The kinds of file the guide tells of, each with an example.
    for (const char* extension : {".ls", ".rs", ".ai", ".cs"})
        EXPECT_TRUE(std::any_of(files.begin(), files.end(), [&](const auto& file) {
            return file.first.ends_with(extension);
        })) << extension;
    EXPECT_FALSE(ExamplesTagged("add").empty());
    EXPECT_FALSE(ExamplesTagged("console").empty());
}

// Each file of the guide loads whole: the levels to their last entity, each
// entity's renderer read; the renderers and cutscenes with their frames,
// animations and pictures; the scripts as script text. The levels keep the
// guide's rules for ways out: every arrival 200 units or more from each
// way out, and no hostile character seeing within 200 units of one.
TEST_F(DesigningGuideTest, EachFileLoadsWholeAndTheLevelsKeepTheRulesForWaysOut) {
    using namespace designing_guide;
    int levels = 0;
    for (const auto& [path, text] : GuideFiles()) {
        SCOPED_TRACE(path);
        if (path.ends_with(".rs") || path.ends_with(".cs")) {
            CRenderer renderer(path);
            ASSERT_TRUE(renderer.HasName());
            EXPECT_GT(renderer.GetFrameCount(), 0);
            EXPECT_GT(renderer.GetAnimationCount(), 0);
            for (const CRendererAnimation& animation : renderer.GetAnimationTable())
                for (const CAnimationFrame& frame : animation.frames)
                    EXPECT_LT(frame.frame, renderer.GetFrameCount());
            for (int set = 0; set < renderer.GetTextureSetCount(); ++set)
                for (int i = 0; i < renderer.GetTexturesPerSet(); ++i)
                    EXPECT_TRUE(IsShipped(renderer.GetTexture(set, i)->GetName()))
                        << renderer.GetTexture(set, i)->GetName();
        } else if (path.ends_with(".ai")) {
            std::string script;
            EXPECT_TRUE(LoadScriptFile(path, script));
            EXPECT_FALSE(script.empty());
        } else if (path.ends_with(".ls")) {
            ++levels;
            auto* const level = new CLevel;
            engine->AddProcess("game", level);
            const UniqueFile file = OpenFile(path, "rb");
            ASSERT_TRUE(file);
            ASSERT_TRUE(level->LoadStateFile(file.get())) << host->log;
            // Every key line of the file is an entity of the level.
            EXPECT_EQ(level->GetEntityCount(), static_cast<int>(FileKeys(text).size()));
            for (int i = 0; i < level->GetEntityCount(); ++i) {
                const CEntity& entity = *level->GetEntityAt(i);
                if (!entity.GetRendererName().empty()) {
                    EXPECT_TRUE(entity.GetRenderer() && entity.GetRenderer()->HasName())
                        << level->GetEntityKeyAt(i);
                }
            }
            const std::vector<SLevelTrigger> exits = LevelTriggers(*level, {}, "changelevel");
            EXPECT_FALSE(exits.empty());
            for (int i = 0; i < level->GetEntityCount(); ++i) {
                const std::string key = level->GetEntityKeyAt(i);
                CEntity& entity = *level->GetEntityAt(i);
                const bool hostile = key.starts_with("npc") &&
                                     std::string(entity.GetVariable("side")->GetString()) == "hostile";
                const float least =
                    key.starts_with("entry")
                        ? 200.0f
                        : (hostile ? entity.GetVariable("sight_distance")->GetFloat() + 200.0f : -1.0f);
                for (const SLevelTrigger& exit : exits)
                    EXPECT_GE(DistanceTo(exit, entity.GetPositionX(), entity.GetPositionY()), least)
                        << key << " by the way to " << exit.description;
            }
            // Each trigger lies within the cell it is filed under.
            for (const SLevelTrigger& trigger : LevelTriggers(*level)) {
                int row = 0, column = 0;
                ASSERT_EQ(std::sscanf(trigger.prefix.c_str(), "trigger_%d_%d_", &row, &column), 2);
                for (const float x : {trigger.x1, trigger.x2})
                    EXPECT_EQ(static_cast<int>(x) / 512, column) << trigger.prefix;
                for (const float y : {trigger.y1, trigger.y2})
                    EXPECT_EQ(static_cast<int>(-y) / 512, row) << trigger.prefix;
            }
        }
    }
    EXPECT_EQ(levels, 2);
    EXPECT_TRUE(host->fileErrors.empty()) << host->fileErrors.front();
    EXPECT_TRUE(host->fatalErrors.empty());
}

// The glade played as the guide's walk-through tells it.
TEST_F(DesigningGuideTest, TheGladePlaysAsTheWalkThroughTellsIt) {
    using namespace designing_guide;
    StartNewGame();
    Tick(40); // the new game's fade from black
    ASSERT_EQ(Global("currentlevel"), "glade");
    CEntity* const entry0 = Entity("entry0");
    ASSERT_NE(entry0, nullptr);
    EXPECT_EQ(Player().GetPositionX(), entry0->GetPositionX());
    EXPECT_EQ(Player().GetPositionY(), entry0->GetPositionY());
    // Everything of the glade shows by day as the new game starts, but for
    // what shows by night only (the veil).
    for (const std::string& key : FileKeys(GuideFiles().at("data/levels/glade.ls"))) {
        CEntity* const entity = Entity(key);
        ASSERT_NE(entity, nullptr) << key;
        if (!key.starts_with("entry")) {
            EXPECT_EQ(entity->IsVisible(), entity->GetVariable("light_showbyday")->IsTrue()) << key;
        }
    }

    // The stone speaks once and gives an apple, however long he stands by it.
    const std::vector<SLevelTrigger> stone = LevelTriggers(*Level(), "glade_stone", "startscript");
    ASSERT_EQ(stone.size(), 1u);
    const int apples = Held("apple");
    PutPlayerAt(stone[0].MiddleX(), stone[0].MiddleY());
    Tick(30);
    EXPECT_EQ(Global("glade_stone_read"), "1");
    EXPECT_EQ(Global("smpl_message_text"), "Cut into the stone: THE OAK REMEMBERS.");
    EXPECT_EQ(Held("apple"), apples + 1);

    // The console lines print what the guide's log lines say.
    for (const SExample& console : ExamplesTagged("console"))
        for (const std::string& line : Lines(console.text))
            ExecuteConsoleCommand(line);
    std::set<std::string> shown;
    for (const SExample& log : ExamplesTagged("log"))
        for (const std::string& line : Lines(log.text)) {
            EXPECT_NE(host->log.find(line + "\n"), std::string::npos) << line << "\nin the log:\n"
                                                                      << host->log;
            shown.insert(line);
        }
    EXPECT_EQ(Global("glade_tries"), "1");

    // The hermit's chest opens.
    CEntity* const chest = Entity("obj_chest");
    ASSERT_NE(chest, nullptr);
    PutPlayerAt(chest->GetPositionX(), chest->GetPositionY() - 60.0f);
    Level()->ClickObject(Player(), *chest, CLevel::kClickUse);
    EXPECT_EQ(LevelVariable("container"), "obj_chest");
    Level()->GetVariable("container")->Clear();

    // The charm is taken up onto the pointer, and the examine screen names
    // it and shows its picture.
    CEntity* const charm = Entity("item1");
    ASSERT_NE(charm, nullptr);
    PutPlayerAt(charm->GetPositionX() - 60.0f, charm->GetPositionY());
    Level()->UseOrExamineItem(Player(), *charm, CLevel::kClickUse);
    EXPECT_EQ(Entity("item1"), nullptr);
    EXPECT_EQ(Global("cursor_item"), "oak_charm");
    EXPECT_EQ(Global("cursor_count"), "1");
    Level()->FillExamineScreen("oak_charm");
    EXPECT_EQ(LevelVariable("examine_name"), "Oak charm");
    EXPECT_TRUE(CRenderer(LevelVariable("examine")).HasName()) << LevelVariable("examine");
    // The examine screen closed, and an empty hand again, to talk.
    Level()->GetVariable("examine")->Clear();
    SetGlobal("cursor_count", "0");

    // The hermit talks: his first answer warns of the robber, his second
    // gives two coins, and only words the next time.
    const int money = std::stoi("0" + Global("money"));
    EXPECT_TRUE(StartTalkWithTheHermit().starts_with("Few come this way.")) << CutsceneLine(0);
    EXPECT_EQ(AnswerTheHermit(1), "Go carefully. He sees further than he looks.");
    EXPECT_EQ(std::stoi("0" + Global("money")), money);
    EXPECT_TRUE(StartTalkWithTheHermit().starts_with("Few come this way.")) << CutsceneLine(0);
    EXPECT_TRUE(AnswerTheHermit(2).starts_with("The chest by my door"));
    EXPECT_EQ(std::stoi("0" + Global("money")), money + 2);
    // Once: the part's if, and the global it remembers it by.
    EXPECT_TRUE(StartTalkWithTheHermit().starts_with("Few come this way.")) << CutsceneLine(0);
    EXPECT_EQ(AnswerTheHermit(2), "The chest is still yours. I have nothing more to give.");
    EXPECT_EQ(std::stoi("0" + Global("money")), money + 2);

    // The robber comes at him once he walks within his sight, not before.
    CEntity* const robber = Entity("npc_robber");
    ASSERT_NE(robber, nullptr);
    EXPECT_NE(std::string(robber->GetVariable("target_entity")->GetString()), "player");
    PutPlayerAt(robber->GetPositionX() - 250.0f, robber->GetPositionY());
    EXPECT_TRUE(TickUntil(
        90, [&] { return std::string(robber->GetVariable("target_entity")->GetString()) == "player"; }));
    // His death script pays out, on him.
    const int before = std::stoi("0" + Global("money"));
    EXPECT_TRUE(robber->RunScriptFile("data/scripts/glade_robber.ai"));
    EXPECT_EQ(Global("glade_robber_beaten"), "1");
    EXPECT_GE(std::stoi("0" + Global("money")), before + 2);
    EXPECT_EQ(std::string(robber->GetVariable("examine_text")->GetString()),
              "The robber who took the hermit's axe.");
    robber->GetVariable("side")->SetString("neutral");
    Level()->RemoveEntity("npc_robber");

    // The way out to the yard and the yard's way back: each arrival on its
    // entry point, where he stays.
    const struct {
        const char* from;
        const char* to;
        const char* entry;
    } ways[] = {{"glade", "glade_hut", "entry0"}, {"glade_hut", "glade", "entry1"}};
    for (const auto& way : ways) {
        SCOPED_TRACE(std::string("from ") + way.from + " to " + way.to);
        ASSERT_EQ(Global("currentlevel"), way.from);
        ASSERT_TRUE(TakeTheWayTo(way.to));
        EXPECT_EQ(Global("currentlevel"), way.to);
        const CEntity* const entry = Entity(way.entry);
        ASSERT_NE(entry, nullptr);
        EXPECT_NEAR(Player().GetPositionX(), entry->GetPositionX(), 1.0f);
        EXPECT_NEAR(Player().GetPositionY(), entry->GetPositionY(), 1.0f);
    }

    EXPECT_TRUE(host->fileErrors.empty()) << host->fileErrors.front();
    EXPECT_TRUE(host->fatalErrors.empty());
    const std::vector<std::string> errors = ErrorLines(shown);
    EXPECT_TRUE(errors.empty()) << errors.front() << "\nin the log:\n" << host->log;
}

// Every script the examples hold is made and run alone: each runs to its
// end, and one the guide's log shows stopping stops on the line it shows.
// So a slip in a part of the dialogue the walk-through never plays, or a
// built-in's name written wrong, shows here.
TEST_F(DesigningGuideTest, EveryScriptOfTheExamplesRunsToItsEndOrWhereTheGuideSaysItStops) {
    using namespace designing_guide;
    const std::vector<std::pair<std::string, std::string>> scripts = ExampleScripts();
    ASSERT_FALSE(scripts.empty());
    for (const auto& [where, text] : scripts) {
        SCOPED_TRACE(where);
        // The guide's log line for a script that stops names it and the line.
        std::string stops;
        for (const SExample& log : ExamplesTagged("log"))
            for (const std::string& line : Lines(log.text))
                if (line.starts_with(where + "("))
                    stops = line;
        CBuiltinNamesOnly context;
        const std::size_t logged = host->log.size();
        EXPECT_EQ(RunScriptText(where, text, nullptr, context), stops.empty());
        const std::string said = host->log.substr(logged);
        if (stops.empty()) {
            EXPECT_EQ(said, "");
        } else {
            EXPECT_NE(said.find(stops + "\n"), std::string::npos) << said;
        }
    }
}

// A cutscene once read is kept: changed on the disc, it plays as it was at
// the next talk in the glade; once the game has let go of it, as the player
// arrives in the yard, which is seen at an angle, the talk back in the glade
// plays it changed, as the guide's part on seeing a change says.
TEST_F(DesigningGuideTest, AChangedCutscenePlaysChangedOnceTheGameHasLetGoOfIt) {
    using namespace designing_guide;
    StartNewGame();
    Tick(40);
    ASSERT_EQ(Global("currentlevel"), "glade");
    const std::string path = "data/cutscenes/glade_hermit.cs";
    const std::string was = "Few come this way.";
    const std::string now = "Few come by here.";
    EXPECT_TRUE(StartTalkWithTheHermit().starts_with(was)) << CutsceneLine(0);
    AnswerTheHermit(1);

    std::string changed = dir.Read(path);
    ASSERT_NE(changed.find(was), std::string::npos);
    changed.replace(changed.find(was), was.size(), now);
    dir.Write(path, changed);
    EXPECT_TRUE(StartTalkWithTheHermit().starts_with(was)) << CutsceneLine(0);
    AnswerTheHermit(1);

    ASSERT_TRUE(TakeTheWayTo("glade_hut"));
    ASSERT_TRUE(TakeTheWayTo("glade"));
    ASSERT_EQ(Global("currentlevel"), "glade");
    EXPECT_TRUE(StartTalkWithTheHermit().starts_with(now)) << CutsceneLine(0);
    AnswerTheHermit(1);
    EXPECT_TRUE(host->fatalErrors.empty());
}

// The journal's entry as the guide takes it from start to finish: the
// first talk with the hermit puts entry 10 in (once, however often he is
// talked to), the robber's death puts entry 11 in its place, and
// DeactivateEntry takes an entry out of the list altogether.
TEST_F(DesigningGuideTest, TheHermitsErrandGoesIntoTheJournalAndOutAsDone) {
    StartNewGame();
    Tick(40);
    ASSERT_EQ(Global("currentlevel"), "glade");
    ASSERT_TRUE(g_game->FindJournalVariable("entry10"));
    EXPECT_STREQ(g_game->FindJournalVariable("entry10")->GetString(), "The hermit's axe");
    EXPECT_TRUE(g_game->FindJournalVariable("text10_", 2));
    EXPECT_FALSE(g_game->FindJournalVariable("text10_", 3));
    EXPECT_STREQ(g_game->FindJournalVariable("entry0")->GetString(), "The silver bell") << "the sample's own";

    CEntity* const hermit = Entity("npc_hermit");
    ASSERT_NE(hermit, nullptr);
    PutPlayerAt(hermit->GetPositionX() + 80.0f, hermit->GetPositionY() - 40.0f);
    for (int talk = 0; talk < 2; ++talk) {
        Tick();
        InteractWithCharacter(*Level(), Player(), *hermit, CLevel::kClickUse);
        Tick();
        EXPECT_EQ(Global("journal_numactiveentries"), "1");
        EXPECT_EQ(Global("journal_active0"), "10");
        Level()->RemoveEntity("cutscene");
        Tick(2);
    }
    EXPECT_EQ(Global("journal_msg"), "Journal updated: a new entry");

    CEntity* const robber = Entity("npc_robber");
    ASSERT_NE(robber, nullptr);
    EXPECT_TRUE(robber->RunScriptFile("data/scripts/glade_robber.ai"));
    EXPECT_EQ(Global("journal_numactiveentries"), "1");
    EXPECT_EQ(Global("journal_active0"), "11");

    ASSERT_TRUE(RunOnLevel("DeactivateEntry(11);"));
    EXPECT_EQ(Global("journal_numactiveentries"), "0");
    EXPECT_EQ(Global("journal_msg"), "Journal updated: an entry is done");
}

// The glade's start script walks the hermit to his bench once the robber
// is beaten, the next time the player comes in; there he stands, the
// script done.
TEST_F(DesigningGuideTest, TheHermitWalksToHisBenchOnceTheRobberIsBeaten) {
    StartNewGame();
    Tick(40);
    ASSERT_EQ(Global("currentlevel"), "glade");
    ASSERT_NE(Entity("spot_bench"), nullptr);
    // Looked up anew: each entry reads the level again.
    const auto hermitAtBench = [&] {
        const CEntity* const hermit = Entity("npc_hermit");
        const CEntity* const bench = Entity("spot_bench");
        return hermit && bench &&
               std::hypot(hermit->GetPositionX() - bench->GetPositionX(),
                          hermit->GetPositionY() - bench->GetPositionY()) <= 10.0f;
    };
    // Not while the robber lives.
    ASSERT_TRUE(TakeTheWayTo("glade_hut"));
    ASSERT_TRUE(TakeTheWayTo("glade"));
    Tick(60);
    EXPECT_FALSE(hermitAtBench());

    SetGlobal("glade_robber_beaten", "1");
    ASSERT_TRUE(TakeTheWayTo("glade_hut"));
    ASSERT_TRUE(TakeTheWayTo("glade"));
    EXPECT_TRUE(TickUntil(
        300, [&] { return hermitAtBench() && !Entity("npc_hermit")->GetVariable("script")->IsTrue(); }));
    const float x = Entity("npc_hermit")->GetPositionX(), y = Entity("npc_hermit")->GetPositionY();
    Tick(90);
    EXPECT_NEAR(Entity("npc_hermit")->GetPositionX(), x, 1.0f);
    EXPECT_NEAR(Entity("npc_hermit")->GetPositionY(), y, 1.0f);
    EXPECT_TRUE(Entity("npc_hermit")->GetVariable("walk_to")->IsEmpty());
    EXPECT_TRUE(host->fatalErrors.empty());
}

// RemoveEntity takes the stone and its walls away in the same tick; the
// tree given is_disabled stands and blocks until the player comes in
// again, and is gone then.
TEST_F(DesigningGuideTest, TheStoneGoesAtOnceAndTheDisabledTreeAtTheNextEntry) {
    StartNewGame();
    Tick(40);
    ASSERT_EQ(Global("currentlevel"), "glade");
    const CEntity* const stone = Entity("struc_stone");
    const CEntity* const tree = Entity("struc_tree3");
    ASSERT_TRUE(stone && tree);
    const float stoneX = stone->GetPositionX(), stoneY = stone->GetPositionY();
    const float treeX = tree->GetPositionX(), treeY = tree->GetPositionY();
    EXPECT_TRUE(Player().TestMoveTo(stoneX, stoneY, true));
    EXPECT_TRUE(Player().TestMoveTo(treeX, treeY, true));

    ExecuteConsoleCommand("runscript glade_fell");
    EXPECT_EQ(Entity("struc_stone"), nullptr);
    EXPECT_FALSE(Player().TestMoveTo(stoneX, stoneY, true)) << "the stone's walls went with it";
    Tick(30);
    ASSERT_NE(Entity("struc_tree3"), nullptr);
    EXPECT_TRUE(Entity("struc_tree3")->IsVisible());
    EXPECT_TRUE(Player().TestMoveTo(treeX, treeY, true)) << "the tree blocks until the next entry";

    ASSERT_TRUE(TakeTheWayTo("glade_hut"));
    ASSERT_TRUE(TakeTheWayTo("glade"));
    EXPECT_EQ(Entity("struc_stone"), nullptr) << "removed for good";
    ASSERT_NE(Entity("struc_tree3"), nullptr);
    EXPECT_FALSE(Entity("struc_tree3")->IsVisible());
    EXPECT_FALSE(Player().TestMoveTo(treeX, treeY, true));
}

// The testing recipe: the console takes him to a level and onto a spot,
// sets the hour, and the guide's script makes him strong.
TEST_F(DesigningGuideTest, TheRecipeTakesHimToALevelASpotAnHourAndMakesHimStrong) {
    StartNewGame();
    Tick(40);
    ASSERT_EQ(Global("currentlevel"), "glade");
    ExecuteConsoleCommand("globals.spawnx 0");
    ExecuteConsoleCommand("globals.nextlevel glade_hut");
    ASSERT_TRUE(TickUntil(200, [&] { return Global("currentlevel") == "glade_hut" && Level(); }));
    Tick(30);
    EXPECT_NEAR(Player().GetPositionX(), Entity("entry0")->GetPositionX(), 1.0f);
    ExecuteConsoleCommand("globals.spawnx 1");
    ExecuteConsoleCommand("globals.nextlevel glade");
    ASSERT_TRUE(TickUntil(200, [&] { return Global("currentlevel") == "glade" && Level(); }));
    Tick(30);
    EXPECT_NEAR(Player().GetPositionX(), Entity("entry1")->GetPositionX(), 1.0f);

    ExecuteConsoleCommand("engine.game.player.teleport_to spot_bench");
    Tick(2);
    EXPECT_NEAR(Player().GetPositionX(), Entity("spot_bench")->GetPositionX(), 1.0f);
    EXPECT_NEAR(Player().GetPositionY(), Entity("spot_bench")->GetPositionY(), 1.0f);

    ExecuteConsoleCommand("globals.time_hour 21");
    Tick(3);
    EXPECT_EQ(Global("is_night"), "1");

    const int health = std::stoi("0" + Global("health_total"));
    ExecuteConsoleCommand("runscript glade_strong");
    EXPECT_EQ(Global("stat_cur_constitution"), "30");
    EXPECT_EQ(std::stoi("0" + Global("health_total")), 3 * health) << "from constitution 10 to 30, full";
}

// runscript with no game running, as at the main menu: the file runs on the
// empty process in the level's place, a global it sets goes into the next
// new game, and the first built-in that needs a level stops the run.
TEST_F(DesigningGuideTest, RunscriptWithNoGameRunsUntilABuiltInNeedsALevel) {
    game = std::make_unique<CGame>();
    ASSERT_EQ(Level(), nullptr);
    ExecuteConsoleCommand("runscript glade_try");
    EXPECT_EQ(Global("glade_tries"), "1");
    EXPECT_NE(host->log.find("save/scripts/glade_try.ai(3):  missing \"expression\" before \";\""),
              std::string::npos)
        << host->log;
    ExecuteConsoleCommand("runscript glade_strong");
    EXPECT_EQ(Global("stat_strength"), "30");
    EXPECT_NE(
        host->log.find(
            "save/scripts/glade_strong.ai(7):  invalid function or function parameters \"RecomputeStats\""),
        std::string::npos)
        << host->log;
    SetGlobal("player_gender", "male");
    game->NewGame();
    EXPECT_EQ(Global("glade_tries"), "1");
    EXPECT_EQ(Global("stat_strength"), "30");
}

// A damaged level is never played half read: the way out to it is refused
// with a line on the screen and one in the log, and a new game that starts
// in it ends with the box the guide quotes.
TEST_F(DesigningGuideTest, ADamagedLevelIsRefusedAtTheWayOutAndEndsANewGameWithABox) {
    const std::string yard = designing_guide::GuideFiles().at("data/levels/glade_hut.ls");
    dir.Write("data/levels/glade_hut.ls", yard.substr(0, yard.size() * 2 / 3));
    StartNewGame();
    Tick(40);
    ASSERT_EQ(Global("currentlevel"), "glade");
    EXPECT_FALSE(TakeTheWayTo("glade_hut"));
    EXPECT_EQ(Global("currentlevel"), "glade");
    EXPECT_EQ(Global("smpl_message_text"), "This way cannot be taken: the place beyond could not be read.");
    EXPECT_NE(host->log.find("Error: level glade_hut could not be read:"), std::string::npos) << host->log;
    EXPECT_TRUE(host->fatalErrors.empty());

    game.reset();
    game = std::make_unique<CGame>();
    SetGlobal("player_gender", "male");
    SetGlobal("startlevel_male", "glade_hut");
    const FatalBoxWatch previous =
        SetFatalBoxWatch([](std::string_view text) { designing_guide::g_fatalBox = text; });
    game->NewGame();
    EXPECT_TRUE(engine->IsQuitting());
    EXPECT_TRUE(g_runFailed);
    g_runFailed = false;
    EXPECT_EQ(designing_guide::g_fatalBox, "The level \"glade_hut\" could not be read from "
                                           "data/levels/glade_hut.ls.\n\nThe game will now exit.");
    SetFatalBoxWatch(previous);
}
