// Aiming the bow and the gun: the power steps and the bar, the side the bar
// stands on, the shot on release at a valid target spending one arrow, and
// the weapon lowered without target, power or ammunition.
#include "player/bow_aim.h"

#include "platform/input_device.h"
#include "player/player_turns.h"
#include "runtime/key_bindings.h"
#include "runtime/key_names.h"
#include "tests/player/player_fixture.h"
#include "tests/player/sound_recorder.h"
#include "world/items/item_slots.h"

#include <string>
#include <vector>

namespace {

class BowAimTest : public PlayerTest {
protected:
    // Input comes from the queued device; the globals begin an aim with the bow equipped, two
    // arrows in the first slot and a hostile, fighting npc1, with the bow set shown.
    BowAimTest() {
        engine->GetInput().SetInputDevice(&device);
        engine->GetInput().AddMouseHold();
        engine->GetInput().PollInput();
        // Full power is 60 less the bonus 10 for each of the level's 2: 60 - 20 = 40.
        SetGlobals({{"state", "bowaim"},
                    {"is_aiming", "1"},
                    {"bowaim_tics", "0"},
                    {"bow_fullpower", "60"},
                    {"bow_skillspeedbonus", "10"},
                    {"skill_level_brown2", "2"}, // full power at 40 ticks
                    {"equip_secondary", "bow"},
                    {"item_weapon_ammo_bow", "arrow"}});
        InventorySlot(0).SetItem("arrow");
        InventorySlot(0).SetCount(2);
        npc = AddEntity(*level, "npc1", {{"side", "hostile"}, {"state", "fighting"}});
        Show(kSetBow, 1);
    }
    ~BowAimTest() override { engine->GetInput().SetInputDevice(nullptr); }

    // The primary click's button is counted from the first mouse key code; the poll makes the
    // press or release take effect before the next Aim.
    void Hold(bool down) {
        const int code = engine->GetInput().GetKeyBinding(kActionPrimaryClick);
        device.PushMouse({platform::MouseEvent::Kind::Button, code - kKeyCodeFirstMouseButton, down});
        engine->GetInput().PollInput();
        if (!down) // a release lets go of the button on the next poll
            engine->GetInput().PollInput();
    }
    void Aim() { UpdateBowAim(*level, *player); }
    int Power() { return VariableInt(*level, "bowpower"); }

    platform::QueuedInputDevice device;
    CSoundRecorder sounds;
    CEntity* npc = nullptr;
};

} // namespace

// Power changes at 0 from the -1 start, then at 5, 20 and 40 ticks, an eighth, a half and all of
// 40; the bar is half full at 20, and three beeps are expected over the charge.
TEST_F(BowAimTest, PowerRisesAtAnEighthAHalfAndAllOfFullPower) {
    Hold(true);
    std::vector<int> stepsAt;
    int power = -1;
    for (int tick = 0; tick < 50; ++tick) {
        // Read before the Aim that advances it, so each change is recorded at the tick it happened
        // on.
        const int tics = GlobalInt("bowaim_tics");
        Aim();
        if (Power() != power) {
            power = Power();
            stepsAt.push_back(tics);
        }
        if (tics == 20) {
            CEntity* const bar = level->FindEntity("sfxBowBar");
            ASSERT_NE(bar, nullptr);
            EXPECT_FLOAT_EQ(bar->GetScaleY(), 0.5f);
        }
    }
    EXPECT_EQ(stepsAt, (std::vector<int>{0, 5, 20, 40}));
    EXPECT_EQ(Power(), 3);
    EXPECT_FLOAT_EQ(level->FindEntity("sfxBowBar")->GetScaleY(), 1.0f); // full from then on
    EXPECT_EQ(level->FindEntity("sfxBowCase")->GetRendererName(), "data/ui/game/bowcase.rs");
    EXPECT_EQ(sounds.Names(), (std::vector<std::string>(3, "data/soundfx/beep.wav")));
    EXPECT_TRUE(VariableIsTrue(Globals(), "is_aiming"));
}

TEST_F(BowAimTest, AFullPowerOfNothingIsTakenAsOneTick) {
    SetGlobals({{"bow_fullpower", "10"}}); // 10 - 20: not above 0
    Hold(true);
    // Two aims reach the top power 3, as a one-tick charge would.
    Aim();
    Aim();
    EXPECT_EQ(Power(), 3);
    EXPECT_FLOAT_EQ(level->FindEntity("sfxBowBar")->GetScaleY(), 1.0f);
}

