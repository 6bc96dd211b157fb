// Script built-ins called from script text on a running game: the name and
// argument rules of the table, and the screen, hint, timer, movie, music
// and random built-ins.
#include "core/entities/entity.h"
#include "core/files/origin.h"
#include "core/services.h"
#include "core/variables/variable.h"
#include "runtime/media/movie_player.h"
#include "tests/world/game_fixture.h"
#include "world/builtins/builtin_table.h"

#include <string>

namespace {

class Builtins : public GameTest {
protected:
    Builtins() {
        WriteGlobals({{"startlevel_male", "forest"}});
        WriteLevel("data/levels/forest.ls", {{"marker", "forest"}});
        game = std::make_unique<CGame>();
        SetGlobal("player_gender", "male");
        game->NewGame();
    }

    // Runs script text on the level (texts in single quotes, as in script
    // files); true when no error stopped it.
    bool Run(const std::string& statement) { return Level()->RunScriptText("test", statement); }
};

} // namespace

TEST_F(Builtins, NamesMatchExactlyAndArgumentCountsAreChecked) {
    EXPECT_FALSE(Run("screenmessage('hi');"));
    EXPECT_FALSE(Run("NoSuchFunction();"));
    EXPECT_FALSE(Run("ScreenMessage();"));
    EXPECT_FALSE(Run("SetTimer(5);"));
    // Five arguments or more: accepted, and nothing shows.
    EXPECT_TRUE(Run("ScreenMessage('a', 1, 2, 3, 4);"));
    EXPECT_EQ(Global("smpl_message_delay"), "");
}

TEST_F(Builtins, ScreenMessageFillsInItsDefaults) {
    ASSERT_TRUE(Run("ScreenMessage('Welcome');"));
    EXPECT_EQ(Global("smpl_message_text"), "Welcome");
    EXPECT_EQ(Global("smpl_message_delay"), "80");
    EXPECT_EQ(Global("smpl_message_color"), "3");
    EXPECT_EQ(Global("smpl_message_y"), "-550");
    EXPECT_EQ(Global("smpl_message_x"), "512");
    ASSERT_TRUE(Run("ScreenMessage('Gold', 4, -100.5, 20);"));
    EXPECT_EQ(Global("smpl_message_color"), "4");
    EXPECT_EQ(Global("smpl_message_y"), "-100.5");
    EXPECT_EQ(Global("smpl_message_x"), "20");
}

// A script's message is one line however its text is written: two lines
// in turn, as a line end in the text would make them, are never the same
// line twice, which the log writes once with a count.
TEST_F(Builtins, AScriptsMessageIsOneLine) {
    const std::size_t start = dir.Log().size();
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(Run("Message('a\\nb\rc');"));
    ASSERT_TRUE(Run("Message('end');"));
    EXPECT_EQ(dir.Log().substr(start),
              "Script message: a b c\nThe line above came 2 more times\nScript message: end\n");
}

// A run that logs on every turn of a loop writes its first lines and how
// many more came; the next run writes its own.
TEST_F(Builtins, ARunLogsItsFirstLinesAndHowManyMoreCame) {
    const std::size_t start = dir.Log().size();
    ASSERT_TRUE(Run("i = 0; while (i < 100) { Message(i); i = i + 1; }"));
    ASSERT_TRUE(Run("Message('next');"));
    std::string expected;
    for (int i = 0; i < CLogScope::kRunLines; ++i)
        expected += "Script message: " + std::to_string(i) + "\n";
    expected += "This script run wrote " + std::to_string(100 - CLogScope::kRunLines) +
                " more lines, left out of the log\nScript message: next\n";
    EXPECT_EQ(dir.Log().substr(start), expected);

    // Where a run stopped is written past its lines.
    const std::size_t failing = dir.Log().size();
    EXPECT_FALSE(Run("i = 0; while (i < 8) { Message(i); i = i + 1; } x = 1 / 0;"));
    expected.clear();
    for (int i = 0; i < 8; ++i)
        expected += "Script message: " + std::to_string(i) + "\n";
    EXPECT_EQ(dir.Log().substr(failing), expected + "test(1):  division by zero\n");
}

TEST_F(Builtins, TimersHintsAndMovies) {
    ASSERT_TRUE(Run("SetTimer(90, 'data/cutscenes/late.cs');"));
    EXPECT_EQ(Global("quest_time"), "2700");
    EXPECT_EQ(Global("quest_timer"), "2700");
    EXPECT_EQ(Global("quest_cutscene"), "data/cutscenes/late.cs");
    // Seconds beyond what a tick count holds keep a long countdown.
    ASSERT_TRUE(Run("SetTimer(100000000, 'x');"));
    EXPECT_EQ(Global("quest_timer"), "2147483647");
    ASSERT_TRUE(Run("SetTimer(-100000000, 'x');"));
    EXPECT_EQ(Global("quest_timer"), "-2147483648");
    ASSERT_TRUE(Run("ActivateHint(2);"));
    EXPECT_EQ(Global("hint_index"), "2");
    EXPECT_EQ(Global("hint_counter"), "1500");
    ASSERT_TRUE(Run("PlayMovie('data/movies/logo.divX');"));
    EXPECT_EQ(engine->GetPendingMovie(), "data/movies/logo.divX");
}

