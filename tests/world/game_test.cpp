// The game object over a pass of the restart loop: the starting globals,
// the resumed game after a restart that keeps it, the current game's
// folder, level loading and state files, and the journal.
#include "runtime/script_scopes_run.h"
#include "tests/support/opened_files.h"
#include "tests/support/tree_contents.h"
#include "tests/world/game_fixture.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;

TEST_F(GameTest, FreshGameTakesTheStartingGlobalsAndPublishesItself) {
    WriteGlobals({{"player_ai_directory", "data/scripts/"}, {"gold", "7"}});
    game = std::make_unique<CGame>();
    EXPECT_EQ(g_game, game.get());
    EXPECT_EQ(GetScriptGame(), game.get());
    EXPECT_EQ(Global("gold"), "7");
    EXPECT_TRUE(fs::is_directory("save/current"));
    // The main menu stays.
    EXPECT_EQ(dynamic_cast<CHudStandIn*>(engine->FindProcess("ui")), nullptr);

    // Scripts see the globals table.
    CreateScriptScopes();
    EXPECT_TRUE(engine->RunScriptText("test", "globals.gold = globals.gold + 1;"));
    EXPECT_EQ(Global("gold"), "8");
    EXPECT_FALSE(engine->RunScriptText("test", "GiveItem(\"key\");"));
    DestroyScriptScopes();

    game.reset();
    EXPECT_EQ(g_game, nullptr);
    EXPECT_EQ(GetScriptGame(), nullptr);
    EXPECT_FALSE(fs::exists("save/current"));
}

TEST_F(GameTest, RepositoryStartingGlobalsAreRead) {
    dir.Write("data/globals.gs", dir.Read(SourcePath("data/globals.gs")));
    game = std::make_unique<CGame>();
    EXPECT_EQ(Global("player_ai_directory"), "data/scripts/");
}

// Lines added after the closing brace of the starting globals are never
// read: the log names the file, the line of the first name there and the
// brace's; the game goes on with what stands inside.
// Comments and blank lines after the brace say nothing.
TEST_F(GameTest, LinesAfterTheStartingGlobalsClosingBraceAreLoggedAsNotRead) {
    dir.Write("data/globals.gs", "{\n gold \"7\"\n}\n\n // A new game starts in the glade.\n startlevel_male "
                                 "\"glade\"\n spawnx_male \"0\"\n");
    game = std::make_unique<CGame>();
    EXPECT_EQ(Global("gold"), "7");
    EXPECT_EQ(Global("startlevel_male"), "");
    const std::string line =
        "data/globals.gs(6):  \"startlevel_male\" stands after the closing brace of line 3: not read\n";
    EXPECT_NE(dir.Log().find(line), std::string::npos) << dir.Log();
    EXPECT_EQ(dir.Log().find("spawnx_male"), std::string::npos) << dir.Log();

    game.reset();
    const std::size_t logged = dir.Log().size();
    dir.Write("data/globals.gs", "{\n gold \"7\"\n}\n\n// Nothing more.\n\n");
    game = std::make_unique<CGame>();
    EXPECT_EQ(dir.Log().find("not read", logged), std::string::npos) << dir.Log();
}

TEST_F(GameTest, MissingStartingGlobalsPromptUntilThePlayerGivesUp) {
    CBoxAnswer cancel("cancel");
    game = std::make_unique<CGame>();
    EXPECT_TRUE(engine->IsQuitting());
    EXPECT_EQ(game->GetVariableCount(), 0);
    EXPECT_NE(dir.Log().find("data/globals.gs"), std::string::npos);
}

TEST_F(GameTest, GameWithoutTheKeepFlagDeletesTheOldCurrentGame) {
    WriteGlobals({{"gold", "1"}});
    dir.Write("save/current/globals.gs", "{\n ls0 \"forest\"\n gold \"99\"\n}\n");
    WriteLevel("save/current/forest.ls", {{"marker", "old"}});
    game = std::make_unique<CGame>();
    EXPECT_EQ(Global("gold"), "1");
    EXPECT_FALSE(fs::exists("save/current/globals.gs"));
    EXPECT_FALSE(fs::exists("save/current/forest.ls"));
    EXPECT_EQ(Level(), nullptr);
}