TEST_F(BowAimTest, SavedSpeedBonusesPastTheIntRangeLeaveOneTickOrTheWholeRange) {
    // The proficiency's gain and the bonus multiply past the int range.
    SetGlobals({{"bow_fullpower", "10"}, {"bow_skillspeedbonus", "2147483647"}, {"skill_level_brown2", "4"}});
    Hold(true);
    Aim();
    Aim();
    EXPECT_EQ(Power(), 3);
    // INT_MAX less a bonus of INT_MIN times 4 is kept as the whole range, so two aims leave power
    // 0; tics and power are reset so this charge starts anew.
    SetGlobals({{"bow_fullpower", "2147483647"},
                {"bow_skillspeedbonus", "-2147483648"},
                {"skill_level_brown2", "4"},
                {"bowaim_tics", "0"}});
    level->GetVariable("bowpower")->SetInt(0);
    Aim();
    Aim();
    EXPECT_EQ(Power(), 0);
}

TEST_F(BowAimTest, TheBarStandsOnTheSideHeFaces) {
    Hold(true);
    // Facing 2π/16 puts the bar 20 past his right bound, facing 1.5π 20 before his left one.
    player->SetRotation(2.0f * kPi / 16.0f, 0.0f, 0.0f);
    Aim();
    EXPECT_FLOAT_EQ(level->FindEntity("sfxBowBar")->GetPositionX(), player->GetBoundX2() + 20.0f);
    player->SetRotation(kPi * 1.5f, 0.0f, 0.0f);
    Aim();
    EXPECT_FLOAT_EQ(level->FindEntity("sfxBowBar")->GetPositionX(), player->GetBoundX1() - 20.0f);
}

TEST_F(BowAimTest, ReleasingAtAValidTargetWithPowerSpendsOneArrow) {
    level->GetVariable("cursorentity")->SetString("npc1");
    Hold(true);
    // Six ticks pass the eighth at 5, so power is 1 at the release.
    for (int tick = 0; tick < 6; ++tick)
        Aim();
    Hold(false);
    Aim();
    EXPECT_EQ(level->PlayerHasItem("arrow"), 1);
    EXPECT_FALSE(VariableIsTrue(Globals(), "is_aiming"));
    EXPECT_EQ(GlobalInt("bowaim_tics"), 0);
    EXPECT_EQ(Power(), 1); // kept for the arrow's attack value
}

TEST_F(BowAimTest, ReleasingWithoutPowerOrAtAnInvalidTargetShootsNothing) {
    struct Case {
        const char* what;
        const char* cursor;
        int ticks;
        NamedValues target;
    };
    // The first case releases before any power; the others hold six ticks at no target, a dead
    // character and a friend.
    const Case cases[] = {
        {"first tick", "npc1", 0, {}},
        {"no target", "", 6, {}},
        {"a dead character", "npc1", 6, {{"state", "dead"}}},
        {"a friend", "npc1", 6, {{"side", "friendly"}}},
    };
    for (const Case& c : cases) {
        // Each case restores npc1, the globals and the cursor and shows the set again, so no case
        // carries into the next and the two arrows stay unspent throughout.
        SetGlobals({{"is_aiming", "1"}, {"bowaim_tics", "0"}});
        npc->GetVariable("side")->SetString("hostile");
        npc->GetVariable("state")->SetString("fighting");
        for (const auto& [name, value] : c.target)
            npc->GetVariable(name)->SetString(value);
        level->GetVariable("cursorentity")->SetString(c.cursor);
        Show(kSetBow, 1);
        Hold(true);
        for (int tick = 0; tick < c.ticks; ++tick)
            Aim();
        Hold(false);
        Aim();
        EXPECT_EQ(level->PlayerHasItem("arrow"), 2) << c.what;
        EXPECT_FALSE(VariableIsTrue(Globals(), "is_aiming")) << c.what;
    }

    // A charmed character born hostile is a target.
    npc->GetVariable("side")->SetString("friendly");
    // Hostile by original_side, though friendly now, so the release spends one arrow.
    npc->GetVariable("original_side")->SetString("hostile");
    SetGlobals({{"is_aiming", "1"}, {"bowaim_tics", "0"}});
    level->GetVariable("cursorentity")->SetString("npc1");
    Show(kSetBow, 1);
    Hold(true);
    for (int tick = 0; tick < 6; ++tick)
        Aim();
    Hold(false);
    Aim();
    EXPECT_EQ(level->PlayerHasItem("arrow"), 1);
}
