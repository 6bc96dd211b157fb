// The container panel: items move between a chest and the cursor; at a
// merchant every move across the panel is a purchase, a sale or a return.
#include "tests/ui/trade_fixture.h"

namespace {

// Each merchant test starts with the merchant's stock slot 0 holding 20 arrows and a money pouch
// of 100 in inventory slot 9, so that Money() reads 100.
class MerchantTest : public TradeTest {
protected:
    MerchantTest() {
        // The prices the tests below bear out: arrows are taken 10 per click and bought at 1 each,
        // a dagger is bought at 9 and sold at 4.5, and a stone is bought at 2 with an empty
        // selling price, which means it cannot be sold.
        DefineItem("arrows", "10", "1", "0.5");
        DefineItem("dagger", "1", "9", "4.5");
        DefineItem("stone", "1", "2", "");
        OpenMerchant();
        SetStock(*merchant, 0, "arrows", 20);
        SetPouch(9, 100);
    }
    // True when the cursor's stack counts as the player's (already paid); false while it still
    // belongs to the merchant.
    bool Players() { return hud->GetVariable("is_item_players")->IsTrue(); }
};

TEST_F(MerchantTest, TakenItemsAreUnpaidUntilDroppedOnTheBar) {
    // A single click lifts the per-click count of 10, and a double click then takes the rest, 20
    // in all, leaving the stock slot empty without any money changing hands.
    hud->UpdateContainer("container0", kClick);
    EXPECT_EQ(Cursor(), "arrows:10");
    EXPECT_FALSE(Players());
    hud->UpdateContainer("container0", kDoubleClick);
    EXPECT_EQ(Cursor(), "arrows:20");
    EXPECT_EQ(Stock(*merchant, 0), ":0");
    EXPECT_EQ(Money(), 100);

    // Dropping the unpaid stack into the player's inventory is the purchase: 20 arrows at 1 each
    // take the pouch in slot 9 from 100 down to 80.
    hud->UpdateContainer("inventory2", kClick);
    EXPECT_EQ(Slot(2), "arrows:20");
    EXPECT_EQ(Cursor(), ":0");
    EXPECT_EQ(Money(), 80);
    EXPECT_EQ(Slot(9), "money_pouch:80");
    EXPECT_TRUE(Players());
}

TEST_F(MerchantTest, ShortOfMoneyNothingMoves) {
    SetPouch(9, 15);
    SetCursor("arrows", 20);
    // Marked as the merchant's, so the drop is a purchase of 20 arrows, which costs more than the
    // 15 in the pouch; the refusal leaves the stack, the slot and the money unchanged.
    hud->GetVariable("is_item_players")->SetBool(false);
    hud->UpdateContainer("inventory2", kClick);
    EXPECT_EQ(Cursor(), "arrows:20");
    EXPECT_EQ(Slot(2), ":0");
    EXPECT_EQ(Money(), 15);
    EXPECT_EQ(SaidLines(), std::vector<std::string>{"say_lackmoney"});
}

TEST_F(MerchantTest, SellingPaysTheTruncatedPriceAndACharmRaisesIt) {
    // Both passes run against the same merchant: the pouch and slot 3 are reset each time, but the
    // merchant's stock is not, so the second pass adds 3 daggers to the 3 sold in the first and
    // the slot then holds 6.
    for (const auto& [charm, expect] : {std::pair{0, 113}, std::pair{5, 119}}) {
        SetPouch(9, 100);
        SetSlot(3, "dagger", 3);
        SetGlobal("item_perclick_dagger", "3");
        SetGlobal("charm_sell_increase", "1.5");
        merchant->GetVariable("state_charm")->SetInt(charm);
        hud->UpdateContainer("inventory3", kClick);
        EXPECT_EQ(Cursor(), "dagger:3");
        EXPECT_TRUE(Players());
        hud->UpdateContainer("container4", kClick);
        EXPECT_EQ(Cursor(), ":0");
        // With charm 0, 3 daggers at 4.5 come to 13.5, truncated to 13, so the pouch goes from 100
        // to 113; charm 5 with the 1.5 increase pays 19 instead.
        EXPECT_EQ(Money(), expect) << "charm " << charm;
        // The stack goes where the merchant keeps daggers, not where it was dropped.
        EXPECT_EQ(Stock(*merchant, 1), charm == 0 ? "dagger:3" : "dagger:6");
        EXPECT_EQ(Stock(*merchant, 4), ":0");
    }
}

TEST_F(MerchantTest, UnpaidItemsGoBackForNothing) {
    hud->UpdateContainer("container0", kClick);
    // Dropping the unpaid arrows on another slot, container3, returns them to their stack in slot
    // 0, and no money moves.
    hud->UpdateContainer("container3", kClick);
    EXPECT_EQ(Stock(*merchant, 0), "arrows:20");
    EXPECT_EQ(Cursor(), ":0");
    EXPECT_EQ(Money(), 100);
}

TEST_F(MerchantTest, WhatHasNoSellingPriceCannotBeSoldNorGivenBack) {
    SetSlot(3, "stone", 2);
    // An item with no selling price cannot even be lifted from the inventory, and the attempt says
    // the first "say_cantsell".
    hud->UpdateContainer("inventory3", kClick);
    EXPECT_EQ(Cursor(), ":0");
    EXPECT_EQ(Slot(3), "stone:2");

    SetStock(*merchant, 1, "stone", 4);
    hud->UpdateContainer("container1", kClick);
    EXPECT_EQ(Cursor(), "stone:1");
    // Taking one stone from the stock works, but putting it back is refused with the second
    // "say_cantsell", because a stone can be neither sold nor given back.
    hud->UpdateContainer("container1", kClick);
    EXPECT_EQ(Cursor(), "stone:1");
    EXPECT_EQ(Stock(*merchant, 1), "stone:3");
    EXPECT_EQ(SaidLines(), (std::vector<std::string>{"say_cantsell", "say_cantsell"}));

    // It can still be bought.
    hud->UpdateContainer("inventory4", kClick);
    // Dropping the stone in the inventory still buys it, for 2.
    EXPECT_EQ(Slot(4), "stone:1");
    EXPECT_EQ(Money(), 98);
}

TEST_F(MerchantTest, AFullMerchantKeepsTheStackOnTheCursorUnpaid) {
    // Stones fill stock slots 0 through 49, so no slot is left to take the daggers.
    for (int i = 0; i < 50; ++i)
        SetStock(*merchant, i, "stone", 1);
    SetCursor("dagger", 2);
    hud->GetVariable("is_item_players")->SetBool(true);
    hud->UpdateContainer("container0", kClick);
    EXPECT_EQ(Cursor(), "dagger:2");
    EXPECT_EQ(Money(), 100);
}

TEST_F(MerchantTest, ReleasingTheSecondButtonBuysTheStack) {
    hud->UpdateContainer("container0", kClick);
    // Pressed away from the HUD: nothing yet.
    SecondButton(true);
    hud->UpdateContainer("", 0);
    EXPECT_EQ(Cursor(), "arrows:10");
    SecondButton(false);
    hud->UpdateContainer("", 0);
    // On release the unpaid 10 arrows land in the first inventory slot, slot 0, and are paid at 1
    // each.
    EXPECT_EQ(Cursor(), ":0");
    EXPECT_EQ(Slot(0), "arrows:10");
    EXPECT_EQ(Money(), 90);
}

TEST_F(MerchantTest, ReleasingShortOfMoneyKeepsTheStack) {
    // The 5 in the pouch is less than the 10 the lifted arrows cost, so the release buys nothing.
    SetPouch(9, 5);
    hud->UpdateContainer("container0", kClick);
    SecondButton(true);
    SecondButton(false);
    hud->UpdateContainer("", 0);
    EXPECT_EQ(Cursor(), "arrows:10");
    EXPECT_EQ(Money(), 5);
    EXPECT_EQ(SaidLines(), std::vector<std::string>{"say_lackmoney"});
}

TEST_F(MerchantTest, CombiningWithAnUnpaidStackPaysForItFirst) {
    SetSlot(3, "arrows", 5);
    hud->UpdateContainer("container0", kClick);
    // The second button over slot 3 adds that slot's 5 arrows to the 10 unpaid ones on the cursor;
    // the 10 are paid for first (100 to 90), so the combined 15 count as the player's.
    hud->UpdateContainer("inventory3", kUiSecondaryClick);
    EXPECT_EQ(Cursor(), "arrows:15");
    EXPECT_EQ(Slot(3), ":0");
    EXPECT_EQ(Money(), 90);
    // Paid once: putting the stack down costs nothing more.
    hud->UpdateContainer("inventory3", kClick);
    EXPECT_EQ(Slot(3), "arrows:15");
    EXPECT_EQ(Money(), 90);
}

TEST_F(MerchantTest, ClosingIsRefusedWhileTheCursorHoldsSomething) {
    hud->UpdateContainer("container0", kClick);
    // The first close is refused because arrows are on the cursor; once the second click has
    // returned them to the stock, the close clears the level's "container" variable.
    hud->UpdateContainer("containerclosehighlight", kUiActivated);
    EXPECT_EQ(LevelVariable("container"), "merchant");
    hud->UpdateContainer("container0", kClick);
    hud->UpdateContainer("containerclosehighlight", kUiActivated);
    EXPECT_EQ(LevelVariable("container"), "");
}

class ChestTest : public TradeTest {
protected:
    ChestTest() {
        DefineItem("arrows", "10");
        DefineItem("sword", "1");
        OpenChest();
        // Set here so that closing the panel can be seen clearing it.
        Level()->GetVariable("pauseplayer")->SetBool(true);
    }
};

TEST_F(ChestTest, ClicksTakeSwapAndStack) {
    SetStock(*chest, 1, "arrows", 14);
    // From a stack of 14, one click lifts 10 and a double click takes the other 4; a click on the
    // now empty slot puts all 14 back, and a click on a slot holding a different item swaps the
    // two stacks.
    hud->UpdateContainer("container1", kClick);
    EXPECT_EQ(Cursor(), "arrows:10");
    hud->UpdateContainer("container1", kDoubleClick);
    EXPECT_EQ(Cursor(), "arrows:14");
    EXPECT_EQ(Stock(*chest, 1), ":0");
    hud->UpdateContainer("container1", kClick);
    EXPECT_EQ(Stock(*chest, 1), "arrows:14");
    SetStock(*chest, 2, "sword", 1);
    SetCursor("arrows", 3);
    hud->UpdateContainer("container2", kClick);
    EXPECT_EQ(Stock(*chest, 2), "arrows:3");
    EXPECT_EQ(Cursor(), "sword:1");
}

// The second button over a slot of the cursor's item takes the slot's
// whole stack: the items move, they are not copied.
TEST_F(ChestTest, SecondButtonTakesTheWholeStackOfTheCursorsItem) {
    SetStock(*chest, 3, "arrows", 14);
    SetCursor("arrows", 2);
    hud->UpdateContainer("container3", kUiSecondaryClick);
    EXPECT_EQ(Cursor(), "arrows:16");
    EXPECT_EQ(Stock(*chest, 3), ":0");

    SetStock(*chest, 4, "sword", 1);
    // Over a slot holding a different item, the second button leaves both the cursor and the slot
    // as they were.
    hud->UpdateContainer("container4", kUiSecondaryClick);
    EXPECT_EQ(Cursor(), "arrows:16");
    EXPECT_EQ(Stock(*chest, 4), "sword:1");
}

TEST_F(ChestTest, SecondButtonOverASlotAtAMerchantTakesNothing) {
    OpenMerchant();
    SetStock(*merchant, 3, "arrows", 14);
    SetCursor("arrows", 2);
    // The cursor's stack is marked as the merchant's, as it is right after taking from the stock.
    hud->GetVariable("is_item_players")->SetBool(false);
    hud->UpdateContainer("container3", kUiSecondaryClick);
    EXPECT_EQ(Cursor(), "arrows:2");
    EXPECT_EQ(Stock(*merchant, 3), "arrows:14");
}

TEST_F(ChestTest, PouchPutInAChestRecountsTheMoney) {
    SetPouch(2, 40);
    // With 1000 per click, a single click lifts the whole pouch. The money still reads 40 while
    // the pouch is on the cursor and drops to 0 only once it is in the chest.
    SetGlobal("item_perclick_money_pouch", "1000");
    hud->UpdateContainer("inventory2", kClick);
    EXPECT_EQ(Money(), 40);
    hud->UpdateContainer("container0", kClick);
    EXPECT_EQ(Stock(*chest, 0), "money_pouch:40");
    EXPECT_EQ(Money(), 0);

    // The recount finds the pouch of 6 in inventory slot 11 and uses it, rather than the 40 just
    // put in the chest.
    SetSlot(11, "money_pouch", 6);
    SetCursor("money_pouch", 40);
    hud->UpdateContainer("container0", kClick);
    EXPECT_EQ(Money(), 6);
    EXPECT_EQ(MoneyIndex(), 11);
}

TEST_F(ChestTest, ClosesEvenWithAnItemOnTheCursor) {
    SetCursor("sword", 1);
    hud->UpdateContainer("containerclosehighlight", kUiActivated);
    EXPECT_EQ(LevelVariable("container"), "");
    EXPECT_EQ(LevelVariable("pauseplayer"), "0");
    EXPECT_EQ(Cursor(), "sword:1");
}

TEST_F(ChestTest, ArrowsScrollTheWindowAndMoveTheThumb) {
    // The thumb's position with a seed of 0; it moves down 2 units for each seed step, so a seed
    // of 45 puts it at y - 22.
    const float y = hud->GetTargetY();
    const struct {
        const char* seed;
        const char* arrow;
        int expect;
    } cases[] = {{"0", "containerup", 0},
                 {"0", "containerdown", 5},
                 {"45", "containerdown", 45},
                 {"47", "containerup", 40},
                 {"-5", "containerdown", 5}};
    for (const auto& c : cases) {
        Level()->GetVariable("container_seed")->SetString(c.seed);
        hud->UpdateContainer(c.arrow, kUiWentDown);
        EXPECT_EQ(Level()->GetVariable("container_seed")->GetInt(), c.expect) << c.seed << " " << c.arrow;
        EXPECT_FLOAT_EQ(hud->FindEntity("containerscroll")->GetPositionY(), y + 68.0f - 2.0f * c.expect);
    }
}

TEST_F(ChestTest, SlotsFollowTheWindow) {
    Level()->GetVariable("container_seed")->SetInt(45);
    // With the window at 45, visible slot 4 shows stock slot 49, so the click there takes the
    // sword.
    SetStock(*chest, 49, "sword", 1);
    hud->UpdateContainer("container4", kClick | kUiHovered);
    EXPECT_EQ(Cursor(), "sword:1");
    EXPECT_EQ(Hud("hover_container"), "4");
    // Hovering an inventory slot resets the container hover back to "0".
    hud->UpdateContainer("inventory1", kUiHovered);
    EXPECT_EQ(Hud("hover_container"), "0");
    EXPECT_EQ(Hud("hover_inventory"), "1");
}

TEST_F(ChestTest, AContainerThatIsGoneClosesThePanel) {
    // A container name that matches nothing closes the panel on the next update and unpauses the
    // player.
    Level()->GetVariable("container")->SetString("nobody");
    hud->UpdateContainer("container0", kClick);
    EXPECT_EQ(LevelVariable("container"), "");
    EXPECT_EQ(LevelVariable("pauseplayer"), "0");
}

} // namespace
