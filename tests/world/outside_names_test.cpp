// A saved game from anyone names files of its own choosing: its globals, its
// level states and the scripts run on its levels. A file such a name leads
// to that is missing is never asked for on the disc (the prompt would end
// the game at Cancel and ask for ever at OK): a missing level refuses the
// slot or the change, a missing renderer, sound or movie is logged with who
// named it and left out. The game's own data keeps the prompt. Every box
// here is answered Cancel, so a prompt ends the game instead of asking
// again.
#include "core/variables/variable.h"
#include "runtime/media/audio_services.h"
#include "runtime/media/movie_player.h"
#include "runtime/media/sound_system.h"
#include "runtime/shell/shell_flags.h"
#include "tests/world/save_slot_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

namespace {

constexpr const char* kSlotScript = "data/outside_names.ai";

class OutsideNames : public SaveSlotTest {
protected:
    OutsideNames() : cancel_("cancel") {}

    // The running game saved into save1, whose forest state then holds
    // what the test gives: the level's variables, and its one character's
    // (with the renderer it is drawn by).
    void WriteSlot(const VariableValues& forest, const VariableValues& npc = {},
                   const std::string& renderer = "") {
        StartPlaying();
        ASSERT_TRUE(game->SaveGame("save1", "test"));
        WriteLevel("save/save1/forest.ls", forest, {{"npc1", npc}});
        if (!renderer.empty())
            NameRenderer("save/save1/forest.ls", renderer);
    }
    // npc1 of the state drawn by the renderer.
    void NameRenderer(const std::string& state, const std::string& renderer) {
        // The record's first line names the renderer; an empty one is "".
        std::string text = dir.Read(state);
        const std::size_t at = text.find("npc1");
        ASSERT_NE(at, std::string::npos);
        text.insert(at + 5, "\"" + renderer + "\"\n");
        dir.Write(state, text);
    }
    void SetSlotGlobals(const VariableValues& values) {
        CVariableTable globals(CGame::kGlobalsCapacity);
        if (UniqueFile in = OpenFile("save/save1/globals.gs", "r"))
            globals.ReadVariableBlock(in.get());
        for (const auto& [name, value] : values)
            globals.GetVariable(name)->SetString(value);
        UniqueFile out = OpenFile("save/save1/globals.gs", "w");
        ASSERT_TRUE(out);
        globals.WriteVariableBlock(out.get());
    }
    // npc1 runs the script on every tick; `once` runs only on the first.
    VariableValues Scripted(const std::string& once) {
        dir.Write(kSlotScript, "\"if (globals.outside_ran != 1) { globals.outside_ran = 1; " + once + " }\"");
        return {{"behavior", "scripted"}, {"running_script", kSlotScript}};
    }
    bool Load() {
        const bool loaded = game->LoadGame("save1");
        engine->EndLoadingScreen();
        return loaded;
    }
    void Tick(int count) {
        for (int i = 0; i < count && !engine->IsQuitting(); ++i)
            engine->UpdateProcesses();
    }
    bool Logged(const std::string& text) { return dir.Log().find(text) != std::string::npos; }
    // The prompt, or the box, as the automated run logs them.
    bool Asked() { return Logged("Please insert game disc") || Logged("Korva: Error"); }

private:
    const CBoxAnswer cancel_;
};

// The files a slot names that are missing: the renderer its level's state
// draws a character with (which the load page already meets as it looks at
// the slot), one a script run on its level gives a character, and an
// ambient sound of its level. Each is left out with one line naming who
// named it, and the slot's level plays on without it.
struct SLeftOut {
    const char* label;
    VariableValues forest;
    // npc1's renderer, or what his script does on its first run.
    const char* renderer;
    const char* once;
    bool sound;
    int ticks;
    const char* logged;
    bool onTheLoadPage;
};
void PrintTo(const SLeftOut& missing, std::ostream* out) { *out << missing.label; }

class OutsideLeftOut : public OutsideNames, public ::testing::WithParamInterface<SLeftOut> {};

TEST_P(OutsideLeftOut, AMissingFileASlotNamesIsLeftOutWithOneLine) {
    const SLeftOut& missing = GetParam();
    // The sound system, started for a sound's case and shut down however
    // the case ends.
    struct SAudio {
        bool on = false;
        ~SAudio() {
            if (on)
                ShutdownAudio();
        }
    } audio;
    if (missing.sound) {
        setenv("ALSOFT_DRIVERS", "null", 1);
        ASSERT_TRUE(StartAudio(*engine));
        audio.on = true;
        if (!IsAudioPresent())
            GTEST_SKIP() << "no sound device, not even OpenAL's null output";
    }
    VariableValues forest = missing.forest;
    forest["marker"] = "saved forest";
    WriteSlot(forest, *missing.once ? Scripted(missing.once) : VariableValues{{"hp", "4"}}, missing.renderer);
    std::string reason;
    EXPECT_TRUE(game->CheckSaveSlot("save1", reason)) << reason;
    EXPECT_EQ(Logged(missing.logged), missing.onTheLoadPage) << dir.Log();
    ASSERT_TRUE(Load());
    Tick(missing.ticks);
    EXPECT_TRUE(Logged(missing.logged)) << dir.Log();
    EXPECT_EQ(LevelVariable("marker"), "saved forest");
    EXPECT_NE(Level()->FindEntity("npc1"), nullptr);
    EXPECT_FALSE(Asked()) << dir.Log();
    EXPECT_FALSE(engine->IsQuitting());
}

INSTANTIATE_TEST_SUITE_P(
    Files, OutsideLeftOut,
    ::testing::Values(
        SLeftOut{"RendererOfItsState",
                 {},
                 "data/models/nowhere.rs",
                 "",
                 false,
                 0,
                 "Missing file: data/models/nowhere.rs, named by saved game save1, entity npc1: left out\n",
                 true},
        SLeftOut{"RendererItsScriptGives",
                 {},
                 "",
                 "SetRenderer('npc1', 'data/models/nowhere.rs');",
                 false,
                 3,
                 "Missing file: data/models/nowhere.rs, named by level forest of a saved game, script "
                 "data/outside_names.ai, line 1: left out\n",
                 false},
        SLeftOut{"AmbientSoundOfItsLevel",
                 {{"ambient_NumSounds", "1"},
                  {"ambient_sound0", "data/soundfx/nowhere.wav"},
                  {"ambient_lagmin0", "1"},
                  {"ambient_lagmax0", "1"},
                  {"ambient_volmin0", "1"},
                  {"ambient_volmax0", "1"}},
                 "",
                 "",
                 true,
                 5,
                 "Missing file: data/soundfx/nowhere.wav, named by level forest of a saved game",
                 false}),
    [](const ::testing::TestParamInfo<SLeftOut>& info) { return std::string(info.param.label); });

// The load page looks at another slot while a saved game runs: the line
// names the slot looked at alone.
TEST_F(OutsideNames, ASlotCheckedWhileAnotherSavedGameRunsIsNamedAlone) {
    WriteSlot({{"marker", "saved forest"}});
    ASSERT_TRUE(Load());
    ASSERT_TRUE(game->SaveGame("save2", "test"));
    WriteLevel("save/save2/forest.ls", {{"marker", "save2's forest"}}, {{"npc1", {}}});
    NameRenderer("save/save2/forest.ls", "data/models/nowhere.rs");
    std::string reason;
    EXPECT_TRUE(game->CheckSaveSlot("save2", reason)) << reason;
    EXPECT_TRUE(
        Logged("Missing file: data/models/nowhere.rs, named by saved game save2, entity npc1: left out\n"))
        << dir.Log();
    EXPECT_FALSE(Asked()) << dir.Log();
}

TEST_F(OutsideNames, ASlotWhoseLevelIsMissingIsRefusedUntouched) {
    WriteSlot({{"marker", "saved forest"}});
    SetSlotGlobals({{"currentlevel", "Nowhere"}});
    std::string reason;
    EXPECT_FALSE(game->CheckSaveSlot("save1", reason));
    EXPECT_NE(reason.find("data/levels/nowhere.ls, is missing"), std::string::npos) << reason;
    const CLevel* const playing = Level();
    EXPECT_FALSE(game->LoadGame("save1"));
    EXPECT_EQ(Level(), playing);
    EXPECT_EQ(LevelVariable("marker"), "forest");
    EXPECT_FALSE(Asked()) << dir.Log();
    EXPECT_FALSE(engine->IsQuitting());
}

TEST_F(OutsideNames, ALevelChangeASlotsScriptAsksForAMissingLevelIsRefused) {
    WriteSlot({{"marker", "saved forest"}}, Scripted("globals.nextlevel = 'nowhere';"));
    ASSERT_TRUE(Load());
    Tick(40);
    EXPECT_EQ(LevelVariable("marker"), "saved forest");
    EXPECT_EQ(Global("currentlevel"), "forest");
    EXPECT_TRUE(Logged("Error: level nowhere could not be read: data/levels/nowhere.ls is missing"))
        << dir.Log();
    // The line names the script that wrote the name.
    EXPECT_TRUE(
        Logged("data/levels/nowhere.ls is missing (nextlevel written by script data/outside_names.ai)\n"))
        << dir.Log();
    EXPECT_FALSE(Asked()) << dir.Log();
    EXPECT_FALSE(engine->IsQuitting());
}

// A way out of the slot's level (a "changelevel" trigger) to a level that
// does not exist: the change is refused, and the log names the trigger, by
// its cell and number, beside the level.
TEST_F(OutsideNames, AWayOutToAMissingLevelIsRefusedAndTheLogNamesItsTrigger) {
    WriteSlot({{"marker", "saved forest"},
               {"NumTrigger_0_0", "1"},
               {"trigger_0_0_0_enabled", "1"},
               {"trigger_0_0_0_x1", "0"},
               {"trigger_0_0_0_y1", "0"},
               {"trigger_0_0_0_x2", "500"},
               {"trigger_0_0_0_y2", "-500"},
               {"trigger_0_0_0_type", "changelevel"},
               {"trigger_0_0_0_description", "nowhere"}},
              {}, "data/models/test_crate.rs");
    ASSERT_TRUE(Load());
    // Someone with walls walks into it, as the player's tick tests him.
    CEntity& walker = *Level()->FindEntity("npc1");
    walker.SetPosition(100.0f, -100.0f, 0.0f);
    walker.Update(false);
    Level()->CheckTriggers(walker);
    EXPECT_EQ(Global("nextlevel"), "nowhere");
    Tick(40);
    EXPECT_EQ(Global("currentlevel"), "forest");
    EXPECT_EQ(LevelVariable("marker"), "saved forest");
    EXPECT_TRUE(
        Logged("Missing file: data/levels/nowhere.ls, named by level forest of a saved game, way out "
               "trigger_0_0_0 (cell row 0, column 0, trigger 0), nextlevel nowhere, level nowhere: left "
               "out\n"))
        << dir.Log();
    EXPECT_FALSE(Asked()) << dir.Log();
    EXPECT_FALSE(engine->IsQuitting());
}

// Level names are lower-cased as they load: a script's 'LVB' is the slot's
// own lvb, whose state it brings.
TEST_F(OutsideNames, ALevelNameInCapitalsFindsTheSlotsStateOfIt) {
    WriteSlot({{"marker", "saved forest"}}, Scripted("globals.nextlevel = 'LVB';"));
    WriteLevel("save/save1/lvb.ls", {{"marker", "the slot's lvb"}});
    SetSlotGlobals({{"ls2", "lvb"}});
    ASSERT_TRUE(Load());
    Tick(40);
    EXPECT_EQ(Global("currentlevel"), "lvb");
    EXPECT_EQ(LevelVariable("marker"), "the slot's lvb");
    EXPECT_FALSE(Asked()) << dir.Log();
    EXPECT_FALSE(engine->IsQuitting());
}

// The movies a slot's script may ask for that cannot start: a name of no
// kind that plays, a file that does not decode (here no decoder is
// installed: none decodes), and files that are missing. Each ends as if it
// had played, with one line in the log.
struct SMovieCase {
    const char* label;
    const char* name;
    const char* logged;
};

class OutsideMovies : public OutsideNames, public ::testing::WithParamInterface<SMovieCase> {};

TEST_P(OutsideMovies, AMovieASlotsScriptAsksForThatCannotStartEndsAsIfPlayed) {
    WriteSlot({{"marker", "saved forest"}}, Scripted(std::string("PlayMovie('") + GetParam().name + "');"));
    dir.Write("save/save1/x.avi", std::string(3000, '\x5a'));
    ASSERT_TRUE(Load());
    Tick(3);
    StartRequestedMovie(*engine);
    EXPECT_FALSE(g_moviePlaying);
    EXPECT_TRUE(Logged(GetParam().logged)) << dir.Log();
    EXPECT_FALSE(Asked()) << dir.Log();
    EXPECT_FALSE(engine->IsQuitting());
}

INSTANTIATE_TEST_SUITE_P(
    Movies, OutsideMovies,
    ::testing::Values(
        SMovieCase{"NoKind", "x",
                   "Error playing video x: Invalid Format, named by level forest of a saved game, script "
                   "data/outside_names.ai, line 1: left out\n"},
        SMovieCase{"NotAMovie", "save/save1/x.avi", "Error playing video save/save1/x.avi: "},
        SMovieCase{"MissingDivx", "data/movies/nowhere.divX",
                   "Missing file: data/movies/nowhere.divX, named by level forest of "
                   "a saved game, script data/outside_names.ai, line 1: left out\n"},
        SMovieCase{"MissingAvi", "data/movies/nowhere.avi",
                   "Missing file: data/movies/nowhere.avi, named by level forest of a "
                   "saved game, script data/outside_names.ai, line 1: left out\n"}),
    [](const ::testing::TestParamInfo<SMovieCase>& info) { return std::string(info.param.label); });

// The end of a saved game's game, in its level's tick, reads the game's own
// starting globals again: missing, they are asked for on the disc, as at
// the start, and the game does not go on without them.
TEST_F(OutsideNames, TheStartingGlobalsReadAtTheEndOfASavedGameStillAskForTheDisc) {
    WriteSlot({{"marker", "saved forest"}});
    SetSlotGlobals({{"endgame", "1"}});
    ASSERT_TRUE(Load());
    std::filesystem::remove("data/globals.gs");
    Tick(40);
    EXPECT_TRUE(Logged("Missing file: data/globals.gs, named by the game's starting globals\n")) << dir.Log();
    EXPECT_TRUE(Logged("Please insert game disc")) << dir.Log();
    EXPECT_TRUE(engine->IsQuitting());
}

// The game's own level, whose way out names a level the installation
// lacks: the disc is asked for, and the log names the trigger beside the
// level.
TEST_F(OutsideNames, TheGamesOwnWayOutToAMissingLevelAsksForTheDiscNamingItsTrigger) {
    WriteGlobals({{"currentlevel", "forest"}});
    WriteLevel("data/levels/forest.ls",
               {{"marker", "forest"},
                {"NumTrigger_0_1", "2"},
                {"trigger_0_1_1_enabled", "1"},
                {"trigger_0_1_1_x1", "512"},
                {"trigger_0_1_1_y1", "0"},
                {"trigger_0_1_1_x2", "1000"},
                {"trigger_0_1_1_y2", "-500"},
                {"trigger_0_1_1_type", "changelevel"},
                {"trigger_0_1_1_description", "nowhere"}},
               {{"npc1", {}}});
    std::string level = dir.Read("data/levels/forest.ls");
    level.insert(level.find("npc1") + 5, "\"data/models/test_crate.rs\"\n");
    dir.Write("data/levels/forest.ls", level);
    game = std::make_unique<CGame>();
    game->LoadLevel();
    CEntity& walker = *Level()->FindEntity("npc1");
    walker.SetPosition(600.0f, -100.0f, 0.0f);
    walker.Update(false);
    Level()->CheckTriggers(walker);
    EXPECT_EQ(Global("nextlevel"), "nowhere");
    Tick(40);
    EXPECT_TRUE(Logged("Missing file: data/levels/nowhere.ls, named by level forest, way out trigger_0_1_1 "
                       "(cell row 0, column 1, trigger 1), nextlevel nowhere, level nowhere\n"))
        << dir.Log();
    EXPECT_TRUE(Logged("Please insert game disc")) << dir.Log();
    EXPECT_TRUE(engine->IsQuitting());
}

// The game's own level, on which a script asks for a level the
// installation lacks: the disc is asked for, and the log names the script
// beside the level.
TEST_F(OutsideNames, TheGamesOwnScriptsChangeToAMissingLevelAsksForTheDiscNamingTheScript) {
    WriteGlobals({{"currentlevel", "forest"}});
    WriteLevel("data/levels/forest.ls", {{"marker", "forest"}});
    dir.Write("data/leave.ai",
              "\"// Out of the forest.\nglobals.spawnx = 1;\nglobals.nextlevel = 'elsewhere';\"");
    game = std::make_unique<CGame>();
    game->LoadLevel();
    ASSERT_TRUE(Level()->RunScriptFile("data/leave.ai"));
    EXPECT_EQ(Global("nextlevel"), "elsewhere");
    Tick(40);
    EXPECT_TRUE(Logged("Missing file: data/levels/elsewhere.ls, named by level forest, script "
                       "data/leave.ai, nextlevel elsewhere, level elsewhere\n"))
        << dir.Log();
    EXPECT_TRUE(Logged("Please insert game disc")) << dir.Log();
    EXPECT_TRUE(engine->IsQuitting());
}

// The game's own data: a level file that names a renderer it lacks is the
// installation's fault, and the disc is asked for.
TEST_F(OutsideNames, TheGamesOwnLevelStillAsksForTheDisc) {
    WriteGlobals({{"currentlevel", "forest"}});
    WriteLevel("data/levels/forest.ls", {{"marker", "forest"}}, {{"npc1", {}}});
    std::string level = dir.Read("data/levels/forest.ls");
    level.insert(level.find("npc1") + 5, "\"data/models/nowhere.rs\"\n");
    dir.Write("data/levels/forest.ls", level);
    game = std::make_unique<CGame>();
    game->LoadLevel();
    EXPECT_TRUE(Logged("Missing file: data/models/nowhere.rs, named by level forest, entity npc1\n"))
        << dir.Log();
    EXPECT_TRUE(Logged("Please insert game disc")) << dir.Log();
    EXPECT_TRUE(engine->IsQuitting());
}

} // namespace
