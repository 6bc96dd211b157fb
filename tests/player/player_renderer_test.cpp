// The renderer update: each closing animation finishes its move, the gear
// and the charge glow follow, the conditions show their icons; and the
// active weapon brought in line with what is equipped.
#include "player/player_renderer.h"

#include "player/player_actions.h"
#include "player/renderer_sets.h"
#include "tests/player/player_fixture.h"
#include "world/level/level_services.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using Values = std::vector<std::pair<const char*, const char*>>;

// One row of the renderer table: the globals and the set and animation shown before a single
// update, and the globals, set and animation expected after it.
struct RendererCase {
    const char* what;
    Values given;
    int set, animation;
    Values expected;
    int setAfter, animationAfter;
    const char* gearHolder; // the weapon gear's holder afterwards; null: none
};

// Google Test uses this overload to print a failing row by its description instead of dumping the
// struct's bytes.
void PrintTo(const RendererCase& c, std::ostream* out) { *out << c.what; }

// The rows differ only in their given state and the animation shown. For example, the slash set at
// animation 4 closes into the fight stance, while the same set at animation 3 ("no closing
// animation") leaves everything as it was. An empty expected list checks only the set, the
// animation and the gear.
const RendererCase kRows[] = {
    {"1 into the fight stance",
     {{"state", "gunaim"}, {"state_detail", "change_stance"}},
     kSetNormal,
     21,
     {{"state_detail", "stance"}},
     kSetFight,
     0,
     "dummyprimary"},
    {"1 a normal chain closes",
     {{"state", "normal"}, {"state_detail", "stance"}},
     kSetNormal,
     21,
     {{"state_detail", "stance"}},
     kSetNormal,
     21,
     "dummyprimary"},
    {"2 back to normal",
     {{"state", "normal"}, {"state_detail", "change_stance"}},
     kSetFight,
     7,
     {{"state_detail", "stance"}, {"weapon_entity", ""}},
     kSetNormal,
     0,
     nullptr},
    {"3 forced back to normal",
     {{"state", "fighting"}, {"state_detail", "stance"}},
     kSetFight,
     7,
     {{"state", "normal"}, {"state_detail", "stance"}},
     kSetNormal,
     0,
     nullptr},
    {"4a switch to the sword",
     {{"state", "bowaim"}, {"state_detail", "switch_weapon"}},
     kSetFight,
     7,
     {{"state", "fighting"}, {"state_detail", "change_stance"}},
     kSetNormal,
     8,
     "dummyprimary"},
    {"4a switch to no sword",
     {{"state", "bowaim"}, {"state_detail", "switch_weapon"}, {"prim_type", "none"}},
     kSetFight,
     7,
     {{"state", "fighting"}, {"weapon_entity", ""}},
     kSetNormal,
     8,
     nullptr},
    {"4b switch to the bow",
     {{"state", "fighting"}, {"state_detail", "switch_weapon"}, {"weapon_active", "2"}, {"sec_type", "bow"}},
     kSetFight,
     7,
     {{"state", "bowaim"}, {"state_detail", "change_stance"}},
     kSetNormal,
     8,
     nullptr},
    {"4c switch to the gun",
     {{"state", "fighting"},
      {"state_detail", "switch_weapon"},
      {"weapon_active", "2"},
      {"sec_type", "pistol"}},
     kSetFight,
     7,
     {{"state", "gunaim"}},
     kSetNormal,
     8,
     "dummysecondary"},
    {"5 slash done",
     {{"state", "fighting"}, {"state_detail", "attack"}},
     kSetSlash,
     4,
     {{"state_detail", "stance"}},
     kSetFight,
     0,
     "dummyprimary"},
    {"5 thrust done",
     {{"state", "fighting"}, {"state_detail", "attack"}},
     kSetThrust,
     4,
     {{"state_detail", "stance"}},
     kSetFight,
     0,
     "dummyprimary"},
    {"6 bow put away",
     {{"state", "normal"}, {"state_detail", "change_stance"}},
     kSetBow,
     4,
     {{"state", "normal"}, {"state_detail", "stance"}},
     kSetNormal,
     7,
     "dummyprimary"},
    {"7 bow switched",
     {{"state", "bowaim"}, {"state_detail", "switch_weapon"}, {"weapon_active", "2"}, {"sec_type", "bow"}},
     kSetBow,
     4,
     {{"state", "fighting"}, {"state_detail", "change_stance"}},
     kSetNormal,
     8,
     "dummysecondary"},
    {"7 bow switched with the gear gone",
     {{"state", "bowaim"}, {"state_detail", "switch_weapon"}, {"weapon_active", "1"}, {"weapon_entity", ""}},
     kSetBow,
     4,
     {},
     kSetNormal,
     8,
     "dummyprimary"},
    {"8 bow shot",
     {{"state", "bowaim"}, {"state_detail", "attack"}},
     kSetBow,
     4,
     {{"state_detail", "attack"}},
     kSetFight,
     0,
     "dummyprimary"},
    {"9 gun put away",
     {{"state", "normal"}, {"state_detail", "change_stance"}},
     kSetGun,
     5,
     {},
     kSetFight,
     6,
     "dummyprimary"},
    {"10 gun fired",
     {{"state", "gunaim"}, {"state_detail", "attack"}},
     kSetGun,
     5,
     {},
     kSetFight,
     0,
     "dummyprimary"},
    {"11 parried",
     {{"state", "fighting"}, {"state_detail", "stance"}},
     kSetParry,
     3,
     {},
     kSetFight,
     0,
     "dummyprimary"},
    {"no closing animation",
     {{"state", "fighting"}, {"state_detail", "attack"}},
     kSetSlash,
     3,
     {},
     kSetSlash,
     3,
     "dummyprimary"},
};

