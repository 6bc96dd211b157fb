// New game, level changes and the end of the game.
#include "runtime/graphics/resolutions.h"
#include "runtime/shell/shell_flags.h"
#include "tests/support/tree_contents.h"
#include "tests/world/game_fixture.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Fixture for the flow tests: it writes a starting globals file with a male and a female set of
// start values, plus three small level files, so that no test depends on the shipped data.
class GameFlowTest : public GameTest {
protected:
    GameFlowTest() {
        // Start values carry a _male or _female suffix, and NewGame picks the set by
        // player_gender. The tests below show that "male" picks the first set and any other value
        // picks the second. The gold value is a plain global that the written save is later
        // checked for.
        WriteGlobals({{"gold", "1"},
                      {"startlevel_male", "Forest"},
                      {"name_male", "Aron"},
                      {"spawnx_male", "2"},
                      {"starttime_male", "8"},
                      {"directory_ai_male", "data/ai/male/"},
                      {"startlevel_female", "town/inn"},
                      {"name_female", "Mira"},
                      {"spawnx_female", "3"},
                      {"starttime_female", "20"},
                      {"directory_ai_female", "data/ai/female/"}});
        // A level name maps to data/levels/<name>.ls, so "town/inn" needs a subfolder, which
        // WriteLevel creates. Each level carries a marker variable so that tests can tell which
        // file was loaded.
        WriteLevel("data/levels/forest.ls", {{"marker", "forest"}});
        WriteLevel("data/levels/town/inn.ls", {{"marker", "inn"}});
        WriteLevel("data/levels/cave.ls", {{"marker", "cave"}});
    }
};

TEST_F(GameFlowTest, NewGameStartsFromTheMaleStartValues) {
    // The game is made only after the fixture constructor has started the engine.
    game = std::make_unique<CGame>();
    SetGlobal("player_gender", "male");
    game->NewGame();
    // The start level is written as "Forest" but is expected back as "forest".
    EXPECT_EQ(Global("currentlevel"), "forest");
    EXPECT_EQ(Global("player_name"), "Aron");
    EXPECT_EQ(Global("spawnx"), "2");
    EXPECT_EQ(Global("time_hour"), "8");
    EXPECT_EQ(Global("player_ai_directory"), "data/ai/male/");
    EXPECT_EQ(Global("music"), "-");
    // The expected zoom is half the width of the current display resolution; a width of 1024 would
    // give "512".
    EXPECT_EQ(Global("camera_zoom"),
              std::to_string(g_resolutionWidths[engine->GetSettings().GetDisplayResolution()] / 2));
    EXPECT_EQ(LevelVariable("marker"), "forest");
    // ls0 records the first level entered; later level changes fill ls1, ls2 and onward.
    EXPECT_EQ(Global("ls0"), "forest");
    EXPECT_NE(dynamic_cast<CHudStandIn*>(engine->FindProcess("ui")), nullptr);
    EXPECT_STREQ(engine->FindProcess("menubuttons")->GetVariable("buttonexecuted")->GetString(), "1");
    // The running game's globals were written before the start values.
    const std::string written = dir.Read("save/current/globals.gs");
    EXPECT_NE(written.find(" gold \"1\""), std::string::npos);
    // Gold is in the file but currentlevel is not, which shows that the globals were written
    // before the start values were applied.
    EXPECT_EQ(written.find("currentlevel"), std::string::npos);
}

TEST_F(GameFlowTest, AnyOtherGenderStartsAFemaleGame) {
    game = std::make_unique<CGame>();
    // Any gender other than "male" is rewritten to "female".
    SetGlobal("player_gender", "unknown");
    game->NewGame();
    EXPECT_EQ(Global("player_gender"), "female");
    EXPECT_EQ(Global("player_name"), "Mira");
    EXPECT_EQ(Global("currentlevel"), "town/inn");
    EXPECT_EQ(LevelVariable("marker"), "inn");
}

