// Money goes into the pouch the inventory holds, or makes one, or lies in
// the world when no slot is free; the merchant's prices are whole coins.
#include "tests/ui/trade_fixture.h"
#include "ui/game/hud/money_pouch.h"

#include <ostream>

namespace {

// One row of the add-money table: the pouch index and search seed as saved data holds them, what
// lies in the slots beforehand, and the slot and "item:count" text the 12 added coins must end in.
struct SAddMoneyCase {
    friend void PrintTo(const SAddMoneyCase& c, std::ostream* out) { *out << c.name; }
    const char* name;
    int moneyIndex;
    int seed;
    // Slots holding a sword before the money comes (slot 4 aside).
    std::vector<int> swords;
    const char* slot4; // "pouch", "sword", "stale pouch" (empty), or ""
    // The slot the coins must land in, which is also the index the money must point at afterwards.
    int expectSlot;
    // Written as "name:count"; the number after the colon is also the money total the test
    // expects.
    std::string expectShown;
};

class AddMoneyCases : public TradeTest, public ::testing::WithParamInterface<SAddMoneyCase> {};

TEST_P(AddMoneyCases, FindsOrMakesThePouch) {
    const SAddMoneyCase& c = GetParam();
    SetGlobal("inventory_seed", std::to_string(c.seed));
    SetGlobal("money_index", std::to_string(c.moneyIndex));
    // Every row starts the total at 30, so a result of 12 shows the total was rebuilt from the
    // found slot rather than added onto this global.
    SetGlobal("money", "30");
    for (const int j : c.swords)
        SetSlot(j, "sword", 1);
    const std::string slot4 = c.slot4;
    if (slot4 == "pouch")
        SetSlot(4, "money_pouch", 30);
    else if (slot4 == "sword")
        SetSlot(4, "sword", 1);
    else if (slot4 == "stale pouch")
        SetSlot(4, "money_pouch", 0);

    hud->AddMoney(12);

    EXPECT_EQ(Slot(c.expectSlot), c.expectShown);
    EXPECT_EQ(MoneyIndex(), c.expectSlot);
    // The total is read back from the expected text, so "money_pouch:42" demands a total of 42:
    // the pouch count and the money must agree.
    EXPECT_EQ(Money(), std::stoi(c.expectShown.substr(c.expectShown.find(':') + 1)));
    // Exactly one coin sound is played per add, whichever way the slot was found.
    EXPECT_EQ(sounds.played, std::vector<std::string>{"data/soundfx/coins2.wav"});
}

// Traced rows: with a sword in slot 4 and seed 10, slots 10 and 11 are taken, so the pouch goes to
// 12; with seed 30 and slots 30 to 39 full, the search passes slot 39 and lands on 0; a seed of 27
// is searched from 25, and 39 from 30.
INSTANTIATE_TEST_SUITE_P(
    Table, AddMoneyCases,
    ::testing::Values(
        SAddMoneyCase{"IntoThePouch", 4, 0, {}, "pouch", 4, "money_pouch:42"},
        SAddMoneyCase{"EmptySlotBecomesThePouch", 4, 0, {}, "", 4, "money_pouch:12"},
        SAddMoneyCase{"StalePouchKeyStartsFromNothing", 4, 0, {}, "stale pouch", 4, "money_pouch:12"},
        SAddMoneyCase{"SwordThereSearchesFromTheSeed", 4, 10, {10, 11}, "sword", 12, "money_pouch:12"},
        SAddMoneyCase{"SwordThereSeedSlotFree", 4, 10, {}, "sword", 10, "money_pouch:12"},
        SAddMoneyCase{"SearchWrapsPastTheLastSlot",
                      4,
                      30,
                      {30, 31, 32, 33, 34, 35, 36, 37, 38, 39},
                      "sword",
                      0,
                      "money_pouch:12"},
        // Saved data may name a slot that does not exist: no pouch then.
        SAddMoneyCase{"IndexPastTheSlotsCountsAsNoPouch", 57, 0, {0}, "", 1, "money_pouch:12"},
        SAddMoneyCase{"NegativeIndexCountsAsNoPouch", -3, 0, {}, "", 0, "money_pouch:12"},
        // A seed read from saved data is brought onto the bar's steps.
        SAddMoneyCase{"UnevenSeedIsBroughtOntoAStep", 4, 27, {}, "sword", 25, "money_pouch:12"},
        SAddMoneyCase{"SeedPastTheLastStepIsBroughtBack", 4, 39, {}, "sword", 30, "money_pouch:12"}),
    [](const ::testing::TestParamInfo<SAddMoneyCase>& info) { return info.param.name; });

// All 40 slots hold swords and the index points at one, so the 12 coins become a single new world
// entity with count "12", and no slot changes.
TEST_F(TradeTest, MoneyForAFullInventoryLiesInTheWorld) {
    for (int j = 0; j < 40; ++j)
        SetSlot(j, "sword", 1);
    SetGlobal("money", "30");
    SetGlobal("money_index", "4");
    const int entitiesBefore = Level()->GetEntityCount();

    hud->AddMoney(12);

    ASSERT_EQ(Level()->GetEntityCount(), entitiesBefore + 1);
    bool found = false;
    for (int i = 0; i < Level()->GetEntityCount(); ++i) {
        CEntity& entity = *Level()->GetEntityAt(i);
        if (std::string(entity.GetVariable("count")->GetString()) == "12")
            found = true;
    }
    EXPECT_TRUE(found);
    EXPECT_EQ(sounds.played, std::vector<std::string>{"data/soundfx/coins2.wav"});
    for (int j = 0; j < 40; ++j)
        EXPECT_EQ(Slot(j), "sword:1");
}

// Spending 10 of 25 leaves 15 in slot 6; spending the other 15 clears that slot to an empty name
// with count 0, and each spend plays coins1 once.
TEST_F(TradeTest, SpendingTheLastCoinEmptiesThePouchSlot) {
    SetPouch(6, 25);
    hud->SpendMoney(10);
    EXPECT_EQ(Money(), 15);
    EXPECT_EQ(Slot(6), "money_pouch:15");
    hud->SpendMoney(15);
    EXPECT_EQ(Money(), 0);
    EXPECT_EQ(Slot(6), ":0");
    EXPECT_EQ(sounds.played,
              (std::vector<std::string>{"data/soundfx/coins1.wav", "data/soundfx/coins1.wav"}));
}

// Index 57 names no slot, so only the total drops, and no inventory_count57 variable is created
// for it.
TEST_F(TradeTest, SpendingWithAnIndexPastTheSlotsWritesNoSlot) {
    SetGlobal("money", "25");
    SetGlobal("money_index", "57");
    hud->SpendMoney(5);
    EXPECT_EQ(Money(), 20);
    EXPECT_EQ(game->FindVariable("inventory_count57"), nullptr);
}

// One price row: the per-unit price text, the stack size, the merchant's charm and the charm
// factor, which counts only while the charm is above 0.
struct SPriceCase {
    friend void PrintTo(const SPriceCase& c, std::ostream* out) { *out << c.name; }
    const char* name;
    bool buying;
    const char* unit;
    int count;
    int charm;
    const char* factor;
    int expect;
};

class PriceCases : public TradeTest, public ::testing::WithParamInterface<SPriceCase> {};

TEST_P(PriceCases, WholeCoinsForTheStack) {
    const SPriceCase& c = GetParam();
    OpenMerchant();
    merchant->GetVariable("state_charm")->SetInt(c.charm);
    // The factor not under test is set to 9, so applying the wrong one would show up as a
    // different price.
    SetGlobal("charm_buy_discount", c.buying ? c.factor : "9");
    SetGlobal("charm_sell_increase", c.buying ? "9" : c.factor);
    SetGlobal(std::string(c.buying ? "item_price_buying_" : "item_price_selling_") + "dagger", c.unit);
    const int price = c.buying ? hud->GetBuyPrice("dagger", c.count) : hud->GetSellPrice("dagger", c.count);
    EXPECT_EQ(price, c.expect);
}

// Worked rows: buying 3 at 2.5 gives 7.5, truncated to 7, and charm 5 with 0.8 makes that 5.6,
// truncated to 5; selling 3 at 4.5 gives 13, and charm with 1.5 gives 19.5, truncated to 19; a
// million at a million is held at 2147483647; a purchase costs at least 1, and an item priced at 0
// or less, or unpriced, sells for 0.
INSTANTIATE_TEST_SUITE_P(
    Table, PriceCases,
    ::testing::Values(SPriceCase{"BuyTruncated", true, "2.5", 3, 0, "0.8", 7},
                      SPriceCase{"BuyAtLeastOne", true, "0.2", 1, 0, "0.8", 1},
                      SPriceCase{"BuyMissingPriceCostsOne", true, "", 4, 0, "0.8", 1},
                      SPriceCase{"BuyCharmDiscountsTheTruncatedPrice", true, "2.5", 3, 5, "0.8", 5},
                      SPriceCase{"BuyCharmNeverBelowOne", true, "1", 1, 5, "0.1", 1},
                      // 0.7 held in single precision is just below 0.7: ten cost 6.
                      SPriceCase{"BuySinglePrecisionUnit", true, "0.7", 10, 0, "1", 6},
                      SPriceCase{"BuyHugeStackHeldAtTheLargestInt", true, "1000000", 1000000, 0, "1",
                                 2147483647},
                      SPriceCase{"SellTruncated", false, "4.5", 3, 0, "1.5", 13},
                      SPriceCase{"SellCharmRaisesTheTruncatedPrice", false, "4.5", 3, 5, "1.5", 19},
                      SPriceCase{"SellNothingWorthCannotBeSold", false, "0.4", 2, 5, "1.5", 0},
                      SPriceCase{"SellMissingPriceCannotBeSold", false, "", 2, 0, "1.5", 0},
                      SPriceCase{"SellNegativePriceCannotBeSold", false, "-3", 2, 0, "1.5", 0},
                      SPriceCase{"SellCharmOnlyWhileAboveZero", false, "4.5", 3, -1, "1.5", 13}),
    [](const ::testing::TestParamInfo<SPriceCase>& info) { return info.param.name; });

// The handler adds through the hud: the pouch in slot 3 goes from 10 to 15, with one coins2 sound.
TEST_F(TradeTest, MoneyHandlerUsesTheHudsPouchAndItsSound) {
    SetPouch(3, 10);
    AddMoneyThroughHud(*engine, 5);
    EXPECT_EQ(Slot(3), "money_pouch:15");
    EXPECT_EQ(Money(), 15);
    EXPECT_EQ(sounds.played, std::vector<std::string>{"data/soundfx/coins2.wav"});
}

TEST_F(TradeTest, MoneyHandlerWithoutAHudStillKeepsTheMoney) {
    engine->AddProcess("ui", new CHudStandIn);
    SetPouch(3, 10);
    AddMoneyThroughHud(*engine, 5);
    EXPECT_EQ(Slot(3), "money_pouch:15");
    EXPECT_EQ(Money(), 15);
}

} // namespace