TEST_F(GameTest, RestartKeepingTheGameResumesLevelGlobalsAndEntities) {
    WriteGlobals({{"gold", "1"}});
    WriteLevel("data/levels/forest.ls", {{"marker", "shipped"}}, {{"npc1", {{"hp", "10"}}}});
    game = std::make_unique<CGame>();
    SetGlobal("currentlevel", "forest");
    ASSERT_NE(game->LoadLevel(), nullptr);
    Level()->FindEntity("npc1")->GetVariable("hp")->SetString("3");
    SetGlobal("gold", "12");

    RestartKeepingGame();
    EXPECT_EQ(Global("gold"), "12");
    EXPECT_EQ(Global("music"), "-");
    ASSERT_NE(Level(), nullptr);
    EXPECT_EQ(LevelVariable("marker"), "shipped");
    EXPECT_STREQ(Level()->FindEntity("npc1")->GetVariable("hp")->GetString(), "3");
    EXPECT_NE(dynamic_cast<CHudStandIn*>(engine->FindProcess("ui")), nullptr);
    EXPECT_STREQ(engine->FindProcess("menubuttons")->GetVariable("enabled")->GetString(), "1");
    // The flag is used up, in the configuration file too.
    EXPECT_FALSE(engine->GetVariable("noerase_currentgame")->IsTrue());
    EXPECT_NE(dir.Read("save/config.ini").find("noerase_currentgame \"0\""), std::string::npos);

    // The next restart without the flag starts afresh.
    NextPass();
    EXPECT_EQ(Global("gold"), "1");
    EXPECT_EQ(Level(), nullptr);
}

TEST_F(GameTest, RestartBeforeAnyLevelKeepsNothing) {
    WriteGlobals({{"gold", "1"}});
    game = std::make_unique<CGame>();
    SetGlobal("gold", "5");
    engine->Restart();
    EndPass();
    EXPECT_FALSE(fs::exists("save/current"));
    StartEngine();
    game = std::make_unique<CGame>();
    EXPECT_EQ(Global("gold"), "1");
    EXPECT_EQ(dynamic_cast<CHudStandIn*>(engine->FindProcess("ui")), nullptr);
}

TEST_F(GameTest, QuittingDeletesTheCurrentGame) {
    WriteGlobals({});
    WriteLevel("data/levels/town/inn.ls", {});
    game = std::make_unique<CGame>();
    SetGlobal("currentlevel", "town/inn");
    game->LoadLevel();
    game->SaveLevelState();
    WriteCurrentGlobals();
    ASSERT_TRUE(fs::exists("save/current/town/inn.ls"));
    EndPass();
    EXPECT_FALSE(fs::exists("save/current"));
}

TEST_F(GameTest, LevelNameIsLowerCasedListedAndSavedUnderIt) {
    WriteGlobals({});
    WriteLevel("data/levels/forest.ls", {{"marker", "shipped"}});
    game = std::make_unique<CGame>();
    SetGlobal("currentlevel", "Forest");
    ASSERT_NE(game->LoadLevel(), nullptr);
    EXPECT_EQ(Global("currentlevel"), "forest");
    EXPECT_EQ(Global("ls0"), "forest");
    EXPECT_EQ(LevelVariable("marker"), "shipped");
    game->SaveLevelState();
    EXPECT_TRUE(fs::exists("save/current/forest.ls"));
}