TEST_F(GameFlowTest, LevelChangeStoresTheLeavingLevelAndComesBackToIt) {
    game = std::make_unique<CGame>();
    SetGlobal("player_gender", "male");
    game->NewGame();
    // Changing the marker and time_tic before leaving proves that coming back restores the stored
    // state rather than rereading data/levels/forest.ls.
    Level()->GetVariable("marker")->SetString("forest visited");
    SetGlobal("time_tic", "77");
    SetGlobal("nextlevel", "cave");
    game->ChangeLevel();

    EXPECT_EQ(Global("lastlevel"), "forest");
    EXPECT_EQ(Global("currentlevel"), "cave");
    // nextlevel is cleared once the change has used it.
    EXPECT_EQ(Global("nextlevel"), "");
    EXPECT_EQ(Global("ls1"), "cave");
    EXPECT_EQ(LevelVariable("marker"), "cave");
    EXPECT_NE(dir.Read("save/current/globals.gs").find(" currentlevel \"cave\""), std::string::npos);

    SetGlobal("nextlevel", "forest");
    game->ChangeLevel();
    EXPECT_EQ(LevelVariable("marker"), "forest visited");
    // leave_tic holds the time_tic value the forest had when the player left it.
    EXPECT_EQ(LevelVariable("leave_tic"), "77");
    // forest is already in ls0, so returning to it adds no new entry.
    EXPECT_EQ(Global("ls2"), "");
}

TEST_F(GameFlowTest, RefusedLevelNameKeepsThePlayerOnTheCurrentLevel) {
    game = std::make_unique<CGame>();
    SetGlobal("player_gender", "male");
    game->NewGame();
    CLevel* const forest = Level();
    const std::string written = dir.Read("save/current/globals.gs");
    // Names that climb out of the levels folder, start at the root or use a backslash are refused.
    // Each round checks that level, globals and the written file stay as they were, and only
    // nextlevel is cleared.
    for (const char* name : {"../../etc/passwd", "/forest", "town/../../x", "town\\inn"}) {
        SCOPED_TRACE(name);
        SetGlobal("nextlevel", name);
        game->ChangeLevel();
        EXPECT_EQ(Level(), forest);
        EXPECT_EQ(Global("currentlevel"), "forest");
        EXPECT_EQ(Global("lastlevel"), "");
        EXPECT_EQ(Global("nextlevel"), "");
        EXPECT_EQ(Global("ls1"), "");
        EXPECT_EQ(dir.Read("save/current/globals.gs"), written);
    }
}

// A level file cut short: the level change is logged and dropped before
// anything of the current level is stored or left.
TEST_F(GameFlowTest, ALevelThatDoesNotReadIsNotEntered) {
    const std::string whole = dir.Read("data/levels/cave.ls");
    // Keeping half the file leaves it truncated, so reading it fails.
    dir.Write("data/levels/cave.ls", whole.substr(0, whole.size() / 2));
    game = std::make_unique<CGame>();
    SetGlobal("player_gender", "male");
    game->NewGame();
    CLevel* const forest = Level();
    const std::string written = dir.Read("save/current/globals.gs");
    SetGlobal("nextlevel", "cave");
    game->ChangeLevel();
    EXPECT_EQ(Level(), forest);
    EXPECT_EQ(Global("currentlevel"), "forest");
    EXPECT_EQ(Global("nextlevel"), "");
    EXPECT_EQ(Global("ls1"), "");
    EXPECT_EQ(dir.Read("save/current/globals.gs"), written);
    EXPECT_NE(
        dir.Log().find("Error: level cave could not be read: data/levels/cave.ls is cut short or damaged"),
        std::string::npos);
    // The failed change is not fatal: the game goes on in the forest.
    EXPECT_FALSE(engine->IsQuitting());
}