// A fixture that combines the player fixture with the parameter interface, so each row runs
// against a fresh player and level.
class RendererRowTest : public PlayerTest, public ::testing::WithParamInterface<RendererCase> {};

// Lives at namespace scope for the captureless ShowStatusIcon lambda; the icon test clears it
// before each update so that it holds only that update's icons.
std::vector<int> g_icons;

} // namespace

// Every row starts with the sword out (a weapon gear from "dummyprimary").
TEST_P(RendererRowTest, ClosingAnimationEndsTheMove) {
    const RendererCase& c = GetParam();
    // Changing stance first draws the sword, so every row starts with a "gearWeapon" entity to
    // keep or remove.
    SetPlayerAction(*level, kPlayerChangeStance);
    ASSERT_NE(level->FindEntity("gearWeapon"), nullptr);
    // The row's globals are written after the stance change, so they override whatever the action
    // itself set.
    for (const auto& [name, value] : c.given)
        Globals().GetVariable(name)->SetString(value);
    Show(c.set, c.animation);

    UpdatePlayerRenderer(*level, *player);
    for (const auto& [name, value] : c.expected)
        EXPECT_EQ(Global(name), value) << name;
    EXPECT_EQ(ShownSet(), c.setAfter);
    // renderer_index must agree with the set actually shown after the update.
    EXPECT_EQ(GlobalInt("renderer_index"), c.setAfter);
    EXPECT_EQ(player->GetAnimation(), c.animationAfter);
    // weapon_entity names the gear entity; when it is empty the lookup is expected to find
    // nothing.
    CEntity* const gear = level->FindEntity(Global("weapon_entity"));
    if (c.gearHolder) {
        ASSERT_NE(gear, nullptr);
        // The gear must carry the same renderer as the holder entity the row names, "dummyprimary"
        // for the sword or "dummysecondary" for the gun or bow.
        EXPECT_EQ(gear->GetRendererName(), level->FindEntity(c.gearHolder)->GetRendererName());
        // However it was made, day and night do not hide it.
        EXPECT_TRUE(VariableIsTrue(*gear, "light_showbyday"));
        EXPECT_TRUE(VariableIsTrue(*gear, "light_showbynight"));
    } else {
        EXPECT_EQ(gear, nullptr);
        // Checking "gearWeapon" by name makes sure the gear entity itself is gone and not merely
        // unlinked from weapon_entity.
        EXPECT_EQ(level->FindEntity("gearWeapon"), nullptr);
    }
}

// The name generator keeps only the letters and digits of each description, because Google Test
// allows only alphanumerics and underscores in names. For example, "1 into the fight stance"
// becomes "1intothefightstance". Each description must still give a unique name.
INSTANTIATE_TEST_SUITE_P(Rows, RendererRowTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<RendererCase>& info) {
                             std::string name;
                             for (const char* p = info.param.what; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p)))
                                     name += *p;
                             return name;
                         });

