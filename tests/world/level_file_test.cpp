// Level files and saved states are outside input: broken files, start
// scripts that would reach outside the data, counts beyond reason.
#include "tests/world/level_fixture.h"

#include "core/resources/renderer_cache.h"
#include "core/resources/sound_cache.h"
#include "tests/support/letter_cases.h"

#include <fstream>
#include <sstream>

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST_F(LevelTest, TruncatedLevelFileStillStarts) {
    const std::string whole = ReadAll(SourcePath("data/levels/test.ls"));
    // Cut inside the record of the npc: what came before stays.
    dir.Write("data/levels/cut.ls", whole.substr(0, whole.find("npc_guard1") + 40));
    bool complete = true;
    CLevel* const level = LoadLevel("data/levels/cut.ls", &complete);
    EXPECT_FALSE(complete);
    ASSERT_NE(level, nullptr);
    EXPECT_NE(level->FindEntity("entry1"), nullptr);
    level->SpawnPlayerAndPopulate();
    level->StartLevel();
    EXPECT_EQ(level->FindEntity("player")->GetPositionX(), 300.0f);
}

TEST_F(LevelTest, GarbageLevelFileGivesAnEmptyLevelThatStarts) {
    dir.Write("data/levels/junk.ls", "ver1.3 \nnot a level at all { } } {");
    bool complete = true;
    CLevel* const level = LoadLevel("data/levels/junk.ls", &complete);
    EXPECT_FALSE(complete);
    level->SpawnPlayerAndPopulate();
    level->StartLevel();
    EXPECT_EQ(level->FindEntity("player")->GetPositionX(), 512.0f);
}

TEST_F(LevelTest, StartScriptRunsAgainWhileItAsks) {
    dir.Write("data/scripts/twice.ai",
              "\"this.runs = this.runs + 1; if (this.runs < 2) this.restartscript = 1;\"");
    CLevel* const level = LoadLevel();
    level->GetVariable("startscript")->SetString("twice");
    level->SpawnPlayerAndPopulate();
    EXPECT_EQ(Var(*level, "runs"), "2");
    EXPECT_EQ(Var(*level, "restartscript"), "0");
}

TEST_F(LevelTest, StartScriptThatAlwaysAsksAgainIsStopped) {
    dir.Write("data/scripts/forever.ai", "\"this.runs = this.runs + 1; this.restartscript = 1;\"");
    CLevel* const level = LoadLevel();
    level->GetVariable("startscript")->SetString("forever");
    level->SpawnPlayerAndPopulate();
    EXPECT_EQ(level->GetVariable("runs")->GetInt(), CLevel::kMaxStartScriptRuns);
    EXPECT_NE(host->log.find("asked to run again"), std::string::npos);
}

TEST_F(LevelTest, StartScriptOutsideTheDataIsRefused) {
    dir.Write("outside.ai", "\"this.ran = 1;\"");
    for (const char* const name : {"../../outside", "..\\..\\outside"}) {
        CLevel* const level = LoadLevel();
        level->GetVariable("startscript")->SetString(name);
        level->SpawnPlayerAndPopulate();
        EXPECT_EQ(level->FindVariable("ran"), nullptr) << name;
    }
    SetGlobals({{"player_ai_directory", "/"}});
    CLevel* const level = LoadLevel();
    level->GetVariable("startscript")->SetString("tmp/outside");
    level->SpawnPlayerAndPopulate();
    EXPECT_NE(host->log.find("Refused start script: /tmp/outside.ai"), std::string::npos);
}

TEST_F(LevelTest, HugeAmbientCountHoldsABoundedNumberOfSounds) {
    CLevel* const level = LoadLevel();
    level->GetVariable("ambient_NumSounds")->SetInt(2000000000);
    level->GetVariable("ambient_sound0")->SetString("data/soundfx/test.wav");
    level->GetVariable("ambient_sound5000")->SetString("data/soundfx/far.wav");
    level->StartLevel();
    EXPECT_NE(g_soundCache->FindSound("data/soundfx/test.wav"), nullptr);
    EXPECT_EQ(g_soundCache->FindSound("data/soundfx/far.wav"), nullptr);
    EXPECT_TRUE(host->fatalErrors.empty());
}