TEST_F(GameTest, VisitedLevelIsReadFromItsStateUntilTheStateIsGone) {
    WriteGlobals({});
    WriteLevel("data/levels/forest.ls", {{"marker", "shipped"}});
    WriteLevel("data/levels/cave.ls", {});
    game = std::make_unique<CGame>();
    SetGlobal("currentlevel", "forest");
    game->LoadLevel();
    Level()->GetVariable("marker")->SetString("visited");
    game->SaveLevelState();
    SetGlobal("currentlevel", "cave");
    game->LoadLevel();
    EXPECT_EQ(Global("ls1"), "cave");

    SetGlobal("currentlevel", "forest");
    game->LoadLevel();
    EXPECT_EQ(LevelVariable("marker"), "visited");

    fs::remove("save/current/forest.ls");
    game->LoadLevel();
    EXPECT_EQ(LevelVariable("marker"), "shipped");
    EXPECT_EQ(Global("ls0"), "forest");
    EXPECT_EQ(game->GetVisitedLevels().size(), 2u);
}

// A level read from its file in data/ is read once: the room its tables
// give other names is what that reading found, not a second reading.
TEST_F(GameTest, ALevelsFileIsReadOnceForTheLevelAndItsRooms) {
    WriteGlobals({{"currentlevel", "forest"}});
    WriteLevel("data/levels/forest.ls", {{"marker", "forest"}}, {{"npc1", {}}});
    game = std::make_unique<CGame>();
    const COpenedFiles opened;
    ASSERT_NE(game->LoadLevel(), nullptr);
    EXPECT_EQ(LevelVariable("marker"), "forest");
    EXPECT_EQ(COpenedFiles::Below("data/levels/"), std::vector<std::string>{"data/levels/forest.ls"});
}

TEST_F(GameTest, LevelStateFoldersFollowTheLevelNames) {
    WriteGlobals({});
    game = std::make_unique<CGame>();
    SetGlobal("ls0", "town/inn/cellar");
    SetGlobal("ls1", "forest");
    game->MakeLevelStateDirs("save/current");
    EXPECT_TRUE(fs::is_directory("save/current/town/inn"));
    dir.Write("save/current/town/keep.txt", "");
    game->RemoveLevelStateDirs("save/current");
    EXPECT_FALSE(fs::exists("save/current/town/inn"));
    // Only empty folders go.
    EXPECT_TRUE(fs::exists("save/current/town/keep.txt"));
}

TEST_F(GameTest, LevelNamesThatLeaveTheirFoldersAreRefused) {
    WriteGlobals({});
    WriteLevel("outside.ls", {{"marker", "escaped"}});
    game = std::make_unique<CGame>();
    for (const char* name :
         {"../../outside", "/tmp/outside", "town/../../../outside", "town\\..\\..\\outside", ""}) {
        SCOPED_TRACE(name);
        SetGlobal("currentlevel", name);
        ASSERT_NE(game->LoadLevel(), nullptr);
        EXPECT_EQ(LevelVariable("marker"), "");
        EXPECT_EQ(Global("ls0"), "");
        game->SaveLevelState();
    }
    EXPECT_FALSE(fs::exists("save/outside.ls"));
    SetGlobal("ls0", "../../escape/x");
    game->MakeLevelStateDirs("save/current");
    EXPECT_FALSE(fs::exists("escape"));
}

TEST_F(GameTest, JournalOfThePlayersGender) {
    WriteGlobals({{"journal_male", "data/journal_m.gs"}, {"journal_female", "data/journal_f.gs"}});
    dir.Write("data/journal_m.gs", "{\n quest \"find the key\"\n entry3 \"the inn\"\n}\n");
    game = std::make_unique<CGame>();
    EXPECT_EQ(game->FindJournalVariable("quest"), nullptr);

    SetGlobal("player_gender", "male");
    game->LoadJournal();
    ASSERT_NE(game->FindJournalVariable("quest"), nullptr);
    EXPECT_STREQ(game->FindJournalVariable("quest")->GetString(), "find the key");
    EXPECT_STREQ(game->FindJournalVariable("entry", 3)->GetString(), "the inn");
    EXPECT_EQ(game->FindJournalVariable("missing"), nullptr);
    EXPECT_EQ(game->FindJournalVariable("missing"), nullptr);

    // The female journal file is missing: no journal at all.
    SetGlobal("player_gender", "female");
    game->LoadJournal();
    EXPECT_FALSE(game->HasJournal());
    EXPECT_EQ(game->FindJournalVariable("quest"), nullptr);
    EXPECT_EQ(game->FindJournalVariable("entry", 3), nullptr);
}

} // namespace

