// Casting chakra skills: the price of a slot at its level, the three kinds
// of target with their refusals and voice lines, the glow and the end of
// charging; the hot keys and the skill holders' looks.
#include "player/skill_casting.h"

#include "platform/input_device.h"
#include "player/skill_hotkeys.h"
#include "runtime/key_bindings.h"
#include "runtime/key_names.h"
#include "tests/player/player_fixture.h"
#include "tests/player/sound_recorder.h"
#include "world/level/level_services.h"

#include <array>
#include <climits>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The service lambdas capture nothing, so they record to this global: one line per skill started.
// The fixture clears it.
std::vector<std::string> g_started;

class SkillCastTest : public PlayerTest {
protected:
    SkillCastTest() {
        engine->GetInput().SetInputDevice(&device);
        engine->GetInput().AddMouseHold();
        engine->GetInput().PollInput();
        g_started.clear();
        // Copies the current services, replaces two of them and keeps the previous set so the
        // destructor can restore it.
        CLevelServices services = LevelServices();
        // Records the skill name, its level and the target's "name" variable, for example "FIRE 3
        // at npc1".
        services.StartTargetSkill = [](CLevel&, CEntity&, CEntity& target, std::string_view skill,
                                       int level) {
            g_started.push_back(std::string(skill) + " " + std::to_string(level) + " at " +
                                std::string(VariableText(target, "name")));
        };
        // Records only the skill and level. The two float arguments are ignored.
        services.StartMoveSkill = [](CLevel&, CEntity&, std::string_view skill, int level, float, float) {
            g_started.push_back(std::string(skill) + " " + std::to_string(level) + " on the ground");
        };
        previous_ = SetLevelServices(services);
        // Red slot 2 holds FIRE at level 3, targeted, costing 10 at that level from 25 red energy.
        // One paid cast therefore leaves 15.
        SetGlobals({{"chakraselected_color", "red"},
                    {"chakraselected_index", "2"},
                    {"skill_red2", "FIRE"},
                    {"skill_level_red2", "3"},
                    {"skill_type_red2", "targetted"},
                    {"skill_chakra_level3_red2", "10"},
                    {"chakra_red", "25"},
                    {"is_charging", "1"},
                    {"say_notwork0", "notwork.wav"},
                    {"say_noenergy0", "noenergy.wav"},
                    {"say_cantgo0", "cantgo.wav"}});
        // npc1 is a fighting enemy. npc2 is a friendly character standing in the normal state.
        npc = AddEntity(*level, "npc1", {{"state", "fighting"}, {"side", "hostile"}});
        friendNpc = AddEntity(*level, "npc2", {{"state", "normal"}, {"side", "friendly"}});
    }
    // Restores the services and detaches the device, so later tests do not use this fixture's
    // hooks.
    ~SkillCastTest() override {
        SetLevelServices(previous_);
        engine->GetInput().SetInputDevice(nullptr);
    }
    void Push(int action, bool down) { PushBoundInput(engine->GetInput(), device, action, down); }
    // One tick of charging with the cast key held and a click, at the entity under the cursor.
    void ClickAt(const char* cursor) {
        // The entity under the cursor is given by name through the level's "cursorentity"
        // variable.
        level->GetVariable("cursorentity")->SetString(cursor);
        Push(kActionKeyE, true);
        Push(kActionPrimaryClick, true);
        engine->GetInput().PollInput();
        UpdateSkillCast(*level, *player);
        // The click is released and polled after the update, so the next ClickAt starts with the
        // button up. The cast key stays down.
        Push(kActionPrimaryClick, false);
        engine->GetInput().PollInput();
    }

    platform::QueuedInputDevice device;
    // Records sounds for the fixture's whole life. Tests clear its list by hand.
    CSoundRecorder sounds;
    CEntity* npc = nullptr;
    CEntity* friendNpc = nullptr;

private:
    CLevelServices previous_;
};

} // namespace

