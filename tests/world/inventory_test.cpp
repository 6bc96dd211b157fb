// Items moving between the inventory, the cursor, a container and the
// ground, and what stays where when there is no room.
#include "tests/world/item_fixture.h"
#include "tests/world/test_script_game.h"

#include "world/level/level_globals.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// One table row: the name shown by SCOPED_TRACE, the state handed to Setup, the move run on the
// level with the player and the chest, the value that move must return, the state Describe must
// then give, and the one voice line the player must say.
struct SItemMove {
    const char* name;
    const char* before;
    std::function<int(CLevel&, CEntity& player, CEntity& chest)> move;
    int result;
    const char* after;
    // Most rows leave this empty, and an empty line means the check expects the player said
    // nothing at all.
    const char* said = "";
};

// Every row runs on the same fixture level and chest, so the loop below empties each place before
// Setup writes the row's starting state.
TEST_F(ItemsTest, ItemsStackAndSplitBetweenInventoryCursorContainerAndGround) {
    const std::vector<SItemMove> moves = {
        {"an item joins its own stack, even past a free slot", "seed=10 inv 3=gem:2",
         [](CLevel& l, CEntity&, CEntity&) { return l.AddToInventory("gem", 1); }, 3, "inv 3=gem:3"},
        {"a new item takes the first free slot from the seed, wrapping", "seed=38 inv 38=a:1 39=b:1",
         [](CLevel& l, CEntity&, CEntity&) { return l.AddToInventory("gem", 2); }, 0,
         "inv 0=gem:2 38=a:1 39=b:1"},
        {"an empty slot's stale count swallows nothing", "inv 0=gem:-3",
         [](CLevel& l, CEntity&, CEntity&) { return l.AddToInventory("gem", 2); }, 0, "inv 0=gem:2"},
        {"adding none stores nothing", "inv 0=gem:2",
         [](CLevel& l, CEntity&, CEntity&) { return l.AddToInventory("gem", 0); }, -1, "inv 0=gem:2"},
        {"a container stacks onto the slot holding the item", "chest 0=gem:1 4=ring:1",
         [](CLevel& l, CEntity&, CEntity& c) { return int(l.AddToContainer(c, "ring", 2)); }, 1,
         "chest 0=gem:1 4=ring:3"},
        {"a container fills its first empty slot", "chest 0=gem:1 1=ring:0 2=coal:1",
         [](CLevel& l, CEntity&, CEntity& c) { return int(l.AddToContainer(c, "ring", 2)); }, 1,
         "chest 0=gem:1 1=ring:2 2=coal:1"},
        {"a container takes no negative count", "chest 0=gem:1",
         [](CLevel& l, CEntity&, CEntity& c) { return int(l.AddToContainer(c, "gem", -4)); }, 0,
         "chest 0=gem:1"},
        {"taking n empties the cursor first", "cursor=gem:2 inv 7=gem:4",
         [](CLevel& l, CEntity&, CEntity&) { return l.RemoveItemsFromPlayer("gem", 5); }, 5, "inv 7=gem:1"},
        {"taking more than held takes what there is", "cursor=gem:1 inv 2=gem:1 3=ring:1",
         [](CLevel& l, CEntity&, CEntity&) { return l.RemoveItemsFromPlayer("gem", 9); }, 2, "inv 3=ring:1"},
        {"taking a negative count takes nothing", "cursor=gem:2",
         [](CLevel& l, CEntity&, CEntity&) { return l.RemoveItemsFromPlayer("gem", -3); }, 0, "cursor=gem:2"},
        {"taking every one of an item", "cursor=gem:2 inv 1=gem:3 5=ring:1",
         [](CLevel& l, CEntity&, CEntity&) { return l.RemoveItemFromPlayer("gem"); }, 5, "inv 5=ring:1"},
        {"the ground gives exactly n over several stacks", "ground gem:2 ring:1 gem:10",
         [](CLevel& l, CEntity&, CEntity&) { return l.FindEntityItems("gem", 5); }, 5, "ground ring:1 gem:7"},
        {"the ground gives a whole stack that is exactly n", "ground gem:2 gem:10",
         [](CLevel& l, CEntity&, CEntity&) { return l.FindEntityItems("gem", 2); }, 2, "ground gem:10"},
        {"n = 0 takes every lying one", "ground gem:2 ring:1 gem:10",
         [](CLevel& l, CEntity&, CEntity&) { return l.FindEntityItems("gem", 0); }, 12, "ground ring:1"},
        {"more than lies takes all that lies", "ground gem:2 gem:3",
         [](CLevel& l, CEntity&, CEntity&) { return l.FindEntityItems("gem", 20); }, 5, ""},
        {"the cursor's stack is put down", "cursor=gem:3",
         [](CLevel& l, CEntity&, CEntity&) {
             // DropCursorItem's result is not checked, so the lambda returns 0 to match the row;
             // the cursor's gem:3 must reappear as a ground item.
             l.DropCursorItem();
             return 0;
         },
         0, "ground gem:3"},
        {"a lying item is taken onto the cursor", "cursor=gem:1 ground gem:2",
         [](CLevel& l, CEntity& p, CEntity&) {
             // With skill_number reset to 0 before Setup, the one ground item Setup creates is
             // looked up as item1.
             l.UseOrExamineItem(p, *l.FindEntity("item1"), CLevel::kClickUse);
             return 0;
         },
         0, "cursor=gem:3"},
        {"a lying item of count 0 counts as one", "ground gem:0",
         [](CLevel& l, CEntity& p, CEntity&) {
             // The ground item's count is written as 0 after creation, yet the row expects one gem
             // on the cursor.
             l.UseOrExamineItem(p, *l.FindEntity("item1"), CLevel::kClickUse);
             return 0;
         },
         0, "cursor=gem:1"},
        {"another item on the cursor is not mixed", "cursor=ring:1 ground gem:2",
         [](CLevel& l, CEntity& p, CEntity&) {
             // The cursor already holds a ring, so the row expects the gem to stay on the ground
             // and say_notwork to be said.
             l.UseOrExamineItem(p, *l.FindEntity("item1"), CLevel::kClickUse);
             return 0;
         },
         0, "cursor=ring:1 ground gem:2", "say_notwork"},
        {"a lying item out of reach stays", "ground gem:2",
         [](CLevel& l, CEntity& p, CEntity&) {
             // The player moves 151 units along x from the reset point; the row expects say_toofar
             // and the item left lying.
             p.SetPosition(p.GetPositionX() + 151.0f, p.GetPositionY(), 0.0f);
             l.UseOrExamineItem(p, *l.FindEntity("item1"), CLevel::kClickUse);
             return 0;
         },
         0, "ground gem:2", "say_toofar"},
    };
    const std::string seed = Global("skill_number");
    for (const SItemMove& move : moves) {
        SCOPED_TRACE(move.name);
        // Each case starts with nothing anywhere.
        for (int j = 0; j < CLevel::kInventorySlots; ++j)
            Globals().GetVariable("inventory_count" + std::to_string(j))->SetInt(0);
        // Only counts are zeroed, because Describe shows a slot only when its count is at least 1,
        // so a slot's old item name stays hidden.
        for (int j = 0; j < CLevel::kContainerSlots; ++j)
            chest->GetVariable("container_count" + std::to_string(j))->SetInt(0);
        // Zeroing skill_number makes item names start again at item1 for each row.
        SetGlobals({{"cursor_count", "0"}, {"inventory_seed", "0"}, {"skill_number", "0"}});
        // A count of 0 takes every lying gem and ring, clearing the ground left by earlier rows.
        level->FindEntityItems("gem", 0);
        level->FindEntityItems("ring", 0);
        // The player goes back to a fixed point, because the out-of-reach row moves him.
        player->SetPosition(300.0f, -300.0f, 0.0f);
        Said().clear();

        Setup(move.before);
        EXPECT_EQ(move.move(*level, *player, *chest), move.result);
        EXPECT_EQ(Describe(), move.after);
        // An empty said expects no line at all; otherwise the player must have said exactly that
        // one line.
        EXPECT_EQ(Said(), move.said[0] ? std::vector<std::string>{move.said} : std::vector<std::string>{});
    }
}

