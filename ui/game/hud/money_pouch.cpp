// The player's money is kept twice and in step: as "money" in the globals
// and as the count of the money pouch, an inventory item in the slot
// "money_index". Money comes in through AddMoney, which finds or makes the
// pouch, and goes out through SpendMoney. The merchant's prices live here
// too: the unit prices of the items, truncated to whole coins, and the
// factors by which a charmed merchant trades better.
#include "ui/game/hud/money_pouch.h"

#include "core/entities/entity.h"
#include "core/variables/variable.h"
#include "runtime/engine.h"
#include "ui/game/hud/game_ui.h"
#include "ui/game/hud/inventory_rules.h"
#include "world/game/game_screens.h"
#include "world/level/level.h"

#include <climits>
#include <cmath>
#include <string>

namespace {

constexpr const char* kMoneyPouch = "money_pouch";
constexpr const char* kCoinsInSound = "data/soundfx/coins2.wav";
constexpr const char* kCoinsOutSound = "data/soundfx/coins1.wav";

// "money_index" when it names an inventory slot; -1 (no pouch) otherwise.
int MoneyIndex() {
    const int index = VariableInt(LevelGlobals(), "money_index");
    return index >= 0 && index < CLevel::kInventorySlots ? index : -1;
}

void PlayCoins(CGameUi& hud, const char* sound) {
    if (CEntity* const panel = hud.FindEntity("container"))
        panel->PlaySound(sound, false, false, false);
}

// Truncated toward zero and held within the range of int.
int WholeCoins(double price) {
    if (!(price > INT_MIN))
        return INT_MIN;
    if (price >= static_cast<double>(INT_MAX))
        return INT_MAX;
    return static_cast<int>(price);
}

// The unit price times the count, both taken as single-precision reals,
// multiplied in double precision.
int PriceOf(const std::string& priceName, int count) {
    const float unit = VariableFloat(LevelGlobals(), priceName);
    const float items = static_cast<float>(count);
    return WholeCoins(static_cast<double>(unit) * static_cast<double>(items));
}

// The merchant whose stock is open is held by the player's charm.
bool MerchantIsCharmed() {
    CLevel* const level = FindGameLevel();
    if (!level)
        return false;
    CEntity* const merchant = level->FindEntity(VariableText(*level, "container"));
    return merchant && VariableInt(*merchant, "state_charm") > 0;
}

int ApplyCharm(int price, const char* factorName) {
    const float factor = VariableFloat(LevelGlobals(), factorName);
    return WholeCoins(static_cast<float>(price) * factor);
}

} // namespace

void CGameUi::AddMoney(int amount) {
    CVariableTable& globals = LevelGlobals();
    int pouch = MoneyIndex();
    if (pouch >= 0) {
        const CItemSlot slot = InventorySlot(pouch);
        if (slot.Item() != kMoneyPouch && slot.IsFilled())
            pouch = -1;
    }
    if (pouch < 0) {
        // Another slot, searched from the bar's window round all 40.
        const int seed = InventoryBarSeed();
        for (int i = 0; i < CLevel::kInventorySlots && pouch < 0; ++i) {
            const int j = (seed + i) % CLevel::kInventorySlots;
            if (!InventorySlot(j).IsFilled())
                pouch = j;
        }
    }
    if (pouch >= 0) {
        CItemSlot slot = InventorySlot(pouch);
        slot.AddCount(amount);
        slot.SetItem(kMoneyPouch);
        globals.GetVariable("money")->SetInt(slot.Count());
        globals.GetVariable("money_index")->SetInt(pouch);
    } else if (CLevel* const level = FindGameLevel()) {
        level->CreateWorldItem(kMoneyPouch, amount);
    }
    PlayCoins(*this, kCoinsInSound);
}

void CGameUi::SpendMoney(int amount) {
    CVariable& money = *LevelGlobals().GetVariable("money");
    money.SetInt(AddCounts(money.GetInt(), -amount));
    if (const int pouch = MoneyIndex(); pouch >= 0)
        InventorySlot(pouch).SetCount(money.GetInt());
    PlayCoins(*this, kCoinsOutSound);
}

int CGameUi::GetBuyPrice(const std::string& item, int count) const {
    int price = PriceOf("item_price_buying_" + item, count);
    if (MerchantIsCharmed())
        price = ApplyCharm(price, "charm_buy_discount");
    return price < 1 ? 1 : price;
}

int CGameUi::GetSellPrice(const std::string& item, int count) const {
    const int price = PriceOf("item_price_selling_" + item, count);
    // Nothing (or less) is no price: the merchant takes no such item.
    if (price < 1)
        return 0;
    return MerchantIsCharmed() ? ApplyCharm(price, "charm_sell_increase") : price;
}

void AddMoneyThroughHud(CEngine& engine, int amount) {
    if (auto* const hud = dynamic_cast<CGameUi*>(engine.FindProcess("ui")))
        hud->AddMoney(amount);
    else
        PutMoneyInPouch(engine, amount);
}