TEST_F(SkillCastTest, APriceIsPaidOnlyInFull) {
    // An energy of exactly the price of 10 is enough and leaves 0.
    SetGlobals({{"chakra_red", "10"}});
    EXPECT_TRUE(CanAffordSkill(*level, "red", 2));
    EXPECT_TRUE(PaySkillCost(*level, "red", 2));
    EXPECT_EQ(GlobalInt("chakra_red"), 0);
    SetGlobals({{"chakra_red", "9"}});
    EXPECT_FALSE(CanAffordSkill(*level, "red", 2));
    // An energy of 9 is refused, and nothing is taken.
    EXPECT_FALSE(PaySkillCost(*level, "red", 2));
    EXPECT_EQ(GlobalInt("chakra_red"), 9);
}

TEST_F(SkillCastTest, SavedEnergyAndPricesAtTheEndsOfTheIntRangeAreWeighedWhole) {
    // Energy and price are written as decimal strings at the int limits. The results show no
    // wrapping.
    struct Case {
        const char* energy;
        const char* price;
        bool paid;
        int left;
    };
    for (const Case& c :
         {Case{"-2147483648", "2147483647", false, INT_MIN}, Case{"2147483647", "-2147483648", true, INT_MAX},
          Case{"5", "-2147483648", true, INT_MAX}, Case{"-5", "-2147483648", true, 2147483643}}) {
        SCOPED_TRACE(std::string(c.energy) + " " + c.price);
        SetGlobals({{"chakra_red", c.energy}, {"skill_chakra_level3_red2", c.price}});
        EXPECT_EQ(PaySkillCost(*level, "red", 2), c.paid);
        EXPECT_EQ(GlobalInt("chakra_red"), c.left);
    }
}

TEST_F(SkillCastTest, ATargettedSkillIsCastAtALivingCharacterAndHealAlsoAtHimself) {
    // The first cast at the enemy costs 10, so 25 becomes 15.
    ClickAt("npc1");
    EXPECT_EQ(g_started, std::vector<std::string>{"FIRE 3 at npc1"});
    EXPECT_EQ(GlobalInt("chakra_red"), 15);

    // The player, while FIRE is selected, and then a dying enemy are both passed over without a
    // start or any voice line.
    ClickAt("player"); // only HEAL on himself
    npc->GetVariable("state")->SetString("dying");
    ClickAt("npc1");
    EXPECT_EQ(g_started.size(), 1u);
    EXPECT_TRUE(sounds.played.empty());

    // An empty cursor plays the "notwork" line, whose name is prefixed with data/player/voices/.
    ClickAt(""); // nothing under the cursor
    EXPECT_EQ(sounds.Names(), std::vector<std::string>{"data/player/voices/notwork.wav"});

    SetGlobals({{"skill_red2", "HEAL"}});
    ClickAt("player");
    EXPECT_EQ(g_started.back(), "HEAL 3 at player");

    // An energy of 4 is below the price of 10. The "noenergy" line plays and the energy stays at
    // 4.
    SetGlobals({{"chakra_red", "4"}});
    npc->GetVariable("state")->SetString("fighting");
    sounds.played.clear();
    ClickAt("npc1");
    EXPECT_EQ(sounds.Names(), std::vector<std::string>{"data/player/voices/noenergy.wav"});
    EXPECT_EQ(GlobalInt("chakra_red"), 4);
}

TEST_F(SkillCastTest, ASkillForBothIsCastAtAnEnemyAndOtherwiseOnTheGround) {
    // With this type, a friendly character under the cursor gives a ground cast at the mouse point
    // 60 units ahead.
    SetGlobals({{"skill_type_red2", "target_both"}});
    g_mouseWorldX = player->GetPositionX() + 60.0f;
    g_mouseWorldY = player->GetPositionY();
    ClickAt("npc2");
    EXPECT_EQ(g_started, std::vector<std::string>{"FIRE 3 on the ground"});
    // The same character, now with a hostile original side, becomes a target.
    friendNpc->GetVariable("original_side")->SetString("hostile"); // charmed, born hostile
    ClickAt("npc2");
    EXPECT_EQ(g_started.back(), "FIRE 3 at npc2");
    // The mouse globals are shared, so they are reset for later tests.
    g_mouseWorldX = g_mouseWorldY = 0.0f;
}

