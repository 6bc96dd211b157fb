// Where what the game reads came from decides what it is given: the game's
// own data (and what this run wrote of a game of its own) keeps the disc's
// prompt, the full table's box and the movies' box; a saved game from
// anyone is left out and refused without them. Every box here is answered
// Cancel, so a prompt ends the game instead of asking again.
#include "core/entities/entity.h"
#include "core/files/origin.h"
#include "core/resources/renderer_cache.h"
#include "core/resources/resource_caches.h"
#include "runtime/media/movie_player.h"
#include "runtime/shell/shell_flags.h"
#include "tests/world/save_slot_fixture.h"
#include "tests/world/state_records.h"

#include <filesystem>
#include <string>

namespace {

// A character of so many variables of a designer's own that his listed
// names find no room in his table of 256.
VariableValues CrowdedCharacter() {
    VariableValues crowded = {{"behavior", "idle"}};
    for (int i = 0; crowded.size() < 250; ++i)
        crowded["designer_" + std::to_string(i)] = "1";
    return crowded;
}

class GameOrigin : public SaveSlotTest {
protected:
    GameOrigin() : cancel_("cancel") {}

    bool Logged(const std::string& text) { return dir.Log().find(text) != std::string::npos; }
    bool Prompted() { return Logged("Please insert game disc"); }
    void Tick(int count) {
        engine->EndLoadingScreen();
        for (int i = 0; i < count && !engine->IsQuitting(); ++i)
            engine->UpdateProcesses();
    }
    void ChangeLevel(const std::string& next) {
        SetGlobal("nextlevel", next);
        game->ChangeLevel();
        engine->EndLoadingScreen();
    }
    // A renderer file of the repository's own, as data/exp/crate.rs.
    void WriteCrate() {
        std::string text;
        ASSERT_TRUE(ReadTextFile(SourcePath("data/items/examine/apple.rs"), text));
        dir.Write("data/exp/crate.rs", text);
    }
    // The level file's npc1 drawn by the renderer.
    void NameRenderer(const std::string& level, const std::string& renderer) {
        std::string text = dir.Read(level);
        const std::size_t at = text.find("npc1");
        ASSERT_NE(at, std::string::npos);
        text.insert(at + 5, "\"" + renderer + "\"\n");
        dir.Write(level, text);
    }

    // A renderer cache of 64 that gives outside input four: the game's own
    // levels below may hold more than a saved game's.
    void UseSmallRendererCache() {
        StopEngine();
        g_rendererCache = std::make_unique<CRendererCache>(kSmallCache, kSmallCache - 4);
        StartEngine();
    }
    // A new game in forest, whose six entities each show a renderer of the
    // game's own (one more than a saved game's room), beside town.
    void StartInRenderedForest() {
        const auto renderer = [](int i) { return "data/exp/r" + std::to_string(i) + ".rs"; };
        for (int i = 0; i < 6; ++i)
            dir.Write(renderer(i), "0 0\n0 0\n3\n0\n0\n0 0 1 1\n0\n");
        WriteGlobals({{"currentlevel", "forest"}});
        WriteLevel("data/levels/forest.ls", {{"marker", "forest"}});
        std::string forest = dir.Read("data/levels/forest.ls");
        forest.insert(forest.rfind('}'), StateRecords("zshown", 6, renderer));
        dir.Write("data/levels/forest.ls", forest);
        WriteLevel("data/levels/town.ls", {{"marker", "town"}});
        game = std::make_unique<CGame>();
        ASSERT_NE(game->LoadLevel(), nullptr);
        Level()->StartLevel();
    }
    // The level's entities that show a renderer read from its file.
    int ShownRenderers() {
        int shown = 0;
        for (int i = 0; Level() && i < Level()->GetEntityCount(); ++i) {
            const CRenderer* const renderer = Level()->GetEntityAt(i)->GetRenderer();
            shown += renderer && renderer->HasName() ? 1 : 0;
        }
        return shown;
    }

    // data/exp/journal.gs, one entry past the journal's capacity.
    void WriteOverfullJournal() {
        std::string journal = "{\n";
        for (int i = 0; i <= CGame::kJournalCapacity; ++i)
            journal += " entry" + std::to_string(i) + " \"x\"\n";
        dir.Write("data/exp/journal.gs", journal + "}\n");
    }

