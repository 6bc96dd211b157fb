// Day and night: the clock's halves, the light slots and which entities
// show.
#include "tests/world/level_fixture.h"

#include "world/level/level_globals.h"

// Both edges are pinned: 19:29 is still day and 19:30 is night, 5:29 is still night and 5:30 is
// day; hour 24 counts as night just as hour 1 does.
TEST(NightTime, RunsFromHalfPastSevenToHalfPastFive) {
    const struct {
        int hour, minute;
        bool night;
    } cases[] = {{19, 29, false}, {19, 30, true}, {24, 0, true},  {1, 0, true},
                 {5, 29, true},   {5, 30, false}, {12, 0, false}, {20, 0, true}};
    for (const auto& c : cases)
        EXPECT_EQ(IsNightTime(c.hour, c.minute), c.night) << c.hour << ":" << c.minute;
}

// Entering without setting the clock gives day: light slot 0 is on and slot 10 off, slot 50 is on,
// and the lamp hides while the guard shows.
TEST_F(LevelTest, ByDayTheDayLightsAndDayEntitiesShow) {
    CLevel* const level = EnterLevel();
    EXPECT_FALSE(g_isNight);
    EXPECT_EQ(Global("is_night"), "0");
    EXPECT_TRUE(level->IsLightEnabled(0));
    EXPECT_FALSE(level->IsLightEnabled(10));
    EXPECT_TRUE(level->IsLightEnabled(50)); // lightcustom0
    EXPECT_FALSE(level->IsLightEnabled(51));
    EXPECT_FALSE(level->FindEntity("lamp1")->IsVisible());
    EXPECT_TRUE(level->FindEntity("npc_guard1")->IsVisible());
    // Entities with no show flags stay hidden (entry points).
    EXPECT_FALSE(level->FindEntity("entry1")->IsVisible());
}

// The clock moves through the globals, and UpdateLights applies it. At 19:30, the first night
// minute, slots 0 and 10 swap, slot 50 stays on and the lamp appears.
TEST_F(LevelTest, NightFallSwitchesLightsAndEntities) {
    CLevel* const level = EnterLevel();
    SetGlobals({{"time_hour", "19"}, {"time_minute", "30"}});
    level->UpdateLights();
    EXPECT_TRUE(g_isNight);
    EXPECT_EQ(Global("is_night"), "1");
    EXPECT_FALSE(level->IsLightEnabled(0));
    EXPECT_TRUE(level->IsLightEnabled(10));
    EXPECT_TRUE(level->IsLightEnabled(50));
    EXPECT_TRUE(level->FindEntity("lamp1")->IsVisible());
    EXPECT_TRUE(level->FindEntity("npc_guard1")->IsVisible());

    // 5:30 is the first day minute, so the next update hides the lamp again.
    SetGlobals({{"time_hour", "5"}, {"time_minute", "30"}});
    level->UpdateLights();
    EXPECT_FALSE(g_isNight);
    EXPECT_FALSE(level->FindEntity("lamp1")->IsVisible());
}

// A lamp shown both day and night stays visible and only changes animation: 1 at hour 22, 0 at
// hour 8.
TEST_F(LevelTest, LampsShownDayAndNightSwitchTheirNightAnimation) {
    CLevel* const level = EnterLevel();
    CEntity* const lamp = AddEntity(
        *level, "obj_lamp", {{"is_nightanimate", "1"}, {"light_showbyday", "1"}, {"light_showbynight", "1"}});
    lamp->SetRenderer("data/specialfx/test_sprite.rs");
    SetGlobals({{"time_hour", "22"}});
    level->UpdateLights();
    ASSERT_TRUE(lamp->IsVisible());
    EXPECT_EQ(lamp->GetAnimation(), 1);
    SetGlobals({{"time_hour", "8"}});
    level->UpdateLights();
    EXPECT_EQ(lamp->GetAnimation(), 0);
}

// The clock is set before entering, so the spawn itself starts with night lights and the lamp,
// without a separate UpdateLights call.
TEST_F(LevelTest, SpawnAtNightStartsWithTheNightLights) {
    SetGlobals({{"time_hour", "23"}});
    CLevel* const level = EnterLevel();
    EXPECT_TRUE(g_isNight);
    EXPECT_TRUE(level->IsLightEnabled(10));
    EXPECT_TRUE(level->FindEntity("lamp1")->IsVisible());
}

// 19:10 plus 30 minutes is 19:40, past 19:30, so the lamp shows. The spawn time is used up and set
// back to 0.
TEST_F(LevelTest, SpawnTimeMovesTheClockOnFirst) {
    // Half an hour of travel from 19:10 arrives at night.
    SetGlobals({{"time_hour", "19"}, {"time_minute", "10"}, {"spawntime", "30"}});
    CLevel* const level = EnterLevel();
    EXPECT_EQ(Global("time_minute"), "40");
    EXPECT_EQ(Global("spawntime"), "0");
    EXPECT_EQ(Global("time_tic"), "1900"); // 1000 + 30 minutes of 30 ticks
    EXPECT_TRUE(level->FindEntity("lamp1")->IsVisible());
}

// 23:50 plus 90 minutes is 25:20, which wraps to 1:20 and carries day 3 to day 4.
TEST_F(LevelTest, PassTimeCarriesHoursIntoDays) {
    CLevel* const level = LoadLevel();
    SetGlobals({{"time_hour", "23"}, {"time_minute", "50"}, {"time_day", "3"}});
    level->PassTime(90);
    EXPECT_EQ(Global("time_hour"), "1");
    EXPECT_EQ(Global("time_minute"), "20");
    EXPECT_EQ(Global("time_day"), "4");
}

TEST_F(LevelTest, PassTimeFloatsTheHoursPassedOverTheLevel) {
    CLevel* const level = LoadLevel();
    SetGlobals({{"msg_passtime1", "hour passes"}, {"msg_passtime2", "hours pass"}});
    // Hours shown are minutes divided by 60, rounded down: 90 gives 1 with the singular text,
    // while 30 and 150 give 0 and 2 with the plural one.
    const std::pair<int, const char*> cases[] = {
        {90, "1 hour passes"}, {30, "0 hours pass"}, {150, "2 hours pass"}};
    int slot = 0;
    // Each call fills the next message slot (0, 1, 2), in colour 3, at the level's x.
    for (const auto& [minutes, text] : cases) {
        level->PassTime(minutes);
        EXPECT_STREQ(level->GetVariable("message_text", slot)->GetString(), text);
        EXPECT_EQ(level->GetVariable("message_color", slot)->GetInt(), 3);
        EXPECT_FLOAT_EQ(level->GetVariable("message_x", slot)->GetFloat(), level->GetPositionX());
        ++slot;
    }
}