// A new game on a level file cut short does not start: the fatal box says
// so and the program ends with a failure.
TEST_F(GameFlowTest, ANewGameOnALevelThatDoesNotReadEndsWithTheFatalBox) {
    const std::string whole = dir.Read("data/levels/forest.ls");
    dir.Write("data/levels/forest.ls", whole.substr(0, whole.size() / 3));
    game = std::make_unique<CGame>();
    SetGlobal("player_gender", "male");
    game->NewGame();
    EXPECT_TRUE(engine->IsQuitting());
    EXPECT_TRUE(g_runFailed);
    // g_runFailed is process-wide and is reset so that later tests do not inherit the failure.
    g_runFailed = false;
    EXPECT_NE(dir.Log().find("Korva: The level \"forest\" could not be read from data/levels/forest.ls."),
              std::string::npos);
}

TEST_F(GameFlowTest, LevelChangeToALevelSeenAtAnAngleRunsTheLoadingScreen) {
    // An angle of 1 marks the level as seen at an angle, which makes the change run the loading
    // screen.
    WriteLevel("data/levels/valley.ls", {{"marker", "valley"}, {"angle", "1"}});
    game = std::make_unique<CGame>();
    SetGlobal("player_gender", "male");
    game->NewGame();
    // The new game's preloading has finished.
    engine->EndLoadingScreen();
    SetGlobal("nextlevel", "valley");
    game->ChangeLevel();
    EXPECT_EQ(LevelVariable("marker"), "valley");
    // 0.3 once the bar is up, then three steps of 0.1.
    EXPECT_NEAR(g_loadProgress, 0.6f, 1e-5f);
    EXPECT_TRUE(engine->IsLoadingScreenOn());
    // The loading process's progress variable carries the same value as g_loadProgress.
    EXPECT_NEAR(engine->FindProcess("loading")->GetVariable("progress")->GetFloat(), 0.6f, 1e-5f);
}

TEST_F(GameFlowTest, LevelChangeStopsAfterTheGlobalsWhenQuitting) {
    game = std::make_unique<CGame>();
    SetGlobal("player_gender", "male");
    game->NewGame();
    SetGlobal("nextlevel", "cave");
    // Quitting before the change lets it update the globals and store the leaving level, then stop
    // before cave is loaded.
    engine->Quit();
    game->ChangeLevel();
    EXPECT_EQ(Global("currentlevel"), "cave");
    EXPECT_EQ(LevelVariable("marker"), "forest");
    // The forest's state file in save/current shows that the leaving level was stored before the
    // change stopped.
    EXPECT_TRUE(fs::exists("save/current/forest.ls"));
}

TEST_F(GameFlowTest, WonGameWritesANewCharacterFileAndShowsTheCredits) {
    game = std::make_unique<CGame>();
    SetGlobal("player_gender", "male");
    game->NewGame();
    // wingame set to 1 makes WinGame take the winning path.
    SetGlobal("wingame", "1");
    SetGlobal("gold", "40");
    SetGlobal("score_current", "40");
    SetGlobal("score_max", "100");
    // The playing time is in seconds: 7385.9 s is 2 h 3 min 5.9 s, so the credits expect hour "2"
    // and minute "3".
    SetGlobal("Total_Playing_Time", "7385.9");
    // An existing Aron1 file makes the game take the next free number, Aron2, and leave Aron1 as
    // it was.
    dir.Write("save/characters/Aron1.korva", "earlier");
    game->WinGame();

    EXPECT_EQ(dir.Read("save/characters/Aron1.korva"), "earlier");
    EXPECT_NE(dir.Read("save/characters/Aron2.korva").find(" gold \"40\""), std::string::npos);
    CProcess* const credits = engine->FindProcess("ui");
    ASSERT_NE(dynamic_cast<CCreditsStandIn*>(credits), nullptr);
    EXPECT_STREQ(credits->GetVariable("endsave")->GetString(), "save/characters/Aron2.korva");
    EXPECT_STREQ(credits->GetVariable("endscore")->GetString(), "40");
    EXPECT_STREQ(credits->GetVariable("endscoremax")->GetString(), "100");
    EXPECT_STREQ(credits->GetVariable("endhour")->GetString(), "2");
    EXPECT_STREQ(credits->GetVariable("endminute")->GetString(), "3");

    // No game runs any more: the starting globals, no level, nothing saved.
    EXPECT_EQ(Level(), nullptr);
    // The "game" process is still present, but it is no longer a CLevel.
    EXPECT_NE(engine->FindProcess("game"), nullptr);
    // The globals are back to the starting file's values.
    EXPECT_EQ(Global("gold"), "1");
    EXPECT_EQ(Global("ls0"), "");
    EXPECT_FALSE(fs::exists("save/current/globals.gs"));
    EXPECT_FALSE(fs::exists("save/current/forest.ls"));
}

