// The console's commands and the lines they answer with.
#include "core/resources/renderer_cache.h"
#include "core/resources/resource_caches.h"
#include "core/script/script_scopes.h"
#include "runtime/console/console_commands.h"
#include "tests/runtime/console_fixture.h"

#include <filesystem>

namespace {

// Adds a process "game" holding the entity "player" to the engine. NewLog then drops anything
// already logged.
class ConsoleCommands : public ConsoleTest {
protected:
    ConsoleCommands() {
        game = new CProcess;
        player = new CEntity(game);
        game->AddEntity("player", player);
        engine.AddProcess("game", game);
        NewLog();
    }
    // NewLog's result is what this command wrote to the log since the previous call.
    std::string Run(std::string_view line) {
        ExecuteConsoleCommand(line);
        return NewLog();
    }
    CVariableTable& Globals() { return engine.GetScriptScopes().GetGlobals(); }

    CProcess* game;
    CEntity* player;
};

} // namespace

// Splits a line into the command word and an optional argument.
TEST(ConsoleSplit, WordArgumentAndQuotes) {
    struct Case {
        const char* line;
        const char* word;
        const char* argument; // null: none
    } const cases[] = {
        {"fps", "fps", nullptr},
        {"   fps", "fps", nullptr},
        {"    ", "", nullptr},
        {"engine.x ", "engine.x", nullptr},
        {"engine.x  ", "engine.x", ""},
        {"globals.money  500  ", "globals.money", "500"},
        {"globals.title \"a b\"", "globals.title", "a b"},
        {"globals.title 'it'", "globals.title", "it"},
        {"globals.title \"x", "globals.title", "\"x"},
        {"globals.title \"a\" and \"b\"", "globals.title", "a\" and \"b"},
        {"globals.title 'a\"", "globals.title", "'a\""},
    };
    for (const Case& c : cases) {
        const SConsoleCommandLine split = SplitConsoleCommand(c.line);
        EXPECT_EQ(split.word, c.word) << c.line;
        if (c.argument)
            EXPECT_EQ(split.argument, std::optional<std::string>(c.argument)) << c.line;
        else
            EXPECT_EQ(split.argument, std::nullopt) << c.line;
    }
}