TEST_F(LevelTest, HugeSpawnTimeDoesNotOverflowTheClock) {
    SetGlobals({{"spawntime", "2000000000"}});
    CLevel* const level = EnterLevel();
    EXPECT_EQ(Global("spawntime"), "0");
    EXPECT_GE(Globals().GetVariable("time_hour")->GetInt(), 1);
    EXPECT_LE(Globals().GetVariable("time_hour")->GetInt(), 24);
    (void)level;
}

// A level file that holds more entities than the table: every record is
// read into the table until it is full, which raises its fatal box once;
// the records past that are named in the log, and the level plays on as
// the game quits, everything the spawn and the first ticks would add
// refused without a fault.
// A level file of more entities than a level takes beside the game's own:
// the read stops at the first that finds no room and names it (the game
// then ends with the full table's box, the way it loads its own data), and
// what was read still leaves the player and what he carries their room.
TEST_F(LevelTest, ALevelFileFillingTheEntityTableStopsAtItsRoomAndThePlayerStillFits) {
    const std::string whole = ReadAll(SourcePath("data/levels/test.ls"));
    // The level's own entities, then bare ones sorting after them.
    std::string text = whole.substr(0, whole.rfind('}'));
    for (int i = 0; i < CProcess::kEntityCapacity; ++i)
        text += "\nzbare" + std::to_string(i) +
                "\n1 0 0 0 0\n0 0\n0 0 0 0\n1 1 0\n1 1 1 1 1 1 0 0 0\n0\n0 0 0 0 0 0 0 0\n0 0\n"
                "0 0 0 0 0 0 0 0 0\n1 1 1 1 1 1 0 0 0\n1 0\n{\n}\n";
    dir.Write("data/levels/full.ls", text + "}\n");
    bool complete = true;
    CLevel* const level = LoadLevel("data/levels/full.ls", &complete);
    EXPECT_FALSE(complete);
    const int room = level->GetEntities().GetOutsideRoom();
    EXPECT_LT(room, CProcess::kEntityCapacity);
    EXPECT_EQ(level->GetEntityCount(), room);
    EXPECT_NE(level->FindEntity("npc_guard1"), nullptr);
    EXPECT_TRUE(level->GetReadRefusal().GetName().starts_with("zbare")) << level->GetReadRefusal().Describe();
    EXPECT_TRUE(host->fatalErrors.empty());

    level->SpawnPlayerAndPopulate();
    level->StartLevel();
    EXPECT_NE(level->FindPlayer(), nullptr);
    for (int tick = 0; tick < 5; ++tick)
        engine->UpdateProcesses();
    EXPECT_TRUE(host->fatalErrors.empty());
}

// A level may spell one renderer in more ways than the table of renderers
// holds: the file is read and held once, and the level loads whole.
TEST_F(LevelTest, ALevelSpellingOneRendererInThousandsOfWaysHoldsItOnce) {
    constexpr int kSpellings = 2100;
    constexpr const char* kName = "data/models/test_crate.rs";
    const std::string whole = ReadAll(SourcePath("data/levels/test.ls"));
    std::string text = whole.substr(0, whole.rfind('}'));
    for (int i = 0; i < kSpellings; ++i)
        text += "\nstruc_spelled" + std::to_string(i) + "\n\"" +
                SpelledByBits(kName, static_cast<unsigned>(i)) +
                "\"\n1 0 0 0 0\n0 0\n0 0 0 0\n1 1 0\n1 1 1 1 1 1 0 0 0\n0\n0 0 0 0 0 0 0 0\n0 0\n"
                "0 0 0 0 0 0 0 0 0\n1 1 1 1 1 1 0 0 0\n1 0\n{\n}\n";
    dir.Write("data/levels/spelled.ls", text + "}\n");
    CLevel* const level = LoadLevel("data/levels/spelled.ls");
    EXPECT_TRUE(host->fatalErrors.empty());
    const CRenderer* const crate = g_rendererCache->FindRenderer(kName);
    ASSERT_NE(crate, nullptr);
    EXPECT_GE(crate->GetReferenceCount(), kSpellings);
    for (const int i : {1, 1000, kSpellings - 1})
        EXPECT_EQ(level->FindEntity("struc_spelled" + std::to_string(i))->GetRenderer(), crate) << i;
    EXPECT_LT(g_rendererCache->GetCount(), 100);
}