    static constexpr int kSmallCache = 64;

private:
    const CBoxAnswer cancel_;
};

// A new game leaves its own forest for the town and comes back: the forest's
// state is what this run wrote, the game's own, and a renderer that its
// file names and that went missing meanwhile is asked for on the disc.
TEST_F(GameOrigin, ALevelOfANewGameEnteredAgainAsksForTheDisc) {
    WriteCrate();
    WriteGlobals({{"currentlevel", "forest"}});
    WriteLevel("data/levels/forest.ls", {{"marker", "forest"}}, {{"npc1", {}}});
    NameRenderer("data/levels/forest.ls", "data/exp/crate.rs");
    WriteLevel("data/levels/town.ls", {{"marker", "town"}});
    game = std::make_unique<CGame>();
    ASSERT_NE(game->LoadLevel(), nullptr);
    Level()->StartLevel();
    ChangeLevel("town");
    ASSERT_EQ(Global("currentlevel"), "town");
    std::filesystem::remove("data/exp/crate.rs");
    PurgeResourceCaches();

    ChangeLevel("forest");
    EXPECT_TRUE(
        Logged("Missing file: data/exp/crate.rs, named by nextlevel forest, level forest, level state "
               "save/current/forest.ls, entity npc1\n"))
        << dir.Log();
    EXPECT_TRUE(Prompted()) << dir.Log();
    EXPECT_FALSE(Logged("left out")) << dir.Log();
    EXPECT_FALSE(Logged("of a saved game")) << dir.Log();
    EXPECT_TRUE(engine->IsQuitting());
}

// The same level of a loaded game: the saved game's, and left out.
TEST_F(GameOrigin, ALevelOfALoadedGameEnteredAgainLeavesItOut) {
    WriteCrate();
    StartPlaying();
    Level()->FindEntity("npc1")->SetRenderer("data/exp/crate.rs");
    ASSERT_TRUE(game->SaveGame("save1", "test"));
    ASSERT_TRUE(game->LoadGame("save1"));
    ChangeLevel("town/inn");
    ASSERT_EQ(Global("currentlevel"), "town/inn");
    std::filesystem::remove("data/exp/crate.rs");
    PurgeResourceCaches();

    ChangeLevel("forest");
    EXPECT_EQ(Global("currentlevel"), "forest");
    EXPECT_TRUE(Logged("Missing file: data/exp/crate.rs, named by saved game save1, nextlevel forest, level "
                       "forest, level state save/current/forest.ls, entity npc1: left out\n"))
        << dir.Log();
    EXPECT_FALSE(Prompted()) << dir.Log();
    EXPECT_FALSE(engine->IsQuitting());
}

// A restart that keeps a new game (the video screen's OK) resumes what this
// run wrote: still the game's own.
TEST_F(GameOrigin, ANewGameKeptOverARestartIsStillTheGamesOwn) {
    StartPlaying();
    RestartKeepingGame();
    EXPECT_EQ(game->GetOrigin(), EOrigin::kWrittenThisRun);
    ASSERT_NE(Level(), nullptr);
    EXPECT_EQ(Level()->GetOrigin(), EOrigin::kWrittenThisRun);
}

// A running game's folder that this run did not write (one found at the
// program's start) is a saved game like any, and so is a loaded game kept
// over a restart.
TEST_F(GameOrigin, ARunningGamesFolderThisRunDidNotWriteIsOutsideInput) {
    StartPlaying();
    ASSERT_TRUE(game->SaveGame("save1", "test"));
    ASSERT_TRUE(game->LoadGame("save1"));
    RestartKeepingGame();
    EXPECT_EQ(game->GetOrigin(), EOrigin::kOutside);

    // As if the program had ended with the game kept and started again.
    namespace fs = std::filesystem;
    fs::copy("save/current", "kept", fs::copy_options::recursive);
    EndPass();
    fs::copy("kept", "save/current", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    StartEngine();
    engine->GetVariable("noerase_currentgame")->SetBool(true);
    game = std::make_unique<CGame>();
    ASSERT_EQ(Global("currentlevel"), "forest");
    EXPECT_EQ(game->GetOrigin(), EOrigin::kOutside);
}

// A data/ script of a new game that asks for a movie of no kind is a
// designer's mistake: the movie's start ends the game with the
// invalid-format box. (A saved game's is refused when its script asks:
// OutsideMovies.)
TEST_F(GameOrigin, AMovieOfNoKindThatTheGamesOwnScriptAsksForEndsWithTheBox) {
    dir.Write("data/exp/movie.ai", "\"if (globals.asked != 1) { globals.asked = 1; PlayMovie('x'); }\"");
    WriteGlobals({{"currentlevel", "forest"}});
    WriteLevel("data/levels/forest.ls", {{"marker", "forest"}},
               {{"npc1", {{"behavior", "scripted"}, {"running_script", "data/exp/movie.ai"}}}});
    game = std::make_unique<CGame>();
    ASSERT_NE(game->LoadLevel(), nullptr);
    Level()->StartLevel();
    Tick(3);
    EXPECT_EQ(engine->GetPendingMovie(), "x");
    EXPECT_FALSE(Logged("Error playing video x: Invalid Format")) << dir.Log();
    StartRequestedMovie(*engine);
    EXPECT_TRUE(Logged("Error playing video\nx\nInvalid Format\n")) << dir.Log();
    EXPECT_TRUE(engine->IsQuitting());
}

// A character of the game's own level file holds so many variables of its
// own that his listed names find no room at his start: the designer's
// mistake, with the full table's box. The same character in a saved game's
// state goes on without them, as outside input does.
TEST_F(GameOrigin, ACharacterOfTheGamesOwnDataFilledPastItsRoomEndsWithTheBox) {
    const VariableValues crowded = CrowdedCharacter();
    WriteGlobals({{"currentlevel", "forest"}});
    WriteLevel("data/levels/forest.ls", {{"marker", "forest"}}, {{"npc1", crowded}});
    game = std::make_unique<CGame>();
    ASSERT_NE(game->LoadLevel(), nullptr);
    Level()->StartLevel();
    Tick(3);
    EXPECT_TRUE(Logged("Maximum CList size exceeded while allocating: ")) << dir.Log();
    EXPECT_FALSE(Logged("Not kept: ")) << dir.Log();
    EXPECT_TRUE(engine->IsQuitting());
}

TEST_F(GameOrigin, ACharacterOfASavedGameFilledPastItsRoomGoesOnWithoutHisNames) {
    const VariableValues crowded = CrowdedCharacter();
    StartPlaying();
    ASSERT_TRUE(game->SaveGame("save1", "test"));
    WriteLevel("data/levels/forest.ls", {{"marker", "forest"}}, {{"npc1", crowded}});
    WriteLevel("save/save1/forest.ls", {{"marker", "saved forest"}}, {{"npc1", crowded}});
    ASSERT_TRUE(game->LoadGame("save1"));
    ASSERT_EQ(LevelVariable("marker"), "saved forest");
    Tick(3);
    EXPECT_TRUE(Logged(", in entity npc1, level forest of a saved game")) << dir.Log();
    EXPECT_FALSE(Logged("Maximum CList size exceeded")) << dir.Log();
    EXPECT_FALSE(engine->IsQuitting());
}

// A new game's level holds more renderers than a saved game's may: its
// state, read back as the player comes into it again and as a restart that
// kept the game resumes it, is what this run wrote of the game's own, and
// takes the cache's room as the level's file did.
TEST_F(GameOrigin, ANewGamesLevelOfMoreRenderersThanASavedGameMayHoldIsEnteredAgainAndResumed) {
    UseSmallRendererCache();
    StartInRenderedForest();
    ASSERT_EQ(ShownRenderers(), 6);
    ChangeLevel("town");
    PurgeResourceCaches(); // as entering a level seen at an angle does
    ChangeLevel("forest");
    EXPECT_EQ(Global("currentlevel"), "forest");
    EXPECT_EQ(ShownRenderers(), 6);

    // A restart that keeps the game, the caches purged at the end of the
    // pass as the shell purges them.
    engine->Restart();
    EndPass();
    PurgeResourceCaches();
    StartEngine();
    game = std::make_unique<CGame>();
    EXPECT_EQ(Global("currentlevel"), "forest");
    EXPECT_EQ(ShownRenderers(), 6);
    EXPECT_FALSE(Logged("could not be")) << dir.Log();
    EXPECT_FALSE(engine->IsQuitting());
}

// The same level entered again where the game's own records leave it too
// little room: the full table's line and box, as its first entry would
// have met, not a refusal that leaves the player where he stands.
TEST_F(GameOrigin, ANewGamesLevelEnteredAgainIntoAFullCacheEndsWithTheBox) {
    UseSmallRendererCache();
    StartInRenderedForest();
    ChangeLevel("town");
    PurgeResourceCaches();
    const int held = kSmallCache - g_rendererCache->GetCount() - 5;
    for (int i = 0; i < held; ++i) {
        const std::string name = "data/exp/held" + std::to_string(i) + ".rs";
        dir.Write(name, "0 0\n0 0\n3\n0\n0\n0 0 1 1\n0\n");
        ASSERT_TRUE(g_rendererCache->GetRenderer(name)->HasName());
    }
    ASSERT_FALSE(engine->IsQuitting());
    ChangeLevel("forest");
    EXPECT_TRUE(Logged("Maximum CList size exceeded while allocating: data/exp/r")) << dir.Log();
    EXPECT_FALSE(Logged("Not kept: ")) << dir.Log();
    EXPECT_FALSE(Logged("could not be read")) << dir.Log();
    EXPECT_TRUE(engine->IsQuitting());
}

// A character of the game's own level file leaves his listed names one
// place too few: his start fills his table, and the next name the game's
// code makes for him (the idle behaviour's lag) finds no room. In a level
// of a new game entered again that is the game's fault as at its first
// entry: the box, not "Not kept".
TEST_F(GameOrigin, ACharacterOfTheGamesOwnDataFilledPastItsRoomEndsWithTheBoxInHisLevelEnteredAgain) {
    VariableValues crowded = CrowdedCharacter();
    crowded["designer_last"] = "1";
    WriteGlobals({{"currentlevel", "forest"}});
    WriteLevel("data/levels/forest.ls", {{"marker", "forest"}}, {{"npc1", crowded}});
    WriteLevel("data/levels/town.ls", {{"marker", "town"}});
    game = std::make_unique<CGame>();
    ASSERT_NE(game->LoadLevel(), nullptr);
    Level()->StartLevel();
    ASSERT_EQ(Level()->FindEntity("npc1")->GetVariableCount(), CEntity::kVariableCapacity);
    ChangeLevel("town");
    ChangeLevel("forest");
    ASSERT_EQ(LevelVariable("marker"), "forest");
    ASSERT_FALSE(engine->IsQuitting()) << dir.Log();
    Level()->FindEntity("npc1")->GetVariable("idle_lag_time");
    EXPECT_TRUE(Logged("Maximum CList size exceeded while allocating: idle_lag_time")) << dir.Log();
    EXPECT_FALSE(Logged("Not kept: ")) << dir.Log();
    EXPECT_TRUE(engine->IsQuitting());
}

// The journal's path is a global, and the journal is the game's own only as
// the starting globals name it: then a file past its 4,096 names is the
// game's fault (the box), whatever game runs; named otherwise (by a saved
// game's globals, by a script of a new game) it is read as far as the table
// goes.
TEST_F(GameOrigin, AJournalIsTheGamesOwnOnlyAsTheStartingGlobalsNameIt) {
    WriteOverfullJournal();
    dir.Write("data/exp/short.gs", "{\n entry1 \"x\"\n}\n");
    struct SJournalCase {
        const char* what;
        const char* starting; // the journal the starting globals name
        bool loaded;          // the journal is read by a load of a saved game
        bool box;
    };
    const SJournalCase cases[] = {
        {"the starting globals' own, in a new game", "data/exp/journal.gs", false, true},
        {"another, named by a script of a new game", "data/exp/short.gs", false, false},
        {"the starting globals' own, in a loaded game", "data/exp/journal.gs", true, true},
        {"another, named by a saved game's globals", "data/exp/short.gs", true, false},
    };
    for (const SJournalCase& journal : cases) {
        SCOPED_TRACE(journal.what);
        EndPass();
        StartEngine();
        const std::size_t logged = dir.Log().size();
        WriteGlobals(
            {{"currentlevel", "forest"}, {"player_gender", "male"}, {"journal_male", journal.starting}});
        WriteLevel("data/levels/forest.ls", {{"marker", "forest"}});
        game = std::make_unique<CGame>();
        SetGlobal("journal_male", "data/exp/journal.gs");
        if (journal.loaded) {
            ASSERT_NE(game->LoadLevel(), nullptr);
            ASSERT_TRUE(game->SaveGame("save1", "test"));
            ASSERT_TRUE(game->LoadGame("save1"));
        } else {
            game->LoadJournal();
        }
        const std::string log = dir.Log().substr(logged);
        EXPECT_EQ(log.find("Maximum CList size exceeded while allocating: entry") != std::string::npos,
                  journal.box)
            << log;
        EXPECT_EQ(log.find("Journal data/exp/journal.gs read only in part: ") != std::string::npos,
                  !journal.box)
            << log;
        EXPECT_EQ(engine->IsQuitting(), journal.box);
    }
}

} // namespace
