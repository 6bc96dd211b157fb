// The built-ins for items, money, trade and equipment, as scripts call
// them on a level with the player and a chest.
#include "tests/world/builtin_fixture.h"

#include <string>
#include <vector>

namespace {

using Items = BuiltinTest;

// Expected globals after one gem is given away: the call returns 1, and the first message line
// reads "Lost : Gem" in colour 4.
const char* const kLostGem = "r=1; level.message_text0=Lost : Gem; level.message_color0=4";

// GiveItem takes no more than the player holds. With a gem on the cursor and two in slot 3, asking
// for 5 returns 3 and leaves only the ring. GiveItemGround also uses lying gems: one held plus 2
// and 1 on the ground gives 4. With a count it touches the ground only for the shortfall. Holding
// 1 and asking 3 takes 2 from the ground stack of 5, which leaves gem:3 there.
TEST_F(Items, ItemsMoveBetweenThePlayerTheGroundAndContainers) {
    // Gem and ring share the type "jewel", so CheckItemType('jewel') counts 2 + 3 gems and 1 ring,
    // which makes 6. The untyped coal is not counted.
    SetGlobals({{"item_type_gem", "jewel"}, {"item_type_ring", "jewel"}});
    // Each row gives a name, the items at the start, the globals at the start, the script, whether
    // it should succeed, the items and globals expected after it, and an optional log line. A
    // failing TakeItem without a count logs "test(1)", which is the script name and its line.
    RunCases({
        {"one item given", "inv 2=gem:3", "", "globals.r = GiveItem('gem');", true, "inv 2=gem:2", kLostGem},
        {"up to the count, the cursor first", "cursor=gem:1 inv 3=gem:2 4=ring:1", "",
         "globals.r = GiveItem('gem', 5);", true, "inv 4=ring:1", "r=3; level.message_text0=Lost : Gem"},
        {"an item not held: 0 and no message", "inv 0=ring:1", "", "globals.r = GiveItem('gem');", true,
         "inv 0=ring:1", "r=0; level.message_delay0=0"},
        {"a count of 0 gives nothing", "inv 0=gem:2", "", "globals.r = GiveItem('gem', 0);", true,
         "inv 0=gem:2", "r=0; level.message_delay0=0"},
        {"a negative count gives nothing", "inv 0=gem:2", "", "globals.r = GiveItem('gem', -3);", true,
         "inv 0=gem:2", "r=0"},
        {"the ground adds every lying one without a count", "inv 0=gem:1 ground gem:2 gem:1 ring:1", "",
         "globals.r = GiveItemGround('gem');", true, "ground ring:1", "r=4; level.message_text0=Lost : Gem"},
        {"items lying twice and not held", "ground gem:1 gem:1", "", "globals.r = GiveItemGround('gem');",
         true, "", "r=2"},
        {"the ground makes up what the player lacks", "inv 0=gem:1 ground gem:5", "",
         "globals.r = GiveItemGround('gem', 3);", true, "ground gem:3", "r=3"},
        {"the ground is not searched when the player has enough", "inv 0=gem:4 ground gem:5", "",
         "globals.r = GiveItemGround('gem', 3);", true, "inv 0=gem:1 ground gem:5", "r=3"},
        {"a ground count of 0 takes nothing lying", "ground gem:5", "",
         "globals.r = GiveItemGround('gem', 0);", true, "ground gem:5", "r=0; level.message_delay0=0"},
        {"counting an item on the cursor and in slots", "cursor=gem:2 inv 4=gem:3 5=ring:1", "",
         "globals.r = CheckItem('gem');", true, "*", "r=5"},
        {"counting by type", "cursor=gem:2 inv 4=gem:3 5=ring:1 6=coal:9", "",
         "globals.r = CheckItemType('jewel');", true, "*", "r=6"},
        {"types compare exactly", "", "",
         "globals.a = IsType('gem', 'jewel'); globals.b = IsType('gem', 'Jewel');", true, "", "a=1; b=0"},
        {"items received", "inv 5=gem:1", "", "globals.r = TakeItem('gem', 2);", true, "inv 5=gem:3",
         "r=1; level.message_text0=Gained : Gem"},
        {"a count of 0 receives nothing", "", "", "globals.r = TakeItem('gem', 0);", true, "",
         "r=0; level.message_delay0=0"},
        {"TakeItem needs a count", "", "r=-", "globals.r = TakeItem('gem');", false, "", "r=-",
         "test(1):  invalid function or function parameters \"TakeItem\"\n"},
        {"items put into a container", "chest 1=gem:1", "", "PutItem('obj_chest', 'gem', 3);", true,
         "chest 1=gem:4", ""},
        {"a missing container: nothing, and the script goes on", "", "r=-",
         "PutItem('nobody', 'gem', 3); globals.r = 1;", true, "", "r=1"},
        {"no container takes a count of 0", "", "", "PutItem('obj_chest', 'gem', 0);", true, "", ""},
        {"names match in their own letter case only", "inv 0=gem:1", "", "giveitem('gem');", false,
         "inv 0=gem:1", "", "invalid function or function parameters \"giveitem\""},
    });
}

// TakeItem into an inventory with no free slot still reports the items: they are dropped on the
// ground instead.
TEST_F(Items, AFullInventoryLeavesReceivedItemsOnTheGround) {
    // Builds "inv 0=coal:1 1=coal:1 …" over every slot index, so no slot can accept a gem.
    std::string full = "inv";
    for (int j = 0; j < CLevel::kInventorySlots; ++j)
        full += " " + std::to_string(j) + "=coal:1";
    // TakeItem returns 0 here, and the message says "Dropped" rather than "Gained".
    RunCases({{"no room", full.c_str(), "", "globals.r = TakeItem('gem', 2);", true, "*",
               "r=0; level.message_text0=Dropped : Gem"}});
    // Both received gems must now lie on the level as entities.
    EXPECT_EQ(level->FindEntityItems("gem", 0), 2);
}

// OpenBuySell opens the trade panel only for an entity whose is_merchant is 1. It then sets
// container_vend to 1 and resets container_seed from 7 to 0. A plain entity, a missing entity and
// an extra argument all fail and leave level.container at "-".
TEST_F(Items, OnlyAMerchantOpensTheTradePanel) {
    RunCases({
        {"not a merchant", "", "level.container=-", "OpenBuySell('obj_chest');", false, "",
         "level.container=-"},
        {"no such entity", "", "", "OpenBuySell('nobody');", false, "", "level.container=-"},
        {"a merchant", "", "obj_chest.is_merchant=1; level.container_seed=7", "OpenBuySell('obj_chest');",
         true, "", "level.container=obj_chest; level.container_vend=1; level.container_seed=0"},
        {"exactly one argument", "", "level.container=-", "OpenBuySell('obj_chest', 1);", false, "",
         "level.container=-"},
    });
}

// A refused trade leaves the entity as it was: no empty "is_merchant" for
// the next save to write into the level's state.
TEST_F(Items, AFailedTradeAddsNothingToTheEntityItAsked) {
    CEntity* const barrel = AddEntity(*level, "obj_barrel");
    // Taking the count first means any variable created by the merchant lookup would show up as a
    // difference.
    const int before = barrel->GetVariableCount();
    EXPECT_FALSE(level->RunScriptText("test", "OpenBuySell('obj_barrel');"));
    EXPECT_EQ(barrel->GetVariableCount(), before);
    EXPECT_EQ(barrel->FindVariable("is_merchant"), nullptr);
}

// money_index names the slot holding the pouch. GiveMoney returns what is left, or -1 when
// refused. A refusal (too much, or a negative amount) changes nothing and shows no message. When
// the named slot holds something other than money_pouch, only the global money falls, 50 to 40,
// while slot counts stay. TakeMoney first puts a cursor pouch away: 50 + 30 + 10 gives 90, and
// cursor_count becomes 0.
TEST_F(Items, MoneyIsPaidOnlyWhenThePlayerHasItAndTheSlotHoldsThePouch) {
    // The player starts with 50, kept in the pouch in slot 2.
    const char* const purse = "money=50; money_index=2";
    RunCases({
        {"paying", "inv 2=money_pouch:50", purse, "globals.r = GiveMoney(30);", true, "inv 2=money_pouch:20",
         "r=20; money=20; level.message_text0=Paid : 30; level.message_color0=4"},
        {"paying all of it", "inv 2=money_pouch:50", purse, "globals.r = GiveMoney(50);", true, "",
         "r=0; money=0; level.message_text0=Paid : 50"},
        {"too little: refused whole", "inv 2=money_pouch:50", purse, "globals.r = GiveMoney(60);", true,
         "inv 2=money_pouch:50", "r=-1; money=50; level.message_delay0=0"},
        {"a negative payment is refused", "inv 2=money_pouch:50", purse, "globals.r = GiveMoney(-10);", true,
         "inv 2=money_pouch:50", "r=-1; money=50; level.message_delay0=0"},
        {"a slot that is not the pouch keeps its count", "inv 2=money_pouch:50 3=gem:4",
         "money=50; money_index=3", "globals.r = GiveMoney(10);", true, "inv 2=money_pouch:50 3=gem:4",
         "r=40; money=40"},
        {"receiving, with the pouch on the cursor put away first",
         "inv 2=money_pouch:50 cursor=money_pouch:30", purse, "globals.r = TakeMoney(10);", true,
         "inv 2=money_pouch:90", "r=90; money=90; cursor_count=0; level.message_text0=Got : 10"},
        {"a negative amount gives nothing", "inv 2=money_pouch:50", purse, "globals.r = TakeMoney(-5);", true,
         "inv 2=money_pouch:50", "r=50; money=50; level.message_delay0=0"},
        {"the money", "", purse, "globals.r = CheckMoney();", true, "*", "r=50"},
    });
}

// weapon_active is 1 after melee is chosen and 2 after a gun or bow, and a shield sets it back to
// 1. Equipping does nothing when the wanted kind is already in hand. An unwanted secondary goes
// back to the first free slot, 0 here. EquipRanged takes the first bow or gun by slot: the longbow
// in slot 4 comes before the pistol in slot 6. UnequipMelee leaves weapon_active alone, while
// UnequipSecondary sets it to 1.
TEST_F(Items, WeaponsAreTakenUpAndGivenBack) {
    // The gunbelt's type "belt_gun" contains "gun" but does not start with it, and EquipGun passes
    // it over.
    SetGlobals({{"item_type_sword", "weapon"},
                {"item_type_pistol", "gun_pistol"},
                {"item_type_longbow", "bow_long"},
                {"item_type_buckler", "shield_small"},
                {"item_type_gunbelt", "belt_gun"}});
    // Start with nothing in either hand and no weapon mode.
    const char* const bare = "equip_primary=-; equip_secondary=-; sec_type=-; weapon_active=0";
    // In the failing EquipRanged row, weapon_active is already 1 when the call fails. The script
    // stops there, so r stays "-".
    RunCases({
        {"a sword from the cursor", "cursor=sword:1 inv 0=sword:1", bare, "EquipMelee();", true,
         "inv 0=sword:1", "equip_primary=sword; weapon_active=1"},
        {"a sword from the inventory", "inv 3=gem:1 5=sword:2", bare, "EquipMelee();", true,
         "inv 3=gem:1 5=sword:1", "equip_primary=sword; weapon_active=1"},
        {"no sword: melee all the same", "inv 3=gem:1", bare, "EquipMelee();", true, "inv 3=gem:1",
         "equip_primary=-; weapon_active=1"},
        {"a sword already in hand changes nothing", "inv 5=sword:1", "equip_primary=axe; weapon_active=2",
         "EquipMelee();", true, "inv 5=sword:1", "equip_primary=axe; weapon_active=2"},
        {"a gun from the inventory", "inv 3=pistol:1", bare, "EquipGun();", true, "",
         "equip_secondary=pistol; weapon_active=2"},
        {"a gun asked for, only a bow held: the bow goes back", "",
         "equip_secondary=longbow; sec_type=bow_long; weapon_active=1", "EquipGun();", true,
         "inv 0=longbow:1", "equip_secondary=-; weapon_active=2"},
        {"a gun in hand changes nothing", "inv 3=pistol:1",
         "equip_secondary=pistol; sec_type=gun_pistol; weapon_active=1", "EquipGun();", true,
         "inv 3=pistol:1", "weapon_active=1"},
        {"a type holding the word later is no gun", "inv 3=gunbelt:1", bare, "EquipGun();", true,
         "inv 3=gunbelt:1", "equip_secondary=-; weapon_active=2"},
        {"a bow", "inv 1=longbow:1", bare, "EquipBow();", true, "",
         "equip_secondary=longbow; weapon_active=2"},
        {"a shield asked for with a gun in hand: the gun goes back", "",
         "equip_secondary=pistol; sec_type=gun_pistol; weapon_active=2", "EquipShield();", true,
         "inv 0=pistol:1", "equip_secondary=-; weapon_active=1"},
        {"ranged: the first bow or gun", "inv 4=longbow:1 6=pistol:1",
         "equip_secondary=buckler; sec_type=shield_small", "EquipRanged();", true,
         "inv 0=buckler:1 6=pistol:1", "equip_secondary=longbow; weapon_active=2"},
        {"ranged with neither held fails after taking up melee", "inv 0=buckler:1",
         "equip_secondary=-; sec_type=-; weapon_active=2; r=-", "EquipRanged(); globals.r = 1;", false,
         "inv 0=buckler:1", "weapon_active=1; r=-",
         "invalid function or function parameters \"EquipRanged\""},
        {"ranged already in hand changes nothing", "inv 0=pistol:1",
         "equip_secondary=longbow; sec_type=bow_long; weapon_active=1", "EquipRanged();", true,
         "inv 0=pistol:1", "equip_secondary=longbow; weapon_active=1"},
        {"the sword back", "", "equip_primary=sword; weapon_active=2", "UnequipMelee();", true,
         "inv 0=sword:1", "equip_primary=-; weapon_active=2"},
        {"nothing to put back", "", bare, "UnequipMelee(); UnequipSecondary();", true, "",
         "equip_primary=-; weapon_active=0"},
        {"the secondary back", "", "equip_secondary=pistol; weapon_active=2", "UnequipSecondary();", true,
         "inv 0=pistol:1", "equip_secondary=-; weapon_active=1"},
    });
}

// Outside a level (the main menu, a console "runscript") the built-ins
// that act on it fail with the interpreter's line; the reader of the
// globals still answers.
TEST_F(Items, WithoutALevelTheBuiltinsThatNeedOneFail) {
    SetGlobals({{"money", "12"}, {"inventory_count0", "3"}, {"inventory_item0", "gem"}});
    // A game process exists, yet no level is attached, as in a menu or console run.
    engine->AddProcess("game", new CProcess);
    level = nullptr;
    for (const char* script : {"GiveItem('gem');", "GiveItemGround('gem', 1);", "CheckItem('gem');",
                               "TakeItem('gem', 1);", "GiveMoney(1);", "TakeMoney(1);", "EquipMelee();",
                               "UnequipSecondary();", "PutItem('obj_chest', 'gem', 1);"}) {
        // Cleared per script so each check sees only that script's log.
        host->log.clear();
        EXPECT_FALSE(Globals().RunScriptText("test", script)) << script;
        EXPECT_NE(host->log.find("invalid function or function parameters"), std::string::npos) << script;
    }
    // The failed built-ins must leave the inventory and money globals as they were.
    EXPECT_EQ(Global("inventory_count0"), "3");
    EXPECT_EQ(Global("money"), "12");
    // Built-ins that only read globals still succeed: CheckMoney returns the 12 set above.
    EXPECT_TRUE(Globals().RunScriptText("test", "globals.r = CheckMoney(); globals.t = IsType('gem', '');"));
    EXPECT_EQ(Global("r"), "12");
    EXPECT_EQ(Global("t"), "1");
}

} // namespace
