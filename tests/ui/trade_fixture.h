// A running game on a small market level with a chest and a merchant, and
// the HUD registered as "ui": its inventory, money and trade handlers are
// driven directly with the element and event mask the navigation would
// report, and input goes through the queued device. What the player says
// and which sounds play are written down.
#pragma once

#include "core/entities/entity.h"
#include "core/entity_hooks.h"
#include "core/variables/variable.h"
#include "platform/input_device.h"
#include "runtime/screens/ui_navigation.h"
#include "tests/world/game_fixture.h"
#include "ui/game/hud/game_ui.h"
#include "world/level/level_services.h"

#include <string>
#include <string_view>
#include <vector>

// The player's lines, as the voice arrays are named.
inline std::vector<std::string>& SaidLines() {
    static std::vector<std::string> said;
    return said;
}

class CSoundRecorder : public CEntityHooks {
public:
    void PlaySound(CEntity&, std::string_view name, bool, bool, bool) override { played.emplace_back(name); }
    std::vector<std::string> played;
};

// The event masks of a click and a double click on an element.
inline constexpr int kClick = kUiWentDownByClick;
inline constexpr int kDoubleClick = kUiWentDownByClick | kUiDoubleByClick;

class TradeTest : public GameTest {
protected:
    // Scan codes of the classic PC set: the number keys 1..9, 0.
    static constexpr int kScanKey1 = 2;
    // Mouse buttons as the device numbers them.
    static constexpr int kSecondMouseButton = 1;

    TradeTest() {
        WriteGlobals({{"startlevel_male", "market"}});
        WriteLevel("data/levels/market.ls", {{"marker", "market"}});
        game = std::make_unique<CGame>();
        SetGlobal("player_gender", "male");
        game->NewGame();
        SetGlobal("health_total", "10");
        SetGlobal("health_head", "10");
        SetGlobal("state", "normal");
        engine->EndLoadingScreen();

        chest = AddLevelEntity("chest");
        merchant = AddLevelEntity("merchant");

        CLevelServices services = LevelServices();
        services.PlayerSay = [](CLevel&, std::string_view array) { SaidLines().emplace_back(array); };
        previousServices_ = SetLevelServices(services);
        SaidLines().clear();
        previousHooks_ = SetEntityHooks(&sounds);

        hud = new CGameUi;
        engine->AddProcess("ui", hud);
        for (const char* name :
             {"container", "containerup", "containerdown", "containerscroll", "containerclosehighlight",
              "inventoryleft", "inventoryright", "equipprimary"})
            AddHudElement(name);
        for (int i = 0; i < 10; ++i)
            AddHudElement("inventory" + std::to_string(i));
        for (int i = 0; i < 5; ++i)
            AddHudElement("container" + std::to_string(i));

        engine->GetInput().SetInputDevice(&device);
        engine->GetInput().AddMouseHold();
        engine->GetInput().PollInput();
    }
    ~TradeTest() override {
        SetEntityHooks(previousHooks_);
        SetLevelServices(previousServices_);
    }

    CEntity* AddLevelEntity(const std::string& key) {
        auto* const entity = new CEntity(Level());
        entity->GetVariable("name")->SetString(key);
        Level()->AddEntity(key, entity);
        return entity;
    }
    // The HUD's own element when it builds one, else a bare entity.
    void AddHudElement(const std::string& name) {
        if (!hud->FindEntity(name))
            hud->AddEntity(name, new CEntity(hud));
    }

    void OpenChest() {
        Level()->GetVariable("container")->SetString("chest");
        Level()->GetVariable("container_vend")->SetBool(false);
        hud->GetVariable("currentui")->SetString("container");
    }
    void OpenMerchant() {
        Level()->GetVariable("container")->SetString("merchant");
        Level()->GetVariable("container_vend")->SetBool(true);
        hud->GetVariable("currentui")->SetString("container");
    }

    // Slots and the cursor as "key:count"; an empty slot shows only ":0"
    // whatever key it last held.
    static std::string Shown(const std::string& item, int count) {
        return count < 1 ? ":0" : item + ":" + std::to_string(count);
    }
    std::string Slot(int i) {
        return Shown(Global("inventory_item" + std::to_string(i)),
                     game->GetVariable("inventory_count" + std::to_string(i))->GetInt());
    }
    void SetSlot(int i, const std::string& item, int count) {
        SetGlobal("inventory_item" + std::to_string(i), item);
        SetGlobal("inventory_count" + std::to_string(i), std::to_string(count));
    }
    std::string Cursor() { return Shown(Global("cursor_item"), game->GetVariable("cursor_count")->GetInt()); }
    void SetCursor(const std::string& item, int count) {
        SetGlobal("cursor_item", item);
        SetGlobal("cursor_count", std::to_string(count));
    }
    std::string Stock(CEntity& container, int i) {
        return Shown(container.GetVariable("container_item" + std::to_string(i))->GetString(),
                     container.GetVariable("container_count" + std::to_string(i))->GetInt());
    }
    void SetStock(CEntity& container, int i, const std::string& item, int count) {
        container.GetVariable("container_item" + std::to_string(i))->SetString(item);
        container.GetVariable("container_count" + std::to_string(i))->SetInt(count);
    }
    int Money() { return game->GetVariable("money")->GetInt(); }
    int MoneyIndex() { return game->GetVariable("money_index")->GetInt(); }
    void SetPouch(int slot, int money) {
        SetSlot(slot, "money_pouch", money);
        SetGlobal("money", std::to_string(money));
        SetGlobal("money_index", std::to_string(slot));
    }
    // An item with its handful and unit prices.
    void DefineItem(const std::string& key, const std::string& perClick, const std::string& buying = "",
                    const std::string& selling = "") {
        SetGlobal("item_name_" + key, key);
        SetGlobal("item_perclick_" + key, perClick);
        SetGlobal("item_price_buying_" + key, buying);
        SetGlobal("item_price_selling_" + key, selling);
    }
    std::string Hud(const char* name) { return hud->GetVariable(name)->GetString(); }

    // One poll of the queued input, as a tick begins.
    void Poll() { engine->GetInput().PollInput(); }
    void SecondButton(bool down) {
        device.PushMouse({platform::MouseEvent::Kind::Button, kSecondMouseButton, down});
        Poll();
    }
    void PressKey(int scanCode) {
        device.PushKey(scanCode, true);
        Poll();
        device.PushKey(scanCode, false);
    }

    CGameUi* hud = nullptr;
    CEntity* chest = nullptr;
    CEntity* merchant = nullptr;
    CSoundRecorder sounds;
    platform::QueuedInputDevice device;

private:
    CLevelServices previousServices_;
    CEntityHooks* previousHooks_ = nullptr;
};