TEST_F(SkillCastTest, AGroundPointWhereThePlayerWouldCollideIsRefusedUnpaid) {
    SetGlobals({{"skill_type_red2", "target_ground"}});
    // A point far outside the level: refused with "cantgo", with the energy still at 25.
    g_mouseWorldX = g_mouseWorldY = -100000.0f; // outside the play area
    ClickAt("");
    EXPECT_TRUE(g_started.empty());
    EXPECT_EQ(sounds.Names(), std::vector<std::string>{"data/player/voices/cantgo.wav"});
    EXPECT_EQ(GlobalInt("chakra_red"), 25);
    g_mouseWorldX = g_mouseWorldY = 0.0f;
}

TEST_F(SkillCastTest, BothButtonsInOneTickCastOnce) {
    level->GetVariable("cursorentity")->SetString("npc1");
    Push(kActionKeyE, true);
    Push(kActionPrimaryClick, true);
    // Both buttons are pressed in the same poll. Only one start is recorded and only one price
    // paid, leaving 15.
    Push(kActionSecondaryClick, true);
    engine->GetInput().PollInput();
    UpdateSkillCast(*level, *player);
    EXPECT_EQ(g_started, std::vector<std::string>{"FIRE 3 at npc1"});
    EXPECT_EQ(GlobalInt("chakra_red"), 15);
}

TEST_F(SkillCastTest, TheGlowTakesTheSelectedColour) {
    // The glow is the level's "sfxCharge" entity. The test stops if it is missing.
    CEntity* const glow = level->FindEntity("sfxCharge");
    ASSERT_NE(glow, nullptr);
    Push(kActionKeyE, true);
    engine->GetInput().PollInput();
    UpdateSkillCast(*level, *player);
    // Red gives targets of 1, 0.1 and 0.1 at full alpha.
    EXPECT_FLOAT_EQ(glow->GetRedTarget(), 1.0f);
    EXPECT_FLOAT_EQ(glow->GetGreenTarget(), 0.1f);
    EXPECT_FLOAT_EQ(glow->GetBlueTarget(), 0.1f);
    EXPECT_FLOAT_EQ(glow->GetAlphaTarget(), 1.0f);

    // An unknown colour word leaves the colour alone.
    SetGlobals({{"chakraselected_color", "purple"}});
    // A second update with no new poll. Green stays at 0.1 because "purple" changes nothing.
    UpdateSkillCast(*level, *player);
    EXPECT_FLOAT_EQ(glow->GetGreenTarget(), 0.1f);
}

TEST_F(SkillCastTest, ChargingEndsWhenTheCastKeyIsLetGoAndThePoseOnlyOutOfAStance) {
    Push(kActionKeyE, true);
    engine->GetInput().PollInput();
    UpdateSkillCast(*level, *player);
    // Holding the cast key keeps "is_charging" set.
    EXPECT_TRUE(VariableIsTrue(Globals(), "is_charging"));
    // The key is let go and polled twice before the next update.
    Push(kActionKeyE, false);
    engine->GetInput().PollInput();
    engine->GetInput().PollInput();

    // In a fighting stance the casting pose (normal set, animation 5) is left as it is.
    constexpr int kCastingPose = 5;
    constexpr int kPoseEnd = 7;
    player->SetAnimation(kCastingPose);
    SetGlobals({{"state", "fighting"}});
    UpdateSkillCast(*level, *player);
    EXPECT_FALSE(VariableIsTrue(Globals(), "is_charging"));
    EXPECT_EQ(player->GetAnimation(), kCastingPose);

    // In the normal state, charging ends too and the pose moves from 5 to 7.
    SetGlobals({{"state", "normal"}, {"is_charging", "1"}});
    UpdateSkillCast(*level, *player);
    EXPECT_FALSE(VariableIsTrue(Globals(), "is_charging"));
    EXPECT_EQ(player->GetAnimation(), kPoseEnd);
}