// Every inventory slot holds rock:1, so the gem finds no slot and the call returns -1.
TEST_F(ItemsTest, AFullInventoryPutsTheItemDownAndAFullContainerRefuses) {
    for (int j = 0; j < CLevel::kInventorySlots; ++j)
        SetGlobals({{("inventory_item" + std::to_string(j)).c_str(), "rock"},
                    {("inventory_count" + std::to_string(j)).c_str(), "1"}});
    EXPECT_EQ(level->AddToInventory("gem", 4), -1);
    EXPECT_EQ(Said(), std::vector<std::string>{"say_nospace"});
    // The dropped item is looked up as "item" followed by skill_number as it stands after the
    // call.
    CEntity* const dropped = level->FindEntity("item" + Global("skill_number"));
    ASSERT_NE(dropped, nullptr);
    EXPECT_EQ(Var(*dropped, "item_name"), "gem");
    EXPECT_EQ(Var(*dropped, "count"), "4");
    EXPECT_EQ(dropped->GetRendererName(), "data/items/world/gem.rs");
    // One rock in each of the kInventorySlots slots gives 40.
    EXPECT_EQ(level->PlayerHasItem("rock"), 40);

    // Each Setup call fills one chest slot, so after the loop every container slot holds rock:1.
    for (int j = 0; j < CLevel::kContainerSlots; ++j)
        Setup("chest " + std::to_string(j) + "=rock:1");
    // A gem has no slot to stack onto and no empty slot, so it is refused; a rock stacks onto slot
    // 0, making 2.
    EXPECT_FALSE(level->AddToContainer(*chest, "gem", 1));
    EXPECT_TRUE(level->AddToContainer(*chest, "rock", 1));
    EXPECT_EQ(Var(*chest, "container_count0"), "2");
}

