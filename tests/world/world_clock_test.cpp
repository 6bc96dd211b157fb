// The world clock: minutes, hours and days from the ticks, the sun, day and
// night with their movies, the hold while a container is open, the flash
// and the undimming, the ambient sounds' schedule and the trigger markers.
#include "tests/world/level_fixture.h"

#include "core/entity_hooks.h"
#include "platform/input_device.h"
#include "platform/key_scancodes.h"
#include "runtime/screens/fader_process.h"
#include "runtime/key_bindings.h"
#include "world/level/level_globals.h"

#include <string>
#include <vector>

namespace {

// Fixture for the clock tests; each test seeds globals, enters a level and then drives the clock
// either directly through UpdateWorldClock or through whole engine ticks.
class WorldClockTest : public LevelTest {
protected:
    // One engine tick polls input before updating the processes, so a key pushed on a queued
    // device is seen by that same tick's update; the count defaults to a single tick.
    void Tick(int count = 1) {
        for (int i = 0; i < count; ++i) {
            engine->GetInput().PollInput();
            engine->UpdateProcesses();
        }
    }
    // Builds "hour:minute day N" from the globals; a day that was never set reads empty, so the
    // expected strings end in "day ".
    std::string Time() {
        return Global("time_hour") + ":" + Global("time_minute") + " day " + Global("time_day");
    }
};

// Sounds asked of entities, by name.
class CClockSoundRecorder : public CEntityHooks {
public:
    // Installs itself as the entity hooks for its lifetime and puts back whatever was installed
    // before, so recorders must be destroyed in reverse order of creation, as scoped locals are.
    CClockSoundRecorder() { previous_ = SetEntityHooks(this); }
    ~CClockSoundRecorder() override { SetEntityHooks(previous_); }
    // Only the name and the loop flag are recorded; a looping sound gets " (loop)" appended, and
    // the other flags are ignored.
    void PlaySound(CEntity&, std::string_view name, bool, bool loop, bool) override {
        played.emplace_back(std::string(name) + (loop ? " (loop)" : ""));
    }
    // Any stop, on any entity, is recorded as the plain string "stop".
    void StopSound(CEntity&) override { played.emplace_back("stop"); }
    std::vector<std::string> played;

private:
    // The hooks that were active before construction; the destructor reinstates them.
    CEntityHooks* previous_ = nullptr;
};

} // namespace