TEST_F(SkillCastTest, HotKeysSelectTheFirstSetSlotAndEndCharging) {
    // Only hot key 3 has a slot set. Pressing keys 2 and 3 together therefore selects red 3.
    SetGlobals({{"skillhotkey_color3", "red"}, {"skillhotkey_index3", "3"}, {"is_casting", "1"}});
    Push(kActionHotKey2, true);
    Push(kActionHotKey3, true);
    engine->GetInput().PollInput();
    UpdateSkillHotkeys(*level);
    EXPECT_EQ(Global("chakraselected_color"), "red");
    EXPECT_EQ(GlobalInt("chakraselected_index"), 3);
    // Selecting by hot key writes "0" to both charging and casting.
    EXPECT_EQ(Global("is_charging"), "0");
    EXPECT_EQ(Global("is_casting"), "0");
    // The holders match the red 3 row of the table in the next test.
    EXPECT_EQ(level->FindEntity("dummySkill0")->GetRendererName(), "data/specialfx/avoid.rs");
    for (const char* holder : {"dummySkill1", "dummySkill2", "dummySkill3"})
        EXPECT_EQ(level->FindEntity(holder)->GetRendererName(), "") << holder;
}

TEST_F(SkillCastTest, TheHoldersFollowTheSelectedSlot) {
    struct Case {
        const char* colour;
        int slot;
        std::array<const char*, 4> holders;
    };
    // The rows run in order on one level. A colour or slot with no looks of its own is checked
    // against the looks the row before it left.
    const Case cases[] = {
        {"red",
         0,
         {"data/specialfx/charge2.rs", "data/specialfx/aura1.rs", "data/specialfx/aura2.rs",
          "data/specialfx/hit3.rs"}},
        {"red", 3, {"data/specialfx/avoid.rs", "", "", ""}},
        {"white", 2, {"data/specialfx/teleport.rs", "", "", "data/specialfx/charge.rs"}},
        {"blue", 0, {"data/player/project/project.rs", "", "", ""}},
        {"white",
         0,
         {"data/specialfx/target1.rs", "data/specialfx/target2.rs", "", "data/specialfx/charge.rs"}},
        // Without looks of their own the holders keep the previous ones.
        {"orange",
         2,
         {"data/specialfx/target1.rs", "data/specialfx/target2.rs", "", "data/specialfx/charge.rs"}},
        {"white",
         1,
         {"data/specialfx/target1.rs", "data/specialfx/target2.rs", "", "data/specialfx/charge.rs"}},
        {"brown",
         0,
         {"data/specialfx/target1.rs", "data/specialfx/target2.rs", "", "data/specialfx/charge.rs"}},
        {"green",
         4,
         {"data/specialfx/target1.rs", "data/specialfx/target2.rs", "", "data/specialfx/charge.rs"}},
    };
    // The looks are written into a folder of the test's own, not behind the
    // link to the repository's effects.
    std::filesystem::remove(dir.Path() / "data/specialfx");
    // Recreated empty after the link is removed, so the files below land in the test's own folder.
    std::filesystem::create_directories(dir.Path() / "data/specialfx");
    for (const char* look :
         {"charge2", "aura1", "aura2", "hit3", "avoid", "teleport", "charge", "target1", "target2"})
        dir.Write(std::string("data/specialfx/") + look + ".rs", RendererText(1));
    dir.Write("data/player/project/project.rs", RendererText(1));
    for (const Case& c : cases) {
        const std::string slot = std::to_string(c.slot);
        // slot.c_str() stays valid for the call because slot outlives it.
        SetGlobals({{"chakraselected_color", c.colour}, {"chakraselected_index", slot.c_str()}});
        // Each row calls this once and then reads all four holders.
        UpdateSkillEffects(*level);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(level->FindEntity("dummySkill" + std::to_string(i))->GetRendererName(), c.holders[i])
                << c.colour << " " << c.slot << " holder " << i;
    }
}

TEST_F(SkillCastTest, HotKeysSelectNothingWhileTheSelectionKeyIsHeld) {
    SetGlobals({{"skillhotkey_color1", "green"}, {"skillhotkey_index1", "1"}});
    // With the selection key held, hot key 1 is ignored and the fixture's red selection stays.
    Push(kActionSkillSelect, true);
    Push(kActionHotKey1, true);
    engine->GetInput().PollInput();
    UpdateSkillHotkeys(*level);
    EXPECT_EQ(Global("chakraselected_color"), "red");
}