// One variable is set at each level the paths reach: the engine, the game process and the player.
TEST_F(ConsoleCommands, AnswersFromATableOfLines) {
    engine.GetVariable("speed")->SetString("3");
    game->GetVariable("level")->SetString("crypt");
    player->GetVariable("hp")->SetString("12");
    struct Case {
        const char* line;
        const char* output;
    } const cases[] = {
        {"", ""},
        {"Clear", "Clear is not a valid command.\n"},
        {"nonsense with words", "nonsense is not a valid command.\n"},
        {"engine.", "No details for object engine.\n"},
        {"engine.speed", "engine.speed is \"3\"\n"},
        {"engine.Verbose", "engine.Verbose is not defined.\n"},
        {"engine.nosuch.x", "engine.nosuch is not a valid process.\n"},
        {"engine.game.level", "engine.game.level is \"crypt\"\n"},
        {"engine.game.nosuch.hp", "engine.game.nosuch is not a valid entity.\n"},
        {"engine.game.player.hp", "engine.game.player.hp is \"12\"\n"},
        {"engine.game.player.hp.max", "engine.game.player.hp.max is not defined.\n"},
        {"globals.", "No details for object globals.\n"},
        {"globals.money", "globals.money is not defined.\n"},
        {"label", "Label is ON \n"},
        {"label", "Label is OFF \n"},
        {"wireframe", "Wireframe mode is ON \n"},
        {"verbose", "Verbose mode is ON.\n"},
        {"verbose", "Verbose mode is OFF.\n"},
        {"fps", "FPS counter is ON.\n"},
        {"version", "Korva version 0.1.0\n"
                    "Developer console: type a command and press Enter, Tab completes names.\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Run(c.line), c.output) << c.line;
    EXPECT_TRUE(game->IsWireframe());
    // Wireframe was toggled once and label twice. Their globals therefore hold "1" and "0".
    EXPECT_STREQ(Globals().FindVariable("wireframe")->GetString(), "1");
    EXPECT_STREQ(Globals().FindVariable("label")->GetString(), "0");
    EXPECT_TRUE(engine.GetSettings().IsFpsCounterOn());
    // Showing an undefined name does not create it.
    EXPECT_EQ(engine.FindVariable("Verbose"), nullptr); // showing creates nothing
    EXPECT_EQ(player->FindVariable("hp.max"), nullptr);
}

TEST_F(ConsoleCommands, SettingCreatesTheVariableInEveryScope) {
    // Setting answers nothing. The next line reads the value back through the same path.
    EXPECT_EQ(Run("globals.money 500"), "");
    EXPECT_EQ(Run("globals.money"), "globals.money is \"500\"\n");
    Run("globals.title \"a b\"");
    EXPECT_STREQ(Globals().FindVariable("title")->GetString(), "a b");
    // A dotted name in globals is stored whole, and the quotes are stripped from the value.
    Run("globals.quest.stage 'two'");
    EXPECT_STREQ(Globals().FindVariable("quest.stage")->GetString(), "two");
    Run("engine.testvar 5");
    EXPECT_STREQ(engine.FindVariable("testvar")->GetString(), "5");
    Run("engine.testvar  "); // two blanks: the empty argument
    EXPECT_STREQ(engine.FindVariable("testvar")->GetString(), "");
    Run("engine.game.mood calm");
    EXPECT_STREQ(game->FindVariable("mood")->GetString(), "calm");
    // The same rule reaches variables on the process and on the entity.
    Run("engine.game.player.hp 40");
    EXPECT_STREQ(player->FindVariable("hp")->GetString(), "40");
}

TEST_F(ConsoleCommands, QuitAndRestart) {
    Run("quit");
    EXPECT_TRUE(engine.IsQuitting());
    EXPECT_FALSE(engine.IsRestarting());
    // Restart also sets the engine's "noerase_currentgame" to "1".
    Run("restart");
    EXPECT_TRUE(engine.IsRestarting());
    EXPECT_STREQ(engine.GetVariable("noerase_currentgame")->GetString(), "1");
}

TEST_F(ConsoleCommands, RunscriptRunsTheSavedScriptOnTheGame) {
    // The file holds one quoted script. Within it, "this" is the game process and "engine" the
    // engine.
    dir.Write("save/scripts/intro.ai", "\"this.seen = 1; engine.ran = 'yes';\"");
    Run("runscript intro");
    EXPECT_STREQ(game->GetVariable("seen")->GetString(), "1");
    EXPECT_STREQ(engine.GetVariable("ran")->GetString(), "yes");
    EXPECT_NE(Run("runscript missing").find("save/scripts/missing.ai"), std::string::npos);
    // With no argument, the name is empty and the path built is "save/scripts/.ai".
    EXPECT_NE(Run("runscript").find("save/scripts/.ai"), std::string::npos);
}

TEST_F(ConsoleCommands, ClearEmptiesTheLogAndLaterLinesStillArrive) {
    Run("version");
    ASSERT_FALSE(dir.Log().empty());
    Run("clear");
    EXPECT_EQ(dir.Log(), "");
    // Not Run, so the line is still in the log file for the check below.
    ExecuteConsoleCommand("bogus");
    EXPECT_EQ(dir.Log(), "bogus is not a valid command.\n");
}

// A log stopped at its limit goes on after the clear.
TEST_F(ConsoleCommands, ClearStartsAStoppedLogAgain) {
    // The log is grown to its byte limit before the next line is written.
    std::filesystem::resize_file("save/session.log", CSessionLog::kMostBytes);
    ExecuteConsoleCommand("bogus");
    Run("clear");
    EXPECT_EQ(dir.Log(), "");
    ExecuteConsoleCommand("bogus");
    EXPECT_EQ(dir.Log(), "bogus is not a valid command.\n");
}

// The log's name in a shared save folder may be a link: clearing the log
// empties a file of the engine's own, never the one the link leads to.
TEST_F(ConsoleCommands, ClearNeverEmptiesAFileThroughALink) {
    dir.Write("outside/log", "outside log");
    std::filesystem::remove("save/session.log");
    // The log's own name is replaced by a link that leads outside the save folder.
    std::filesystem::create_symlink("../outside/log", "save/session.log");
    Run("clear");
    EXPECT_EQ(dir.Read("outside/log"), "outside log");
    // After the clear, the name is a regular file again rather than a link.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status("save/session.log")));
    EXPECT_EQ(dir.Log(), "");
}

TEST_F(ConsoleCommands, ProcessDetails) {
    // The corner, size and aspect ratio appear as the first three lines of the details.
    game->SetView(0.0f, 0.05f, 1.0f, 0.9f, 0.75f);
    game->SetPosition(1.5f, -2.0f, -512.0f);
    game->RotateTo(0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.25f);
    game->SetSpeedDivisor(3);
    // Exact text, including the runs of blanks. The rotation target 0 0 1 and increment 0.25 come
    // from RotateTo, and the divisor of 3 shows as "delay 0/3".
    EXPECT_EQ(Run("engine.game."), "engine.game.<details>:\n"
                                   "    view corner:        (0, 0.05)\n"
                                   "    view size:          (1, 0.9)\n"
                                   "    view aspect ratio:  0.75\n"
                                   "    sound dist. factor: 0\n"
                                   "    z-buffering:        no\n"
                                   "    translation:\n"
                                   "      current:          (1.5, -2, -512)\n"
                                   "      target:           (1.5, -2, -512)\n"
                                   "      increment:        0 0\n"
                                   "    rotation:\n"
                                   "      current:          0 0 0\n"
                                   "      target:           0 0 1\n"
                                   "      increment:        0 0 0.25\n"
                                   "    scaling:\n"
                                   "      current:          1 1 1\n"
                                   "      target:           1 1 1\n"
                                   "      increment:        0 0 0\n"
                                   "    delay:              0/3\n");
}

TEST_F(ConsoleCommands, EntityDetails) {
    player->SetVisible(false);
    player->SetCastsShadow(true);
    player->SetCollisionGroup(2);
    player->FadeAlpha(0.5f, 0.25f);
    player->SetDelay(4.0f, 8.0f);
    // The alpha fade shows first in ARGB as target 0.5 with increment 0.25. SetDelay(4, 8) appears
    // as the anchor (4, 8), and collision group 2 as the dynamic level.
    EXPECT_EQ(Run("engine.game.player."), "engine.game.player.<details>:\n"
                                          "    renderer:           \"\"\n"
                                          "    visible:             no\n"
                                          "    light/ shadow / reflection:\t       no / yes / no\n"
                                          "    walls:\n"
                                          "      enabled:          yes\n"
                                          "      allocated:        0\n"
                                          "      derived:          0\n"
                                          "      dynamic level:    2\n"
                                          "    texture set:        0\n"
                                          "    sound set:          0\n"
                                          "    animation:          0 (0, 0) -> 0 (auto)\n"
                                          "    blending (ARGB):\n"
                                          "      current:          1 1 1 1\n"
                                          "      target:           0.5 1 1 1\n"
                                          "      increment:        0.25 0 0 0\n"
                                          "    translation:\n"
                                          "      anchor:\t\t        (4, 8)\n"
                                          "      current:          (0, 0, 0)\n"
                                          "      target:           (0, 0, 0)\n"
                                          "      increment:        0 0\n"
                                          "    rotation:\n"
                                          "      current:          0 0 0\n"
                                          "      target:           0 0 0\n"
                                          "      increment:        0 0 0\n"
                                          "    scaling:\n"
                                          "      current:          1 1 1\n"
                                          "      target:           1 1 1\n"
                                          "      increment:        0 0 0\n"
                                          "    delay:              0/1\n"
                                          "    updating:           no\n");
}

TEST_F(ConsoleCommands, StatsSumsTheMemoryOfEveryPart) {
    // The caches exist only for this one command.
    CreateResourceCaches();
    const std::string out = Run("stats");
    DestroyResourceCaches();
    EXPECT_NE(
        out.find(
            "  Renderer statistics:\n    Loaded: 0 renderers (0 references)\n    Memory: 16384  bytes\n\n"),
        std::string::npos);
    EXPECT_NE(
        out.find("  Sound statistics:\n    Loaded: 0/0 sounds (0 references)\n    Memory: 2048  bytes\n\n"),
        std::string::npos);
    EXPECT_NE(out.find("    Cached: 0/0 \n    Uncached: 0/0\n    System Memory:      8192 bytes \n"),
              std::string::npos);
    EXPECT_NE(out.find("  Engine statistics:\n    Processes: 1 \n    Entities: 1 \n    Game Entities: 1 \n"),
              std::string::npos);
    const std::string engineMemory = "    Memory: " + std::to_string(engine.GetMemorySize()) + " bytes\n\n";
    EXPECT_NE(out.find(engineMemory), std::string::npos);
    const long long globals = static_cast<long long>(Globals().GetMemorySize());
    // The total is 16384 + 2048 + 8192 = 26624, plus the engine's memory and the globals' memory.
    // long long keeps the sum from overflowing int.
    const long long total = 16384 + 2048 + 8192 + static_cast<long long>(engine.GetMemorySize()) + globals;
    EXPECT_NE(out.find("  Estimated RAM Consumed: " + std::to_string(total) + " bytes\n"), std::string::npos)
        << out;
}