// A weapon switch from the sword to the bow played through its chains: the
// fight set puts the sword away (6 to 7), the normal set draws the bow (8
// to 21), and the bow stance stands. (Armour 1: its files are the test's
// own, with those chains.)
TEST_F(PlayerTest, WeaponSwitchRunsThroughTheChainsToTheNextStance) {
    // Every set file of armour 1 gets a plain renderer first, so loading finds them all.
    for (const char* file :
         {"normal.rs", "fight.rs", "dying.rs", "slash.rs", "thrust.rs", "bow.rs", "gun.rs", "parry.rs"})
        dir.Write(std::string("data/player/armor1/") + file, RendererText(24, {}, 2, true));
    // The fight and normal files are then written a second time, and the chained versions replace
    // the plain ones.
    dir.Write("data/player/armor1/fight.rs", RendererText(24, {{6, 7}}, 2, true));
    dir.Write("data/player/armor1/normal.rs", RendererText(24, {{8, 21}}, 2, true));
    // Leather has armour type 1, so loading picks the files written above, and the bow as
    // secondary gives the switch something to go to.
    SetGlobals({{"equip_armortype", "1"},
                {"equip_armor", "leather"},
                {"item_armor_type_leather", "1"},
                {"state", "fighting"},
                {"sec_type", "bow"},
                {"equip_secondary", "bow"},
                {"item_type_bow", "bow"}});
    // Because the state is "fighting", the loaded renderer is the fight set, which the assert
    // below checks.
    LoadPlayerRenderers(*level);
    ASSERT_EQ(GlobalInt("renderer_index"), kSetFight);

    ASSERT_TRUE(SetPlayerAction(*level, kPlayerSwitchWeapon));
    // weapon_active is set to 2 after the action starts, which selects the secondary weapon, the
    // bow, as the target of the switch.
    SetGlobals({{"weapon_active", "2"}});
    std::vector<std::string> seen;
    // Each tick updates the player and then the renderer. Only changes are recorded, so the list
    // shows the distinct steps whatever their length in ticks.
    for (int tick = 0; tick < 20; ++tick) {
        player->Update(false);
        UpdatePlayerRenderer(*level, *player);
        const std::string now = Global("state") + "/" + Global("state_detail") + "/" +
                                std::to_string(GlobalInt("renderer_index")) + "/" +
                                std::to_string(player->GetAnimation());
        if (seen.empty() || seen.back() != now)
            seen.push_back(now);
    }
    // Set 1 is the fight set, as asserted above. The switch plays animation 6 there, then the
    // normal set's animation 8 under bowaim/change_stance, and it ends in the stance at animation
    // 0.
    EXPECT_EQ(seen, (std::vector<std::string>{"fighting/switch_weapon/1/6", "bowaim/change_stance/0/8",
                                              "bowaim/stance/1/0"}));
    // In the bow stance there is no weapon gear left for weapon_entity to name.
    EXPECT_EQ(level->FindEntity(Global("weapon_entity")), nullptr);
}

TEST_F(PlayerTest, ConditionsShowTheirIconsAndTheGlowFollows) {
    // Only the status-icon hook is replaced, and SetLevelServices returns the old services so they
    // can be restored at the end.
    CLevelServices services = LevelServices();
    services.ShowStatusIcon = [](CLevel&, CEntity&, int icon) { g_icons.push_back(icon); };
    const CLevelServices previous = SetLevelServices(services);
    g_icons.clear();
    SetGlobals({{"state_reversal", "1"},
                {"state_poison", "5"},
                {"state_poisonrate", "0"},
                {"state_curse", "3"},
                {"state_stun", "2"}});
    UpdatePlayerRenderer(*level, *player);
    // The icons are expected in this exact order for these four conditions.
    EXPECT_EQ(g_icons, (std::vector<int>{7, 4, 13}));
    g_icons.clear();
    // After three conditions change, the next update reports a different list, so the icons are
    // worked out again on each update rather than added to the previous list.
    SetGlobals({{"state_poisonrate", "2"}, {"state_reversal", "0"}, {"state_curse", "-1"}});
    UpdatePlayerRenderer(*level, *player);
    EXPECT_EQ(g_icons, (std::vector<int>{0, 4}));
    SetLevelServices(previous);

    // The charge glow is expected to stand at the player's x and one unit below his y, with z at
    // 0.
    CEntity* const glow = level->FindEntity("sfxCharge");
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->GetPositionX(), player->GetPositionX());
    EXPECT_EQ(glow->GetPositionY(), player->GetPositionY() - 1.0f);
    EXPECT_EQ(glow->GetPositionZ(), 0.0f);
}

