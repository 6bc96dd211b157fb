// Cutscenes: starting one from its file, the camera on its anchor or focus,
// its end, the names it refuses; and calming a fight.
#include "tests/world/level_fixture.h"

#include "world/level/level_globals.h"

#include <string>

namespace {

// A sprite that leads in from animation 0 for one tick, shows for three
// frames of two ticks, then comes back to animation 0, which ends a
// cutscene. Without its lead-in, animation 0 would end it on its first tick.
constexpr const char* kCutscene = R"(1 1
"data/textures/test.png" 64 64 64 64 1 64 64
0 0
3
1
1
0 -32 32 0 0 64 64
2
1 1 "lead-in"
1 -1 0
3 0 "show"
2 0 0
2 0 0
2 0 0
-32 -32 32 32
0
)";

class CutscenesTest : public LevelTest {
protected:
    CutscenesTest() {
        dir.Write("data/cutscenes/intro.cs", kCutscene);
        SetGlobals({{"player_cs_directory", "data/cutscenes/"}});
        level = EnterLevel();
    }
    void Tick(int count = 1) {
        for (int i = 0; i < count; ++i)
            engine->UpdateProcesses();
    }
    CLevel* level = nullptr;
};

} // namespace

TEST_F(CutscenesTest, ACutsceneRunsWithThePlayerPausedUntilItsAnimationEnds) {
    level->GetVariable("container")->SetString("obj_chest");
    level->GetVariable("startcutscene")->SetString("intro");
    CEntity* const player = level->FindPlayer();
    player->GetVariable("script")->SetBool(true);
    Tick();
    CEntity* const cutscene = level->FindEntity("cutscene");
    ASSERT_NE(cutscene, nullptr);
    EXPECT_EQ(cutscene->GetRendererName(), "data/cutscenes/intro.cs");
    EXPECT_EQ(Var(*level, "startcutscene"), "");
    EXPECT_EQ(Var(*level, "container"), "");
    EXPECT_EQ(Var(*level, "pauseplayer"), "1");
    // Without anchor or focus it stands over the player.
    EXPECT_EQ(cutscene->GetPositionX(), player->GetCenterX());
    EXPECT_EQ(Var(*cutscene, "zoom"), "0");

    int ticks = 1;
    while (level->FindEntity("cutscene") && ticks < 40) {
        Tick();
        ++ticks;
    }
    EXPECT_LT(ticks, 40);
    EXPECT_EQ(Var(*level, "pauseplayer"), "0");
    EXPECT_EQ(Var(*player, "script"), "0");
}

// A new cutscene starts at animation 0 and its lead-in takes it on to the
// show within the tick; one started over goes straight to the show.
TEST_F(CutscenesTest, ANewCutsceneLeadsInFromZeroAndOneStartedOverShowsAtOnce) {
    level->StartCutscene("intro");
    CEntity* const cutscene = level->FindEntity("cutscene");
    ASSERT_NE(cutscene, nullptr);
    EXPECT_EQ(cutscene->GetAnimation(), 0);
    Tick();
    ASSERT_EQ(level->FindEntity("cutscene"), cutscene);
    EXPECT_EQ(cutscene->GetAnimation(), 1);
    EXPECT_EQ(cutscene->GetFrame(), 0);

    cutscene->SetFrame(2);
    level->StartCutscene("intro");
    EXPECT_EQ(level->FindEntity("cutscene"), cutscene);
    EXPECT_EQ(cutscene->GetAnimation(), 1);
    EXPECT_EQ(cutscene->GetFrame(), 0);

    // A file whose animation 0 does not lead on is over at once.
    level->RemoveEntity("cutscene");
    std::string still = kCutscene;
    still.replace(still.find("1 1 \"lead-in\""), 13, "1 0 \"lead-in\"");
    dir.Write("data/cutscenes/still.cs", still);
    level->GetVariable("startcutscene")->SetString("still");
    Tick();
    EXPECT_EQ(level->FindEntity("cutscene"), nullptr);
    EXPECT_EQ(Var(*level, "pauseplayer"), "0");
}