TEST_F(ItemsTest, WhatThePlayerHoldsCountsTheCursorAndTheSlotsByItemOrType) {
    SetGlobals({{"item_type_sword", "weapon"}, {"item_type_axe", "weapon"}, {"item_type_bread", "food"}});
    // Sword counts 1 on the cursor plus 3 in slot 4, giving 4; slot 12's count of 0 adds nothing.
    // Weapons are axe 2 plus sword 4, giving 6.
    Setup("cursor=sword:1 inv 0=axe:2 4=sword:3 9=bread:5 12=sword:0");
    EXPECT_EQ(level->PlayerHasItem("sword"), 4);
    EXPECT_EQ(level->PlayerHasItem("bow"), 0);
    EXPECT_EQ(level->PlayerHasItemType("weapon"), 6);
    EXPECT_EQ(level->PlayerHasItemType("food"), 5);
}

TEST_F(ItemsTest, TheAcquireScriptRunsOnceWhenTheItemFirstArrives) {
    // It hands out its own item again: that must not run it once more.
    CTestScriptGame game(Globals(), *level);
    SetGlobals({{"item_acquirescript_map", "globals.found = globals.found + 1; TakeItem('map', 1);"}});
    // The first map arrives, and the script counts it and hands out one more map. The second add
    // stacks onto slot 0 for a total of 3, while found stays 1.
    EXPECT_EQ(level->AddToInventory("map", 1), 0);
    EXPECT_EQ(level->AddToInventory("map", 1), 0);
    EXPECT_EQ(Global("found"), "1");
    EXPECT_EQ(level->PlayerHasItem("map"), 3);
    // The script global is emptied after its one run, so RunAcquireScript then reports false.
    EXPECT_EQ(Global("item_acquirescript_map"), "");
    EXPECT_FALSE(level->RunAcquireScript("map"));
}

TEST_F(ItemsTest, CoinsPutDownBecomeAPouchAndTheMoneyIsReadFromTheInventory) {
    SetGlobals({{"money", "99"}, {"money_index", "0"}});
    Setup("inv 2=gem:1 4=money_pouch:30");
    // Coins put down become a money_pouch item, and money is recounted from the inventory pouch in
    // slot 4 (30), not from the 12 put down.
    CEntity* const pouch = level->CreateWorldItem("coins", 12);
    ASSERT_NE(pouch, nullptr);
    EXPECT_EQ(Var(*pouch, "item_name"), "money_pouch");
    EXPECT_EQ(pouch->GetRendererName(), "data/items/world/money_pouch.rs");
    EXPECT_EQ(Global("money"), "30");
    EXPECT_EQ(Global("money_index"), "4");

    // A pouch slot with count 0 is not taken as money, so money and money_index both fall back to
    // 0.
    Setup("inv 4=money_pouch:0");
    level->CreateWorldItem("money_pouch", 1);
    EXPECT_EQ(Global("money"), "0");
    EXPECT_EQ(Global("money_index"), "0");
}

// The item's target is 30 units from the player toward the cursor: 500,-500 toward 500,-900 gives
// 500,-530.
TEST_F(ItemsTest, AnItemPutDownFallsInFrontOfThePlayerTowardTheCursor) {
    player->SetPosition(500.0f, -500.0f, 0.0f);
    g_cursorOnGround = true;
    g_mouseWorldX = 500.0f;
    g_mouseWorldY = -900.0f; // straight below: -90 degrees, wrapped to 270
    CEntity* const item = level->CreateWorldItem("gem", 1);
    g_cursorOnGround = false;
    ASSERT_NE(item, nullptr);
    EXPECT_NEAR(item->GetTargetX(), 500.0f, 0.01f);
    EXPECT_NEAR(item->GetTargetY(), -530.0f, 0.01f);
    // The item starts 64 above its target, so it falls onto it.
    EXPECT_NEAR(item->GetPositionY(), -530.0f + 64.0f, 0.01f);
    EXPECT_EQ(Var(*item, "sound_timer"), "8");
    EXPECT_EQ(Var(*item, "light_showbyday"), "1");

    // It lands, then plays its landing (any renderer with a second animation).
    item->SetRenderer("data/misc/cursor.rs");
    // Eight updates are run, the value sound_timer starts at; after them the landing animation 1
    // must be showing.
    for (int tick = 0; tick < 8; ++tick)
        level->UpdateWorldItem(*item, false);
    EXPECT_EQ(item->GetAnimation(), 1);
}

// With skill_number 2 the next name would be item3, which already exists, so the new item takes
// item4 and the crown keeps its entity.
TEST_F(ItemsTest, ANewItemDoesNotReplaceALevelItemUnderItsNumber) {
    AddEntity(*level, "item3", {{"item_name", "crown"}, {"count", "1"}});
    SetGlobals({{"skill_number", "2"}});
    CEntity* const item = level->CreateWorldItem("gem", 1);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(Var(*item, "name"), "item4");
    EXPECT_EQ(Var(*level->FindEntity("item3"), "item_name"), "crown");
}

TEST_F(ItemsTest, ItemNamesThatLeadOutOfTheDataFolderLoadNoRenderer) {
    // The item is still created, but with an empty renderer name.
    CEntity* const item = level->CreateWorldItem("../../../etc/passwd", 1);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetRendererName(), "");
}

} // namespace
