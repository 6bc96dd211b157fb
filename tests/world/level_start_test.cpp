// Entering the sample level: the player at his entry point, the actors, the
// bounds from the area, the view, the tints and the camera.
#include "tests/world/level_fixture.h"

#include "core/resources/sound_cache.h"
#include "core/variables/list.h"
#include "world/level/level_globals.h"
#include "world/level/level_services.h"

#include <cmath>
#include <numbers>

TEST_F(LevelTest, SpawnPlacesThePlayerAtTheEntryPointAndTurnsHim) {
    CLevel* const level = EnterLevel();
    const CEntity* const player = level->FindEntity("player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetPositionX(), 300.0f);
    EXPECT_EQ(player->GetPositionY(), -300.0f);
    // rotate 2 on entry1: a quarter turn times two.
    EXPECT_FLOAT_EQ(player->GetRotationX(), static_cast<float>(std::numbers::pi / 2));
    EXPECT_EQ(Var(*level->FindEntity("player"), "name"), "player");
}

TEST_F(LevelTest, EntryWithoutRotateKeepsTheLastYaw) {
    SetGlobals({{"spawnx", "2"}, {"lastplayeryaw", "1.5"}});
    const CEntity* const player = EnterLevel()->FindEntity("player");
    EXPECT_EQ(player->GetPositionX(), 600.0f);
    EXPECT_FLOAT_EQ(player->GetRotationX(), 1.5f);
}

TEST_F(LevelTest, MissingEntryPointFallsBackAndSaysSo) {
    host->verbose = true;
    SetGlobals({{"spawnx", "7"}});
    const CEntity* const player = EnterLevel()->FindEntity("player");
    EXPECT_EQ(player->GetPositionX(), 512.0f);
    EXPECT_EQ(player->GetPositionY(), -512.0f);
    EXPECT_NE(host->log.find("Error: entry point 7   is not present\n"), std::string::npos);
}

TEST_F(LevelTest, WithoutPlayerPresentNoPlayerIsMade) {
    SetGlobals({{"player_present", "0"}});
    EXPECT_EQ(EnterLevel()->FindEntity("player"), nullptr);
}

TEST_F(LevelTest, StartSetsViewTintsBoundsAndActors) {
    CLevel* const level = EnterLevel();
    EXPECT_TRUE(g_lightingFlag);
    EXPECT_EQ(level->GetViewHeight(), 0.8359375f);
    EXPECT_EQ(level->GetViewAspect(), 0.626953125f);
    EXPECT_EQ(level->GetSoundDistanceFactor(), 0.0012f);
    EXPECT_EQ(level->GetSoundMaxDistance(), 2.5f);

    // The area's world bounds become the level's.
    EXPECT_EQ(Var(*level, "boundx1"), "0");
    EXPECT_EQ(Var(*level, "boundx2"), "2048");
    EXPECT_EQ(Var(*level, "boundy1"), "-2048");
    EXPECT_EQ(Var(*level, "boundy2"), "0");

    // A white structure takes the night tint; the area the day tint.
    const CEntity* const crate = level->FindEntity("struc_crate1");
    EXPECT_FLOAT_EQ(crate->GetRed(), 0.1f);
    EXPECT_FLOAT_EQ(crate->GetBlue(), 0.45f);
    EXPECT_EQ(level->FindEntity("struc_crate1")->GetVariable("position_x")->GetFloat(), 800.0f);
    EXPECT_FLOAT_EQ(level->FindEntity("area1")->GetGreen(), 1.0f);
    // The character is set up: full health, speed and sight.
    CEntity* const npc = level->FindEntity("npc_guard1");
    EXPECT_EQ(Var(*npc, "health_total"), "50");
    EXPECT_EQ(npc->GetVariable("speed")->GetFloat(), 6.0f);
    EXPECT_EQ(npc->GetVariable("sight_distance")->GetFloat(), 600.0f);

    CList& actors = level->GetActors();
    ASSERT_EQ(actors.GetCount(), 2);
    EXPECT_STREQ(actors.GetKey(0), "npc_guard1");
    EXPECT_STREQ(actors.GetKey(1), "player");
    EXPECT_NE(level->GetPathGrid(), nullptr);
}

TEST_F(LevelTest, CameraStartsOverThePlayerInsideTheBounds) {
    // 400 zoom: the camera stands 525 away and keeps 525 from each side.
    CLevel* const level = EnterLevel();
    EXPECT_EQ(level->GetPositionX(), 525.0f);
    EXPECT_FLOAT_EQ(level->GetPositionY(), -525.0f * 0.626953125f);
    EXPECT_EQ(level->GetPositionZ(), -525.0f);
}

// The cursor's point is found through the camera the level was read with
// (the level file's, over x 1024): the point kept from before, in another
// level's view or another moment's, plays no part.
TEST_F(LevelTest, CameraLeadsTowardTheCursorWhileFightingOrAiming) {
    const struct {
        const char* state;
        float x;
    } cases[] = {{"fighting", 900.0f}, {"bowaim", 900.0f}, {"aimless", 600.0f}, {"walking", 600.0f}};
    for (const auto& c : cases) {
        SetGlobals({{"state", c.state}, {"spawnx", "2"}, {"camera_zoom", "320"}});
        engine->GetInput().SetMousePosition(1023, 384); // the right edge: x 1548 on the ground
        g_cursorOnGround = true;
        g_mouseWorldX = 0.0f;
        g_mouseWorldY = -600.0f;
        CLevel* const level = EnterLevel();
        g_cursorOnGround = false;
        EXPECT_EQ(level->GetPositionX(), c.x) << c.state; // 300 toward the cursor at most
    }
}

TEST_F(LevelTest, LockedCameraOnANarrowLevelCentresOnTheBounds) {
    CLevel* const level = LoadLevel();
    level->GetVariable("camera_lock")->SetInt(1);
    level->GetVariable("boundx2")->SetInt(300);
    level->StartLevel();
    // The distance shrank to half the width, so the view fits across it.
    EXPECT_EQ(level->GetPositionZ(), -150.0f);
    EXPECT_EQ(level->GetPositionX(), 150.0f);
}

TEST_F(LevelTest, TiltedLevelsTakeTheNightTintAndTilt) {
    CLevel* const level = LoadLevel();
    level->GetVariable("angle")->SetInt(1);
    AddEntity(*level, "trap1");
    level->StartLevel();
    EXPECT_FALSE(g_lightingFlag);
    EXPECT_FLOAT_EQ(level->FindEntity("area1")->GetRed(), 0.1f);
    EXPECT_FLOAT_EQ(level->FindEntity("trap1")->GetGreen(), 0.25f);
    EXPECT_FLOAT_EQ(level->GetRotationY(), kTwoPi - static_cast<float>(std::numbers::pi / 9));
}

TEST_F(LevelTest, HeldSoundsAreGivenBackWithTheLevel) {
    CLevel* const level = LoadLevel();
    level->GetVariable("ambient_NumSounds")->SetInt(1);
    level->GetVariable("ambient_sound0")->SetString("data/soundfx/test.wav");
    // The sample renderers name the same sound.
    const int rendererReferences = g_soundCache->FindSound("data/soundfx/test.wav")->GetReferenceCount();
    const auto references = [](const char* name) {
        return g_soundCache->FindSound(name)->GetReferenceCount();
    };
    level->StartLevel();
    level->StartLevel(); // a second start holds nothing twice
    EXPECT_EQ(references("data/soundfx/test.wav"), rendererReferences + 1);
    EXPECT_EQ(references("data/soundfx/coins1.wav"), 1);
    EXPECT_EQ(references("data/soundfx/skillup.wav"), 2);
    EXPECT_EQ(references("data/soundfx/bonus/journal_update.wav"), 1);
    engine->AddProcess("game", new CProcess);
    EXPECT_EQ(references("data/soundfx/test.wav"), rendererReferences);
    EXPECT_EQ(references("data/soundfx/coins1.wav"), 0);
    EXPECT_EQ(references("data/soundfx/skillup.wav"), 0);
}

TEST_F(LevelTest, WithoutNeighbourServicesTheLevelStillEntersAndStarts) {
    const CLevelServices previous = SetLevelServices({});
    CLevel* const level = EnterLevel();
    SetLevelServices(previous);
    // Nobody made the player; the character is left as the file has it.
    EXPECT_EQ(level->FindPlayer(), nullptr);
    EXPECT_EQ(Var(*level->FindEntity("npc_guard1"), "health_total"), "");
    EXPECT_NE(level->GetPathGrid(), nullptr);
    EXPECT_EQ(level->GetActors().GetCount(), 1);
}