// Each case seeds ticks per minute, the current tic, the hour and the minute, with day 1, then
// runs the clock a given number of times. With 30 ticks per minute and tic 1799, one tick ends
// minute 23:59 and shows 24:0, still on day 1; sixty more minutes of 30 ticks each carry it to 1:0
// on day 2. Starting at tic 1800, 29 ticks are not enough to finish a minute.
TEST_F(WorldClockTest, MinutesHoursAndDaysFollowTheTicks) {
    struct Case {
        const char* ticksPerMinute;
        const char* tic;
        const char* hour;
        const char* minute;
        int ticks;
        const char* expected;
    };
    const Case cases[] = {
        {"30", "1799", "23", "59", 1, "24:0 day 1"},
        {"30", "1799", "23", "59", 1 + 60 * 30, "1:0 day 2"},
        {"30", "1800", "10", "15", 29, "10:15 day 1"},
        // A minute of no ticks counts as a minute of one tick.
        {"0", "7", "10", "15", 3, "10:18 day 1"},
        {"-5", "7", "10", "15", 3, "10:18 day 1"},
        // Saved values at the int range's end are past their last minute
        // and hour.
        {"30", "1799", "10", "2147483647", 1, "11:0 day 1"},
        {"30", "1799", "2147483647", "59", 1, "1:0 day 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // The globals are set before entering the level, and the clock uses these seeded values.
        SetGlobals({{"time_ticloop", c.ticksPerMinute},
                    {"time_tic", c.tic},
                    {"time_hour", c.hour},
                    {"time_minute", c.minute},
                    {"time_day", "1"}});
        // A fresh level for each case, so no case inherits another's tic or hour.
        CLevel* const level = EnterLevel();
        for (int i = 0; i < c.ticks; ++i)
            level->UpdateWorldClock();
        EXPECT_EQ(Time(), c.expected);
    }
}

// With one tick per minute at 19:29, a single engine tick reaches 19:30, switches to night and
// queues the nighttime movie.
TEST_F(WorldClockTest, NightfallPlaysItsMovieAndEndsTheTick) {
    SetGlobals({{"time_ticloop", "1"}, {"time_hour", "19"}, {"time_minute", "29"}});
    CLevel* const level = EnterLevel();
    ASSERT_FALSE(g_isNight);
    // An enabled but invisible entity acts as a probe: it only becomes visible once the entities
    // are handled in a tick.
    CEntity* const hidden = AddEntity(*level, "npc_late", {{"is_enabled", "1"}});
    hidden->SetVisible(false);

    Tick();
    EXPECT_EQ(Time(), "19:30 day ");
    EXPECT_TRUE(g_isNight);
    EXPECT_EQ(engine->GetPendingMovie(), "data/movies/nighttime.divX");
    EXPECT_EQ(Var(*engine, "vid_nighttime"), "1");
    // The switch ended the tick before the entities were handled.
    EXPECT_FALSE(hidden->IsVisible());
    // With the movie cleared, the next tick handles the entities, so the probe shows, and the
    // global night flag reads 1.
    engine->ClearPendingMovie();
    Tick();
    EXPECT_EQ(Global("is_night"), "1");
    EXPECT_TRUE(hidden->IsVisible());
}

// While the level's container variable names an object, the clock stops short of the 5:30 switch.
// Four updates from 5:28 only reach 5:29, night stays on and no movie is queued.
TEST_F(WorldClockTest, AnOpenContainerHoldsTheClockBeforeTheSwitch) {
    SetGlobals({{"time_ticloop", "1"}, {"time_hour", "5"}, {"time_minute", "28"}});
    CLevel* const level = EnterLevel();
    ASSERT_TRUE(g_isNight);
    level->GetVariable("container")->SetString("obj_chest");
    for (int i = 0; i < 4; ++i)
        level->UpdateWorldClock();
    EXPECT_EQ(Time(), "5:29 day ");
    EXPECT_TRUE(g_isNight);
    EXPECT_EQ(engine->GetPendingMovie(), "");

    // Once the container is cleared, one update reaches 5:30, ends the night and queues the
    // daytime movie, and UpdateWorldClock returns false.
    level->GetVariable("container")->Clear();
    EXPECT_FALSE(level->UpdateWorldClock());
    EXPECT_EQ(Time(), "5:30 day ");
    EXPECT_FALSE(g_isNight);
    EXPECT_EQ(engine->GetPendingMovie(), "data/movies/daytime.divX");
}

// Light 60 acts as the sun by day. Its x falls linearly by 10666.67 per hour from 80000 at 5:00.
// For example, 12:00 is seven hours later, giving 80000 - 7 * 10666.67 = 5333.33. At 20:00 and
// 3:00 the light is off.
TEST_F(WorldClockTest, TheSunCrossesTiltedLevelsByDay) {
    struct Case {
        const char* hour;
        const char* minute;
        bool on;
        float red = 0, green = 0, blue = 0, shadow = 0, x = 0;
    };
    const Case cases[] = {
        {"5", "0", true, 0.0f, 0.0f, 0.0f, 0.0f, 80000.0f},
        {"5", "30", true, 0.45f, 0.2f, 0.05f, 0.4f, 74666.67f},
        {"9", "0", true, 0.95f, 0.7f, 0.55f, 0.8f, 37333.33f},
        {"12", "0", true, 1.0f, 1.0f, 1.0f, 0.8f, 5333.33f},
        {"19", "0", true, 0.9f, 0.4f, 0.1f, 0.8f, -69333.33f},
        {"20", "0", false},
        {"3", "0", false},
    };
    // An angle other than 0 and 1 in a level file counts as tilted.
    for (const Case& c : cases) {
        // Both the angle 1 and the angle 2 runs check against the same sun values.
        for (const char* angle : {"1", "2"}) {
            SCOPED_TRACE(std::string(c.hour) + ":" + c.minute + " angle " + angle);
            // A minute far away: the clock stands still.
            SetGlobals({{"time_ticloop", "1000000"},
                        {"time_tic", "1"},
                        {"time_hour", c.hour},
                        {"time_minute", c.minute}});
            CLevel* const level = EnterLevel();
            // The angle is set before StartLevel, so the level starts with it.
            level->GetVariable("angle")->SetString(angle);
            level->StartLevel();
            // A single clock update places and tints the sun for the seeded time.
            level->UpdateWorldClock();
            EXPECT_EQ(level->IsLightEnabled(60), c.on);
            if (!c.on)
                continue;
            EXPECT_EQ(level->GetLightType(60), 1);
            EXPECT_NEAR(level->GetLightValue0(60), c.red, 1e-4f);
            EXPECT_NEAR(level->GetLightValue1(60), c.green, 1e-4f);
            EXPECT_NEAR(level->GetLightValue2(60), c.blue, 1e-4f);
            EXPECT_NEAR(level->GetLightValue3(60), c.shadow, 1e-4f);
            // The x values are rounded thirds, so they are compared with a tolerance of 0.1.
            EXPECT_NEAR(level->GetLightValue6(60), c.x, 0.1f);
            // The sun's other coordinate stays at -60000 whatever the hour.
            EXPECT_EQ(level->GetLightValue7(60), -60000.0f);
        }
    }
}

// Checks that, with no flash running, a dimming fade left on the UI fader is brought back to full
// transparency within ten ticks.
TEST_F(WorldClockTest, WithoutAFlashTheDimmingFaderClears) {
    // A living player: a dead one's death sequence dims the screen itself.
    SetGlobals({{"health_total", "30"},
                {"health_head", "5"},
                {"stat_constitution", "10"},
                {"health_totalmult", "30"},
                {"health_headmult", "5"}});
    EnterLevel();
    auto* const dimmer = engine->GetUiFader();
    // Left half dimmed by a closed overlay screen.
    dimmer->StartFade(0.5f, 1.0f);
    // After ten ticks the fader entity's alpha is exactly 0.
    Tick(10);
    EXPECT_EQ(dimmer->FindEntity("fader")->GetAlpha(), 0.0f);
}

// A flash count of 9 runs down one per tick. After eight ticks the guard still has its slowed
// divisor of 3; on the ninth the count reaches 0 and the divisor returns to 1. The heartbeat loop
// is started once and stopped once over the whole flash.
TEST_F(WorldClockTest, AFlashRunsDownWithItsHeartbeatAndGivesSpeedBack) {
    CClockSoundRecorder sounds;
    SetGlobals({{"state_flash", "9"}, {"state_slow", "0"}});
    CLevel* const level = EnterLevel();
    CEntity* const guard = level->FindEntity("npc_guard1");
    // Entering the level with a flash pending raises the flash flag.
    ASSERT_EQ(Global("flash_flag"), "1");
    guard->SetSpeedDivisor(3);
    Tick(8);
    EXPECT_EQ(guard->GetSpeedDivisor(), 3);
    Tick();
    EXPECT_EQ(Global("state_flash"), "0");
    EXPECT_EQ(guard->GetSpeedDivisor(), 1);
    EXPECT_EQ(sounds.played,
              (std::vector<std::string>{"data/soundfx/skills/flash_heartbeat.wav (loop)", "stop"}));
}

// A lag of exactly 5 schedules the next play five tics after the first update. The following ten
// updates then play the sound twice, at +5 and +10.
TEST_F(WorldClockTest, AmbientSoundsKeepTheirScheduleWhateverTheirData) {
    CClockSoundRecorder sounds;
    // An empty lag range plays at its lower bound; no zoom scatters nothing.
    SetGlobals({{"camera_zoom", "0"}, {"time_ticloop", "1000000"}});
    CLevel* const level = EnterLevel();
    for (const auto& [name, value] : NamedValues{{"ambient_NumSounds", "1"},
                                                 {"ambient_sound0", "data/soundfx/beep.wav"},
                                                 {"ambient_lagmin0", "5"},
                                                 {"ambient_lagmax0", "5"},
                                                 {"ambient_volmin0", "0.5"},
                                                 {"ambient_volmax0", "0.5"}})
        level->GetVariable(name)->SetString(value);
    // The first update only schedules the sound; the recorder is still empty after it.
    level->UpdateWorldClock();
    // The tic is read after the update, because the update itself moves it.
    const int first = std::stoi(Global("time_tic"));
    EXPECT_EQ(Var(*level->FindEntity("dummyambient"), "time_next0"), std::to_string(first + 5));
    for (int i = 0; i < 10; ++i)
        level->UpdateWorldClock();
    EXPECT_EQ(sounds.played, (std::vector<std::string>{"data/soundfx/beep.wav", "data/soundfx/beep.wav"}));

    // A reversed range as well.
    level->GetVariable("ambient_lagmax0")->SetString("2");
    // With a lower bound of 5 above an upper bound of 2, five more updates give exactly one more
    // play, keeping the same five-tic pace.
    for (int i = 0; i < 5; ++i)
        level->UpdateWorldClock();
    EXPECT_EQ(sounds.played.size(), 3u);

    // Lags at the ends of the int range put the next sound at its end.
    level->GetVariable("ambient_lagmin0")->SetString("-2147483648");
    level->GetVariable("ambient_lagmax0")->SetString("2147483647");
    // The tic is put near the top of the int range so that the tic plus the largest lag passes the
    // maximum.
    SetGlobals({{"time_tic", "2147483000"}});
    level->UpdateWorldClock();
    level->GetVariable("ambient_lagmin0")->SetString("2147483647");
    level->UpdateWorldClock();
    // The schedule stops at the int maximum instead of wrapping to a negative tic.
    EXPECT_EQ(Var(*level->FindEntity("dummyambient"), "time_next0"), "2147483647");
}

// While the highlight key is held, markers appear for triggers near the camera. Of the four
// triggers set up here, only trigger 0 gets one, named marker0. Releasing the key removes it.
TEST_F(WorldClockTest, HeldHighlightKeyMarksTheTriggersAroundTheCamera) {
    platform::QueuedInputDevice device;
    engine->GetInput().SetInputDevice(&device);
    engine->GetInput().AddMouseHold();
    CLevel* const level = EnterLevel();
    // Two triggers of one rectangle, a hidden script and a disabled change.
    for (const auto& [name, value] : NamedValues{{"NumTrigger_0_0", "4"},
                                                 {"trigger_0_0_0_type", "changelevel"},
                                                 {"trigger_0_0_1_type", "startscript"},
                                                 {"trigger_0_0_1_wparam", "1"},
                                                 {"trigger_0_0_2_type", "startscript"},
                                                 {"trigger_0_0_3_type", "changelevel"}})
        level->GetVariable(name)->SetString(value);
    for (int i = 0; i < 4; ++i) {
        const std::string prefix = "trigger_0_0_" + std::to_string(i) + "_";
        // Trigger 3 is the only disabled one.
        level->GetVariable(prefix + "enabled")->SetBool(i != 3);
        level->GetVariable(prefix + "x1")->SetInt(100);
        // Only trigger 2 gets y1 of -150 instead of -100, so it does not share the others'
        // rectangle.
        level->GetVariable(prefix + "y1")->SetInt(-100 - 50 * (i == 2));
        level->GetVariable(prefix + "x2")->SetInt(200);
        level->GetVariable(prefix + "y2")->SetInt(-200);
    }
    // The first poll after taking the devices clears every action.
    engine->GetInput().PollInput();
    // Tab is pushed down. After three ticks the highlight action is held.
    device.PushKey(platform::scan::kTab, true);
    Tick(3);
    ASSERT_TRUE(engine->GetInput().IsHeld(kActionHighlight));
    ASSERT_NE(level->FindEntity("marker0"), nullptr);
    EXPECT_EQ(level->FindEntity("marker1"), nullptr);
    // The marker sits at the middle of the x range, (100 + 200) / 2 = 150.
    EXPECT_EQ(level->FindEntity("marker0")->GetPositionX(), 150.0f);
    EXPECT_EQ(level->FindEntity("marker0")->GetPositionZ(), -5.0f);
    // After these three ticks the blinker reads 2.
    EXPECT_EQ(Global("highlight_blinker"), "2");

    // Releasing Tab and ticking twice removes the marker and clears the pressed flag.
    device.PushKey(platform::scan::kTab, false);
    Tick(2);
    EXPECT_EQ(level->FindEntity("marker0"), nullptr);
    EXPECT_EQ(Global("highlight_pressed"), "0");

    // A cell claiming more triggers than a level holds variables: those
    // past its capacity are never reached.
    level->GetVariable("NumTrigger_0_0")->SetInt(3001);
    for (const auto& [name, value] : NamedValues{{"trigger_0_0_3000_enabled", "1"},
                                                 {"trigger_0_0_3000_type", "changelevel"},
                                                 {"trigger_0_0_3000_x1", "300"},
                                                 {"trigger_0_0_3000_y2", "-300"}})
        level->GetVariable(name)->SetString(value);
    device.PushKey(platform::scan::kTab, true);
    Tick(2);
    EXPECT_NE(level->FindEntity("marker0"), nullptr);
    EXPECT_EQ(level->FindEntity("marker1"), nullptr);
    // The queued device is a local of the test, so the input is detached from it before it goes
    // out of scope.
    engine->GetInput().SetInputDevice(nullptr);
}