// A name of no kind that plays would end the game with a box when the movie
// starts: one that outside input gives is refused when the script asks, and
// the game goes on. The game's own data's is a designer's mistake, and its
// start ends the game with the invalid-format box.
TEST_F(Builtins, AMovieNameOfNoKindIsRefusedWhenOutsideInputsScriptAsks) {
    {
        const COriginScope outside(EOrigin::kOutside);
        for (const char* name : {"x", "data/movies/logo.AVI", "data/movies/logo.divx.ogg"}) {
            SCOPED_TRACE(name);
            engine->ClearPendingMovie();
            ASSERT_TRUE(Run(std::string("PlayMovie('") + name + "');"));
            EXPECT_EQ(engine->GetPendingMovie(), "");
            EXPECT_NE(dir.Log().find(std::string("Error playing video ") + name + ": Invalid Format"),
                      std::string::npos)
                << dir.Log();
        }
    }
    ASSERT_TRUE(Run("PlayMovie('data/movies/logo.AVI');"));
    EXPECT_EQ(engine->GetPendingMovie(), "data/movies/logo.AVI");
    StartRequestedMovie(*engine);
    EXPECT_NE(dir.Log().find("Error playing video\ndata/movies/logo.AVI\nInvalid Format\n"),
              std::string::npos)
        << dir.Log();
    EXPECT_TRUE(engine->IsQuitting());
}

TEST_F(Builtins, StartMusicNeedsARunningCutscene) {
    EXPECT_FALSE(Run("StartMusic('data/music/theme.ogg');"));
    Level()->AddEntity("cutscene", new CEntity(Level()));
    ASSERT_TRUE(Run("StartMusic('data/music/theme.ogg');"));
    EXPECT_STREQ(Level()->FindEntity("cutscene")->GetVariable("music")->GetString(), "data/music/theme.ogg");
}

TEST_F(Builtins, RandomNumbersStayInTheirRanges) {
    ASSERT_TRUE(Run("globals.a = RandomInt(1); globals.b = RandomInt(-3); globals.c = RandomFloat(2.0);"));
    EXPECT_EQ(Global("a"), "0");
    const int b = std::stoi(Global("b"));
    EXPECT_GE(b, 0);
    EXPECT_LE(b, 2);
    const float c = std::stof(Global("c"));
    EXPECT_GE(c, 0.0f);
    EXPECT_LE(c, 2.0f);
    // A built-in without a result reads as empty text in an expression.
    ASSERT_TRUE(Run("globals.d = FadeOut();"));
    EXPECT_EQ(Global("d"), "");
}

TEST_F(Builtins, FloatingMessagesNearARecentOneLiveLonger) {
    auto* const chest = new CEntity(Level());
    chest->SetPosition(100.0f, -100.0f, 0.0f);
    Level()->AddEntity("objchest", chest);
    ASSERT_TRUE(Run("ScreenMessageUp('objchest', '+5 gold', 4);"));
    EXPECT_EQ(LevelVariable("message_delay0"), "40");
    EXPECT_EQ(LevelVariable("message_text0"), "+5 gold");
    Level()->GetVariable("message_delay0")->SetInt(30);
    ASSERT_TRUE(Run("ScreenMessageUp('objchest', '+1 gem', 4);"));
    EXPECT_EQ(LevelVariable("message_delay1"), "50"); // 40 + (30 - 20)
    // A missing entity: nothing, and the call succeeds.
    EXPECT_TRUE(Run("ScreenMessageUp('nobody', 'x', 1);"));
    EXPECT_EQ(LevelVariable("message_delay2"), "");
}

TEST_F(Builtins, TheJournalKeepsItsEntriesInOrderAndAnnouncesEachChange) {
    SetGlobal("journal_addmsg", "New entry");
    SetGlobal("journal_removemsg", "Entry done");
    SetGlobal("journal_updatemsg", "Entry changed");
    SetGlobal("time_tic", "77");
    ASSERT_TRUE(Run("ActivateEntry(10); ActivateEntry(20); ActivateEntry(30); ActivateEntry(20);"));
    EXPECT_EQ(Global("journal_numactiveentries"), "3");
    EXPECT_EQ(Global("journal_msg"), "New entry");
    EXPECT_EQ(Global("journal_updatestart"), "77");
    EXPECT_EQ(Global("journal_updateflag"), "1");

    SetGlobal("journal_new0", "0");
    ASSERT_TRUE(Run("globals.gone = DeactivateEntry(20); globals.absent = DeactivateEntry(99);"));
    EXPECT_EQ(Global("journal_numactiveentries"), "2");
    EXPECT_EQ(Global("journal_active0"), "10");
    EXPECT_EQ(Global("journal_new0"), "0");
    EXPECT_EQ(Global("journal_active1"), "30");
    EXPECT_EQ(Global("gone"), "");
    EXPECT_EQ(Global("absent"), "0");
    EXPECT_EQ(Global("journal_msg"), "Entry done");

    ASSERT_TRUE(Run("RemapEntry(10, 11); RemapEntry(50, 51); globals.has = CheckEntry(51);"));
    EXPECT_EQ(Global("journal_active0"), "11");
    EXPECT_EQ(Global("journal_new0"), "1");
    EXPECT_EQ(Global("journal_active2"), "51"); // absent: appended
    EXPECT_EQ(Global("journal_numactiveentries"), "3");
    EXPECT_EQ(Global("has"), "1");
}

TEST_F(Builtins, AMapMarkerIsAnnouncedOnlyWhenItIsNew) {
    SetGlobal("msg_mapupdate", "Map updated");
    ASSERT_TRUE(Run("UpdateMap(1, 2);"));
    EXPECT_EQ(Global("map1_marker2_enabled"), "1");
    EXPECT_EQ(Global("journal_msg"), "Map updated");
    SetGlobal("journal_updateflag", "0");
    ASSERT_TRUE(Run("UpdateMap(1, 2);"));
    EXPECT_EQ(Global("journal_updateflag"), "0");
}
