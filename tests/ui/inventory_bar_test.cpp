// The inventory bar: clicks take, put, stack and swap; coins and pouches
// go into the money; the number keys eat food; the second button returns,
// combines and switches the cursor's mode; the arrows scroll the window.
#include "tests/ui/trade_fixture.h"

#include <ostream>

namespace {

// One row of the click table: the inventory before, the click on slot 7, and the slot, cursor and
// money expected after it.
struct SClickCase {
    // Makes gtest print the row's name for a failing case instead of a dump of its bytes.
    friend void PrintTo(const SClickCase& c, std::ostream* out) { *out << c.name; }
    const char* name;
    // Slot 7 and the cursor before, as "key:count"; slot 4 holds the pouch
    // of 30 coins when pouchAt4.
    const char* slotItem;
    // A count of 0 with a key set leaves a stale key on an empty slot; the table expects such a
    // slot to read ":0", or to take the cursor's item.
    int slotCount;
    const char* cursorItem;
    int cursorCount;
    // When false, slot 4 is empty even though "money_index" still says 4, so a pouch put on slot 7
    // becomes the pouch, and the index moves to 7.
    bool pouchAt4;
    // kClick or kDoubleClick, passed as they are to InventoryClickSlot.
    int events;
    // Expected strings use the same "key:count" form; an emptied slot or cursor reads ":0", with
    // its key cleared.
    const char* expectSlot;
    const char* expectCursor;
    int expectMoney;
    int expectMoneyIndex;
};

// Runs each SClickCase on a fresh TradeTest.
class ClickSlotCases : public TradeTest, public ::testing::WithParamInterface<SClickCase> {};

TEST_P(ClickSlotCases, MovesItemsAndMoney) {
    const SClickCase& c = GetParam();
    // The second value is the handful taken per click. Taking from 12 arrows gives slot 7, cursor
    // 5; taking from 3 gives all 3. "gem" has none here, so it is never picked up.
    DefineItem("arrows", "5");
    DefineItem("sword", "1");
    DefineItem("money_pouch", "1000");
    // Money of 30 indexed at slot 4, matching the 30-coin pouch that SetSlot puts there when
    // pouchAt4 is set.
    SetGlobal("money", "30");
    SetGlobal("money_index", "4");
    if (c.pouchAt4)
        SetSlot(4, "money_pouch", 30);
    SetSlot(7, c.slotItem, c.slotCount);
    SetCursor(c.cursorItem, c.cursorCount);

    hud->InventoryClickSlot(7, c.events);

    EXPECT_EQ(Slot(7), c.expectSlot);
    EXPECT_EQ(Cursor(), c.expectCursor);
    EXPECT_EQ(Money(), c.expectMoney);
    EXPECT_EQ(MoneyIndex(), c.expectMoneyIndex);
}

// Coins never land in a slot. With the pouch at 4, a cursor of 9 coins makes the money 30 + 9 =
// 39, and a cursor pouch of 20 makes it 50. Without that pouch, a cursor pouch of 20 dropped on
// slot 7 becomes the money: 20, or 5 + 20 = 25 onto a pouch already there, with the index 7.
// Taking the pouch itself off its slot leaves money 30 and index 4 as they were.
INSTANTIATE_TEST_SUITE_P(
    Table, ClickSlotCases,
    ::testing::Values(
        SClickCase{"TakesAHandful", "arrows", 12, "", 0, true, kClick, "arrows:7", "arrows:5", 30, 4},
        SClickCase{"TakesWhatIsLeft", "arrows", 3, "", 0, true, kClick, ":0", "arrows:3", 30, 4},
        SClickCase{"DoubleClickTakesASecondHandful", "arrows", 7, "arrows", 5, true, kDoubleClick, "arrows:2",
                   "arrows:10", 30, 4},
        SClickCase{"NoHandfulTakesNothing", "gem", 2, "", 0, true, kClick, "gem:2", ":0", 30, 4},
        SClickCase{"EmptySlotEmptyCursorNothing", "arrows", 0, "", 0, true, kClick, ":0", ":0", 30, 4},
        SClickCase{"StacksTheSameItem", "arrows", 6, "arrows", 4, true, kClick, "arrows:10", ":0", 30, 4},
        SClickCase{"SwapsAnotherItem", "sword", 1, "arrows", 4, true, kClick, "arrows:4", "sword:1", 30, 4},
        SClickCase{"PlacesOnAnEmptySlotWithAStaleKey", "sword", 0, "arrows", 4, true, kClick, "arrows:4",
                   ":0", 30, 4},
        SClickCase{"CoinsGoIntoThePouchNeverTheSlot", "sword", 1, "coins", 9, true, kClick, "sword:1", ":0",
                   39, 4},
        SClickCase{"PouchJoinsThePouchInTheInventory", "sword", 1, "money_pouch", 20, true, kClick, "sword:1",
                   ":0", 50, 4},
        SClickCase{"PouchWithoutAnotherBecomesThePouch", "", 0, "money_pouch", 20, false, kClick,
                   "money_pouch:20", ":0", 20, 7},
        SClickCase{"PouchOnItsOwnSlotStacks", "money_pouch", 5, "money_pouch", 20, false, kClick,
                   "money_pouch:25", ":0", 25, 7},
        SClickCase{"TakingThePouchLeavesTheMoney", "money_pouch", 30, "", 0, false, kClick, ":0",
                   "money_pouch:30", 30, 4}),
    [](const ::testing::TestParamInfo<SClickCase>& info) { return info.param.name; });

// An index of 57 lies past every slot, so it counts as no pouch: the cursor pouch goes onto slot
// 7, whose count of 0 leaves only a stale key, and money and index follow it.
TEST_F(TradeTest, PouchOnTheCursorWithAnIndexPastTheSlotsIsPutDown) {
    SetGlobal("money_index", "57");
    SetSlot(7, "sword", 0);
    SetCursor("money_pouch", 20);
    hud->InventoryClickSlot(7, kClick);
    EXPECT_EQ(Slot(7), "money_pouch:20");
    EXPECT_EQ(MoneyIndex(), 7);
    EXPECT_EQ(Money(), 20);
}

// The script raises "found" only when it runs. The first click puts the gem in slot 3 and runs it;
// the second takes the gem back onto the cursor; putting it in slot 9 must not run it again, so
// "found" ends at "1".
TEST_F(TradeTest, AcquireScriptRunsTheFirstTimeTheItemIsPutInOnly) {
    SetGlobal("item_acquirescript_gem", "globals.found = globals.found + 1;");
    DefineItem("gem", "1");
    SetCursor("gem", 1);
    hud->InventoryClickSlot(3, kClick);
    hud->InventoryClickSlot(3, kClick);
    EXPECT_EQ(Cursor(), "gem:1");
    hud->InventoryClickSlot(9, kClick);
    EXPECT_EQ(Global("found"), "1");
    EXPECT_EQ(Slot(9), "gem:1");
}

// Cursor mode 1 examines: the item's name goes into the level's "examine_name", and neither the
// slot nor the cursor changes.
TEST_F(TradeTest, ExamineModeShowsTheItem) {
    SetGlobal("cursor_mode", "1");
    SetGlobal("item_name_gem", "Green gem");
    SetSlot(3, "gem", 1);
    hud->InventoryClickSlot(3, kClick);
    EXPECT_EQ(LevelVariable("examine_name"), "Green gem");
    EXPECT_EQ(Slot(3), "gem:1");
    EXPECT_EQ(Cursor(), ":0");
}

// The window moves by five and stops at its ends; a scroll at an end still
// tells the HUD that the bar moved.
TEST_F(TradeTest, ArrowsScrollTheBarWindow) {
    // Each row gives a starting window, the arrow element pressed, and the window expected after
    // it. For example, 10 plus a step of five gives 15, and 37 is brought back to the end at 30.
    const struct {
        const char* seed;
        const char* arrow;
        int expect;
    } cases[] = {{"10", "inventoryright", 15},
                 {"10", "inventoryleft", 5},
                 {"30", "inventoryright", 30},
                 {"0", "inventoryleft", 0},
                 {"37", "inventoryright", 30}};
    for (const auto& c : cases) {
        SetGlobal("inventory_seed", c.seed);
        // Cleared before every row, so the check below sees only the flag set by this row's arrow.
        hud->GetVariable("scroll_flag")->SetBool(false);
        hud->UpdateInventory(c.arrow, kUiWentDown);
        EXPECT_EQ(game->GetVariable("inventory_seed")->GetInt(), c.expect) << c.seed << " " << c.arrow;
        EXPECT_TRUE(hud->GetVariable("scroll_flag")->IsTrue());
    }
}

// With no element and no event the tick still snaps the window start onto the grid of fives within
// 0 to 30: 33 goes down to 30 and -4 up to 0.
TEST_F(TradeTest, AWindowStartFromSavedDataIsPutOnAStepEveryTick) {
    SetGlobal("inventory_seed", "33");
    hud->UpdateInventory("", 0);
    EXPECT_EQ(Global("inventory_seed"), "30");
    SetGlobal("inventory_seed", "-4");
    hud->UpdateInventory("", 0);
    EXPECT_EQ(Global("inventory_seed"), "0");
}

// With the window at 10, bar position "inventory2" is slot 12. While "inventory_ok" is true the
// click is dropped; once it is false, the click takes a handful of 5, leaving 3.
TEST_F(TradeTest, BarClickUsesTheWindowAndIsSuppressedAfterEating) {
    DefineItem("arrows", "5");
    SetGlobal("inventory_seed", "10");
    SetSlot(12, "arrows", 8);
    hud->GetVariable("inventory_ok")->SetBool(true);
    hud->UpdateInventory("inventory2", kClick);
    EXPECT_EQ(Slot(12), "arrows:8");

    hud->GetVariable("inventory_ok")->SetBool(false);
    hud->UpdateInventory("inventory2", kClick);
    EXPECT_EQ(Slot(12), "arrows:3");
    EXPECT_EQ(Cursor(), "arrows:5");
}

// With a chest open, the bar neither takes the click nor records the hover, so slot 2 keeps its 8
// arrows.
TEST_F(TradeTest, BarClicksAreThePanelsWhileAContainerIsOpen) {
    DefineItem("arrows", "5");
    SetSlot(2, "arrows", 8);
    OpenChest();
    hud->UpdateInventory("inventory2", kClick | kUiHovered);
    EXPECT_EQ(Slot(2), "arrows:8");
    EXPECT_EQ(Hud("hover_inventory"), "");
}

// Only a filled slot sets "hover_inventory"; hovering the empty slot 5 leaves it at "6".
TEST_F(TradeTest, HoverOverAFilledSlotMarksItForDrawingOnTop) {
    SetSlot(6, "gem", 1);
    hud->UpdateInventory("inventory6", kUiHovered);
    EXPECT_EQ(Hud("hover_inventory"), "6");
    hud->UpdateInventory("inventory5", kUiHovered);
    EXPECT_EQ(Hud("hover_inventory"), "6");
}

// Bread is food with a script that counts meals; the sword is a weapon, so its number key is not
// eating.
class QuickUseTest : public TradeTest {
protected:
    QuickUseTest() {
        SetGlobal("item_type_bread", "food");
        SetGlobal("item_foodscript_bread", "globals.eaten = globals.eaten + 1;");
        SetGlobal("item_type_sword", "weapon");
        SetGlobal("item_perclick_sword", "1");
    }
};

// Key 1 + 2 is bar position 2, which is slot 2 with the window at 0. QuickUseItem's true result,
// fed into "inventory_ok", makes the same tick's click on that slot do nothing, so the cursor
// stays empty.
TEST_F(QuickUseTest, NumberKeyEatsFoodOnceAndSuppressesTheClick) {
    SetSlot(2, "bread", 2);
    PressKey(kScanKey1 + 2);
    const bool ate = hud->QuickUseItem();
    hud->GetVariable("inventory_ok")->SetBool(ate);
    hud->UpdateInventory("inventory2", kClick);
    EXPECT_TRUE(ate);
    EXPECT_EQ(Slot(2), "bread:1");
    EXPECT_EQ(Global("eaten"), "1");
    EXPECT_EQ(SaidLines(), std::vector<std::string>{"say_gulp"});
    EXPECT_EQ(Cursor(), ":0");
}

// A false result leaves "inventory_ok" false, so the click goes through and picks the sword up,
// and no line is said.
TEST_F(QuickUseTest, NumberKeyOnAnythingButFoodIsAClick) {
    SetSlot(2, "sword", 1);
    PressKey(kScanKey1 + 2);
    const bool ate = hud->QuickUseItem();
    hud->GetVariable("inventory_ok")->SetBool(ate);
    hud->UpdateInventory("inventory2", kClick);
    EXPECT_FALSE(ate);
    EXPECT_EQ(Cursor(), "sword:1");
    EXPECT_TRUE(SaidLines().empty());
}

// The tenth position in a window starting at 25 is slot 25 + 9 = 34.
TEST_F(QuickUseTest, KeysFollowTheBarWindow) {
    SetGlobal("inventory_seed", "25");
    SetSlot(34, "bread", 3);
    PressKey(11); // the 0 key: the tenth bar position
    EXPECT_TRUE(hud->QuickUseItem());
    EXPECT_EQ(Slot(34), "bread:2");
}

TEST_F(QuickUseTest, NothingWhileTextIsTyped) {
    SetSlot(0, "bread", 2);
    char line[32] = "";
    // An active text line takes the keys, so the number key does not eat; the line is removed
    // again afterwards.
    engine->GetInput().SetInputLine(line, sizeof line, 0);
    PressKey(kScanKey1);
    EXPECT_FALSE(hud->QuickUseItem());
    engine->GetInput().SetInputLine(nullptr, 0, 0);
    EXPECT_EQ(Slot(0), "bread:2");
}

// Neither a tick with no key nor a key on a slot counting 0 eats. "eaten" staying unset shows that
// the food script never ran.
TEST_F(QuickUseTest, NoKeyOrAnEmptySlotEatsNothing) {
    Poll();
    EXPECT_FALSE(hud->QuickUseItem());
    SetSlot(4, "bread", 0);
    PressKey(kScanKey1 + 4);
    EXPECT_FALSE(hud->QuickUseItem());
    EXPECT_EQ(Global("eaten"), "");
}

// The second mouse button: over a bar slot or an equipment slot, and away
// from every HUD element.
struct SSecondButtonCase {
    friend void PrintTo(const SSecondButtonCase& c, std::ostream* out) { *out << c.name; }
    const char* name;
    const char* element; // "" when pressed away from the HUD
    // The game state ("normal", "astral", "fighting"), which decides whether a press away from the
    // HUD may switch the cursor's mode.
    const char* state;
    const char* cursorItem;
    int cursorCount;
    const char* expectCursor;
    // Expected "cursor_mode" afterwards: 0 for the hand, 1 for examine.
    int expectMode;
    const char* expectSlot0;
    const char* expectSlot3;
    int expectMoney;
};

class SecondButtonCases : public TradeTest, public ::testing::WithParamInterface<SSecondButtonCase> {};

// Slot 0 starts empty and slot 3 holds 6 arrows; the pouch set here holds the money of 10 that the
// table expects.
TEST_P(SecondButtonCases, ReturnsCombinesOrSwitchesTheCursor) {
    const SSecondButtonCase& c = GetParam();
    SetGlobal("state", c.state);
    SetPouch(5, 10);
    SetSlot(3, "arrows", 6);
    SetCursor(c.cursorItem, c.cursorCount);
    const std::string element = c.element;
    // Away from the HUD there is no element to click, so the button is pressed on the device and
    // the update gets no element and no event; over an element it gets kUiSecondaryClick instead.
    if (element.empty())
        SecondButton(true);
    hud->UpdateInventory(element, element.empty() ? 0 : kUiSecondaryClick);
    EXPECT_EQ(Cursor(), c.expectCursor);
    EXPECT_EQ(game->GetVariable("cursor_mode")->GetInt(), c.expectMode);
    EXPECT_EQ(Slot(0), c.expectSlot0);
    EXPECT_EQ(Slot(3), c.expectSlot3);
    EXPECT_EQ(Money(), c.expectMoney);
}

// Away from the HUD, a held item goes back into the inventory (the sword to slot 0, arrows onto
// the 6 to make 10, coins 10 + 7 = 17), and an empty cursor switches the mode, except while
// fighting. Over a bar slot, an empty one always switches; a filled one gives its stack to the
// cursor (4 + 6 = 10). An equipment slot switches only with an empty cursor. Any other element
// does nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, SecondButtonCases,
    ::testing::Values(
        SSecondButtonCase{"AwayEmptyInNormalSwitches", "", "normal", "", 0, ":0", 1, ":0", "arrows:6", 10},
        SSecondButtonCase{"AwayEmptyInAstralSwitches", "", "astral", "", 0, ":0", 1, ":0", "arrows:6", 10},
        SSecondButtonCase{"AwayEmptyWhileFightingNothing", "", "fighting", "", 0, ":0", 0, ":0", "arrows:6",
                          10},
        SSecondButtonCase{"AwayReturnsTheItemToTheInventory", "", "normal", "sword", 1, ":0", 0, "sword:1",
                          "arrows:6", 10},
        SSecondButtonCase{"AwayJoinsTheItemsStack", "", "normal", "arrows", 4, ":0", 0, ":0", "arrows:10",
                          10},
        SSecondButtonCase{"AwayPaysCoinsIntoThePouch", "", "normal", "coins", 7, ":0", 0, ":0", "arrows:6",
                          17},
        SSecondButtonCase{"OverAnEmptyBarSlotSwitchesInAnyState", "inventory1", "fighting", "", 0, ":0", 1,
                          ":0", "arrows:6", 10},
        SSecondButtonCase{"OverAFilledBarSlotCombines", "inventory3", "normal", "arrows", 4, "arrows:10", 0,
                          ":0", ":0", 10},
        SSecondButtonCase{"OverAnEquipmentSlotSwitches", "equipprimary", "fighting", "", 0, ":0", 1, ":0",
                          "arrows:6", 10},
        SSecondButtonCase{"OverAnEquipmentSlotWithAnItemNothing", "equipprimary", "normal", "sword", 1,
                          "sword:1", 0, ":0", "arrows:6", 10},
        SSecondButtonCase{"OverAnotherElementNothing", "timeday", "normal", "", 0, ":0", 0, ":0", "arrows:6",
                          10}),
    [](const ::testing::TestParamInfo<SSecondButtonCase>& info) { return info.param.name; });

// The second button toggles the mode, so from examine (1) it goes back to the hand (0).
TEST_F(TradeTest, SecondButtonModeGoesBackToTheHandAfterExamine) {
    SetGlobal("cursor_mode", "1");
    SecondButton(true);
    hud->UpdateInventory("", 0);
    EXPECT_EQ(game->GetVariable("cursor_mode")->GetInt(), 0);
}

} // namespace