TEST_F(GameTest, JournalOutsideTheGameDataIsNotRead) {
    // A saved game's globals may name any file: only one under data/ is read.
    const std::string table = "{\n quest \"read from elsewhere\"\n}\n";
    dir.Write("secret.gs", table);
    dir.Write("data/secret.gs", table);
    WriteGlobals({{"player_gender", "male"}});
    game = std::make_unique<CGame>();
    for (const std::string& path :
         {std::string("secret.gs"), std::string("data/../secret.gs"), std::string("data\\..\\secret.gs"),
          std::string("./data/../secret.gs"), (dir.Path() / "secret.gs").string(),
          (dir.Path() / "data/secret.gs").string()}) {
        SetGlobal("journal_male", path);
        game->LoadJournal();
        EXPECT_FALSE(game->HasJournal()) << path;
        EXPECT_NE(dir.Log().find("Refused journal: " + path), std::string::npos) << path;
    }
    SetGlobal("journal_male", "data/secret.gs");
    game->LoadJournal();
    EXPECT_TRUE(game->HasJournal());
}

// A shared save folder may bring save/current as a link to a folder
// anywhere: it is set aside, nothing below it touched (its globals, its
// level states, its temporaries), and the game makes a folder of its own.
// Only folders the game made are removed at start: a link by a build's or
// an old save's name stays. A running game's folder that turns into a link
// later is set aside by the next load, and no save writes through it.
TEST_F(GameTest, ARunningGamesFolderThatIsALinkIsSetAsideAndNothingBelowItTouched) {
    WriteGlobals({{"gold", "1"}});
    WriteLevel("data/levels/forest.ls", {{"marker", "shipped"}});
    dir.Write("outside/current/globals.gs", "{\n ls0 \"forest\"\n gold \"99\"\n}\n");
    WriteLevel("outside/current/forest.ls", {{"marker", "outside"}});
    dir.Write("outside/current/globals.gs.tmp", "temporary");
    dir.Write("outside/current/town/inn.ls.tmp", "temporary");
    dir.Write("outside/built/globals.gs", "{\n}\n");
    const auto outside = TreeContents("outside");
    fs::create_directory_symlink("../outside/current", "save/current");
    fs::create_directory_symlink("../outside/built", "save/save1.new");
    fs::create_directory_symlink("../outside/built", "save/save2.old");

    game = std::make_unique<CGame>();
    EXPECT_EQ(Global("gold"), "1");
    EXPECT_TRUE(fs::is_directory(fs::symlink_status("save/current")));
    EXPECT_TRUE(fs::is_symlink("save/current.aside"));
    EXPECT_TRUE(fs::is_symlink("save/save1.new"));
    EXPECT_TRUE(fs::is_symlink("save/save2.old"));
    EXPECT_NE(dir.Log().find("save/current was no folder of the game's own: set aside as save/current.aside"),
              std::string::npos);
    EXPECT_EQ(TreeContents("outside"), outside);

    // Played, saved and ended as ever, in the folder of its own.
    SetGlobal("currentlevel", "forest");
    ASSERT_NE(game->LoadLevel(), nullptr);
    ASSERT_TRUE(game->SaveGame("save3", "mine"));

    // Turned into a link meanwhile: no save goes through it, and a load
    // puts a folder of the game's own in its place.
    fs::remove_all("save/current");
    fs::create_directory_symlink("../outside/current", "save/current");
    EXPECT_FALSE(game->SaveGame("save4", "through"));
    EXPECT_FALSE(fs::exists("save/save4"));
    EXPECT_TRUE(game->LoadGame("save3"));
    EXPECT_TRUE(fs::is_symlink("save/current.aside2"));
    EXPECT_TRUE(fs::exists("save/current/globals.gs"));
    EndPass();
    EXPECT_EQ(TreeContents("outside"), outside);
}