TEST_F(CutscenesTest, TheCutsceneSitsOnItsAnchorOrLooksAtItsFocus) {
    level->StartCutscene("intro");
    CEntity* const cutscene = level->FindEntity("cutscene");
    ASSERT_NE(cutscene, nullptr);
    CEntity* const guard = level->FindEntity("npc_guard1");
    cutscene->GetVariable("camerafocus")->SetString("npc_guard1");
    level->UpdateCutsceneCamera(*cutscene);
    EXPECT_EQ(cutscene->GetPositionX(), guard->GetCenterX());
    EXPECT_EQ(cutscene->GetPositionY(), guard->GetCenterY() + 60.0f);
    EXPECT_EQ(Var(*cutscene, "zoom"), "1");

    // An anchor comes first; a name of nothing falls back to the player.
    cutscene->GetVariable("cameraanchor")->SetString("lamp1");
    level->UpdateCutsceneCamera(*cutscene);
    EXPECT_EQ(cutscene->GetPositionX(), level->FindEntity("lamp1")->GetCenterX());
    cutscene->GetVariable("cameraanchor")->SetString("nobody");
    cutscene->GetVariable("camerafocus")->SetString("nobody");
    level->UpdateCutsceneCamera(*cutscene);
    EXPECT_EQ(cutscene->GetPositionX(), level->FindPlayer()->GetCenterX());
    EXPECT_EQ(Var(*cutscene, "zoom"), "0");
}

TEST_F(CutscenesTest, MissingAndOutsideCutscenesAreLoggedAndNotShown) {
    for (const char* name : {"missing", "../../save/current/x", "c:intro"}) {
        SCOPED_TRACE(name);
        level->GetVariable("startcutscene")->SetString(name);
        Tick();
        EXPECT_EQ(level->FindEntity("cutscene"), nullptr);
        EXPECT_EQ(Var(*level, "startcutscene"), "");
    }
    EXPECT_NE(host->log.find("Error Loading CS File: data/cutscenes/missing.cs\n"), std::string::npos);
    EXPECT_NE(host->log.find("Refused cutscene: data/cutscenes/../../save/current/x.cs"), std::string::npos);
    EXPECT_NE(host->log.find("Refused cutscene: data/cutscenes/c:intro.cs"), std::string::npos);

    for (const char* folder : {"/tmp/", "save/", "Data/../save/", "datacopy/"}) {
        SetGlobals({{"player_cs_directory", folder}});
        level->StartCutscene("intro");
        EXPECT_EQ(level->FindEntity("cutscene"), nullptr) << folder;
    }
}

// Data made on a system that ignores letter case names its folders in any
// case; the file layer finds them, and so does the cutscene start.
TEST_F(CutscenesTest, TheCutsceneFolderIsFoundInAnyLetterCase) {
    for (const char* folder : {"Data/Cutscenes/", "DATA/cutscenes/", "data\\Cutscenes\\"}) {
        SCOPED_TRACE(folder);
        SetGlobals({{"player_cs_directory", folder}});
        level->StartCutscene("intro");
        CEntity* const cutscene = level->FindEntity("cutscene");
        ASSERT_NE(cutscene, nullptr);
        EXPECT_EQ(cutscene->GetAnimationFrameCount(1), 3);
        level->RemoveEntity("cutscene");
    }
}

TEST_F(CutscenesTest, StoppedFightsGiveEachCharacterItsFirstSideBack) {
    AddEntity(*level, "npc_bandit", {{"side", "hostile"}});
    AddEntity(*level, "npc_monk", {{"side", "neutral"}});
    level->FindPlayer()->GetVariable("side")->SetString("player");

    // Without a stop nothing changes.
    level->ResumeFights();
    EXPECT_EQ(Var(*level->FindEntity("npc_bandit"), "side"), "hostile");

    level->StopFights();
    level->StopFights();
    EXPECT_EQ(Var(*level->FindEntity("npc_bandit"), "side"), "neutral");
    EXPECT_EQ(Var(*level->FindEntity("npc_bandit"), "original_side"), "hostile");
    EXPECT_EQ(Var(*level->FindEntity("npc_monk"), "original_side"), "neutral");
    EXPECT_EQ(Var(*level->FindPlayer(), "side"), "player");
    EXPECT_EQ(Var(*level, "fight_stopped"), "1");

    level->ResumeFights();
    EXPECT_EQ(Var(*level->FindEntity("npc_bandit"), "side"), "hostile");
    EXPECT_EQ(Var(*level->FindEntity("npc_monk"), "side"), "neutral");
    EXPECT_EQ(Var(*level, "fight_stopped"), "0");
}