TEST_F(GameFlowTest, DeadPlayerGoesBackToTheMainMenu) {
    game = std::make_unique<CGame>();
    SetGlobal("player_gender", "male");
    game->NewGame();
    // Without wingame, WinGame puts neither the credits nor the HUD in "ui", writes no character
    // file and clears currentlevel.
    game->WinGame();
    CProcess* const ui = engine->FindProcess("ui");
    EXPECT_EQ(dynamic_cast<CCreditsStandIn*>(ui), nullptr);
    EXPECT_EQ(dynamic_cast<CHudStandIn*>(ui), nullptr);
    EXPECT_FALSE(fs::exists("save/characters"));
    EXPECT_EQ(Global("currentlevel"), "");
}

TEST_F(GameFlowTest, PlayersNameCannotLeaveTheCharactersFolder) {
    for (const char* name : {"../../evil", "/tmp/evil", "..", "O'Neil"}) {
        SCOPED_TRACE(name);
        // The game is remade each round and NewGame is skipped, so player_name is set directly on
        // the starting globals.
        game.reset();
        game = std::make_unique<CGame>();
        SetGlobal("wingame", "1");
        SetGlobal("player_name", name);
        game->WinGame();
        const std::string path = engine->FindProcess("ui")->GetVariable("endsave")->GetString();
        // The file must sit directly in save/characters, whatever the name held.
        EXPECT_EQ(fs::path(path).parent_path(), "save/characters");
        EXPECT_TRUE(fs::exists(path));
    }
    // The expected names show a leading dot and every slash turned into an underscore, while an
    // apostrophe is kept.
    EXPECT_TRUE(fs::exists("save/characters/_._.._evil1.korva"));
    EXPECT_TRUE(fs::exists("save/characters/_tmp_evil1.korva"));
    EXPECT_TRUE(fs::exists("save/characters/_.1.korva"));
    EXPECT_TRUE(fs::exists("save/characters/O'Neil1.korva"));
    EXPECT_FALSE(fs::exists("evil1.korva"));
}

// The character file is made new in a folder of the game's own: a link
// standing at the file's name takes that number, and a folder of
// characters that is a link is not written into (the credits name no file).
TEST_F(GameFlowTest, TheCharacterFileIsNeverWrittenThroughALink) {
    // A file in outside/characters gives the tree comparison at the end something to detect a
    // write against.
    dir.Write("outside/characters/keep.txt", "keep");
    fs::create_directories("save/characters");
    // Aron1.korva is a link to a file that does not exist; it still takes number 1, so the next
    // file is Aron2.
    fs::create_symlink("../../outside/made.korva", "save/characters/Aron1.korva");
    const auto win = [this] {
        game.reset();
        game = std::make_unique<CGame>();
        SetGlobal("player_gender", "male");
        game->NewGame();
        SetGlobal("wingame", "1");
        game->WinGame();
        return std::string(engine->FindProcess("ui")->GetVariable("endsave")->GetString());
    };
    EXPECT_EQ(win(), "save/characters/Aron2.korva");
    // symlink_status does not follow links, so this checks that Aron2 is itself a regular file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status("save/characters/Aron2.korva")));
    EXPECT_FALSE(fs::exists("outside/made.korva"));

    fs::remove_all("save/characters");
    // Now the characters folder itself is a link; its relative target resolves from save/.
    fs::create_directory_symlink("../outside/characters", "save/characters");
    const auto outside = TreeContents("outside");
    // An empty endsave means no character file was written, and the tree comparison confirms
    // nothing outside changed.
    EXPECT_EQ(win(), "");
    EXPECT_EQ(TreeContents("outside"), outside);
}

} // namespace