namespace {

// One equipment case for ValidateActiveWeapon: the globals given, the set shown, and the active
// weapon, state and set expected afterwards.
struct WeaponCase {
    const char* what;
    Values given;
    int set;
    const char* activeAfter;
    const char* stateAfter;
    int setAfter;
};

void PrintTo(const WeaponCase& c, std::ostream* out) { *out << c.what; }

// The item_type globals set in the test map longbow, pistol and buckler to a bow, a gun and a
// shield. For example, "the bow taken off" empties the secondary slot while aiming, which must
// fall back to weapon 1 and the fight set.
const WeaponCase kWeaponCases[] = {
    {"only a bow",
     {{"equip_primary", ""}, {"equip_secondary", "longbow"}, {"state", "fighting"}},
     kSetFight,
     "2",
     "bowaim",
     kSetFight},
    {"only a shield",
     {{"equip_primary", ""}, {"equip_secondary", "buckler"}, {"state", "fighting"}},
     kSetFight,
     "1",
     "fighting",
     kSetFight},
    {"the bow taken off",
     {{"weapon_active", "2"}, {"equip_secondary", ""}, {"state", "bowaim"}},
     kSetBow,
     "1",
     "fighting",
     kSetFight},
    {"a gun in place of the bow",
     {{"weapon_active", "2"}, {"equip_secondary", "pistol"}, {"state", "bowaim"}},
     kSetBow,
     "2",
     "gunaim",
     kSetGun},
    {"a bow in place of the gun",
     {{"weapon_active", "2"}, {"equip_secondary", "longbow"}, {"state", "gunaim"}},
     kSetGun,
     "2",
     "bowaim",
     kSetBow},
    {"normal state stays",
     {{"weapon_active", "2"}, {"equip_secondary", "pistol"}, {"state", "normal"}},
     kSetNormal,
     "2",
     "normal",
     kSetNormal},
};

class ActiveWeaponTest : public PlayerTest, public ::testing::WithParamInterface<WeaponCase> {};

} // namespace

TEST_P(ActiveWeaponTest, FollowsTheEquipment) {
    const WeaponCase& c = GetParam();
    // The defaults are the sword as the active primary weapon, and each case's globals override
    // them.
    SetGlobals({{"weapon_active", "1"},
                {"equip_primary", "sword"},
                {"item_type_longbow", "bow_long"},
                {"item_type_pistol", "gun_light"},
                {"item_type_buckler", "shield"}});
    for (const auto& [name, value] : c.given)
        Globals().GetVariable(name)->SetString(value);
    // Animation 2 at frame 3 is a pose that is not the start of a set, so the test can tell
    // whether the validation kept or reset it.
    Show(c.set, 2);
    player->SetFrame(3);
    ValidateActiveWeapon(*level);
    EXPECT_EQ(Global("weapon_active"), c.activeAfter);
    EXPECT_EQ(Global("state"), c.stateAfter);
    EXPECT_EQ(ShownSet(), c.setAfter);
    // The animation and frame carry over when the set stays the same or the new set is the gun or
    // the bow. For example, "a gun in place of the bow" keeps animation 2 at frame 3, while "the
    // bow taken off" goes to the fight set at animation 0.
    if (c.setAfter == c.set || c.setAfter == kSetGun || c.setAfter == kSetBow) {
        // Between the bow and the gun the animation goes on.
        EXPECT_EQ(player->GetAnimation(), 2);
        EXPECT_EQ(player->GetFrame(), 3);
    } else {
        EXPECT_EQ(player->GetAnimation(), 0);
    }
}

// The same letters-and-digits naming as the renderer table, so each case's description is its test
// name.
INSTANTIATE_TEST_SUITE_P(Equipment, ActiveWeaponTest, ::testing::ValuesIn(kWeaponCases),
                         [](const ::testing::TestParamInfo<WeaponCase>& info) {
                             std::string name;
                             for (const char* p = info.param.what; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p)))
                                     name += *p;
                             return name;
                         });
