// The inventory and character screen on a running new game: equipping,
// exchanging and refusing items on the equipment slots, taking them off,
// the trash (which must not leave the money behind in the pouch's slot),
// the belt keys, the raises of the stats panel and how the screen closes.
#include "ui/game/inventory/inventory_screen.h"

#include "core/variables/variable.h"
#include "player/player_stats.h"
#include "player/shown_values.h"
#include "runtime/key_bindings.h"
#include "runtime/screens/ui_navigation.h"
#include "tests/ui/character_screen_fixture.h"
#include "tests/ui/overlay_fixture.h"
#include "ui/game/hud/game_ui.h"
#include "ui/game/inventory/inventory_screen_parts.h"

#include <string>

namespace {

class InventoryScreenTest : public CharacterScreenTest {
protected:
    InventoryScreenTest() {
        // A second helm beside the sample's.
        SetGlobals({{"item_type_cap", "armor_helm"},
                    {"item_armor_type_cap", "1"},
                    {"msg_errorprimary", "No room in that hand"},
                    {"msg_errorsecondary", "Not in the off hand"},
                    {"weapon_active", "1"},
                    {"cursor_mode", "0"}});
        ProvideItemArt({"helm", "cap", "sabre", "bow", "pistol", "shield", "bread", "money_pouch"});
        Bar().GetVariable("button")->SetString("inventoryhighlight");
        Bar().GetVariable("enabled")->SetBool(true);
        screen = new CInventoryScreen;
        engine->AddProcess("overlay", screen);
    }

    void Tick() {
        engine->GetInput().PollInput();
        engine->UpdateProcesses();
    }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i)
            Tick();
    }
    void Tap(int scanCode) {
        device.PushKey(scanCode, true);
        Tick();
        device.PushKey(scanCode, false);
        Tick();
    }
    void Hold(const char* item, int count) {
        SetGlobal("cursor_item", item);
        SetGlobal("cursor_count", std::to_string(count));
    }
    void Click(const char* element) { HandleInventoryEvents(*screen, kUiWentDownByClick, element); }
    void RightClick(const char* element) { HandleInventoryEvents(*screen, kUiSecondaryClick, element); }
    std::string ScreenVariable(const char* name) { return screen->GetVariable(name)->GetString(); }
    // The count of the first item of that kind lying in the level.
    int OnTheGround(const std::string& item) {
        for (int i = 0; i < Level()->GetEntityCount(); ++i) {
            CEntity& entity = *Level()->GetEntityAt(i);
            if (entity.GetVariable("item_name")->GetString() == item)
                return entity.GetVariable("count")->GetInt();
        }
        return 0;
    }
    bool OverlayIsTheScreen() { return engine->FindProcess("overlay") == screen; }

    // The pointer moved to a point of the screen's frame (x 0 to 1024, y 0
    // at the top to -768), as the mouse moves it, and a tick.
    void PointAt(float x, float y) {
        engine->GetInput().SetMousePosition(static_cast<int>(x), static_cast<int>(-y) + 1);
        device.PushMouse({platform::MouseEvent::Kind::MoveY, -1, false});
        Tick();
    }
    // The pointer carried there over a few ticks, as a hand moves it.
    void MovePointer(float fromX, float fromY, float toX, float toY) {
        constexpr int kSteps = 6;
        for (int i = 1; i <= kSteps; ++i) {
            const float t = static_cast<float>(i) / kSteps;
            PointAt(fromX + (toX - fromX) * t, fromY + (toY - fromY) * t);
        }
    }
    // The first mouse button pressed and let go where the pointer is.
    void ClickWithTheMouse() {
        device.PushMouse({platform::MouseEvent::Kind::Button, 0, true});
        Tick();
        device.PushMouse({platform::MouseEvent::Kind::Button, 0, false});
        Tick();
    }

    CInventoryScreen* screen = nullptr;
};

TEST_F(InventoryScreenTest, HeldItemGoesOnTheSlotThatTakesItsType) {
    struct Case {
        const char* slot;
        const char* held;
        int count;
        const char* worn; // before
        const char* variable;
        const char* wornAfter;
        const char* cursorAfter;
        int cursorCountAfter;
        int weaponActive;
    };
    const Case cases[] = {
        {"equiphead", "helm", 1, "", "equip_helm", "helm", "helm", 0, 1},
        // An exchange: the worn one comes onto the cursor, the rest of the
        // stack goes into the inventory.
        {"equiphead", "helm", 3, "cap", "equip_helm", "helm", "cap", 1, 1},
        {"equipprimary", "sabre", 1, "", "equip_primary", "sabre", "sabre", 0, 1},
        // Bows and guns go into the off hand and are taken in hand; a
        // shield cannot be held, so the weapon stays in hand.
        {"equipsecondary", "bow", 1, "", "equip_secondary", "bow", "bow", 0, 2},
        {"equipsecondary", "pistol", 1, "", "equip_secondary", "pistol", "pistol", 0, 2},
        {"equipsecondary", "shield", 1, "", "equip_secondary", "shield", "shield", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.slot) + " " + c.held);
        SetGlobals(
            {{"equip_helm", ""}, {"equip_primary", ""}, {"equip_secondary", ""}, {"weapon_active", "1"}});
        SetGlobal(c.variable, c.worn);
        for (int i = 0; i < kInventorySlots; ++i)
            SetGlobal("inventory_count" + std::to_string(i), "0");
        Hold(c.held, c.count);
        Click(c.slot);
        EXPECT_EQ(Global(c.variable), c.wornAfter);
        EXPECT_EQ(Global("cursor_item"), c.cursorAfter);
        EXPECT_EQ(Int("cursor_count"), c.cursorCountAfter);
        EXPECT_EQ(Int("weapon_active"), c.weaponActive);
        EXPECT_EQ(ScreenVariable("msg_delay"), "");
        int inInventory = 0;
        for (int i = 0; i < kInventorySlots; ++i)
            if (Global("inventory_item" + std::to_string(i)) == c.held)
                inInventory += Int("inventory_count" + std::to_string(i));
        EXPECT_EQ(inInventory, c.count > 1 && *c.worn ? c.count - 1 : 0);
    }
}

TEST_F(InventoryScreenTest, ItemOfTheWrongTypeIsRefusedWithTheSlotsMessage) {
    struct Case {
        const char* slot;
        const char* held;
        const char* message;
    };
    const Case cases[] = {{"equipprimary", "bow", "No room in that hand"},
                          {"equipprimary", "pistol", "No room in that hand"},
                          {"equipsecondary", "sabre", "Not in the off hand"},
                          {"equiphead", "bread", "Only a helm goes on the head."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held);
        SetGlobals({{"equip_primary", ""}, {"equip_secondary", ""}, {"equip_helm", ""}});
        screen->GetVariable("msg_error")->SetString("stale");
        Hold(c.held, 2);
        Click(c.slot);
        EXPECT_EQ(Global("equip_primary") + Global("equip_secondary") + Global("equip_helm"), "");
        EXPECT_EQ(Int("cursor_count"), 2);
        EXPECT_EQ(ScreenVariable("msg_error"), c.message);
        EXPECT_EQ(ScreenVariable("msg_delay"), "90");
    }
    // The message stands for 90 ticks.
    Ticks(89);
    EXPECT_EQ(ScreenVariable("msg_delay"), "1");
    Tick();
    EXPECT_EQ(ScreenVariable("msg_delay"), "0");
}

TEST_F(InventoryScreenTest, TakingAWeaponOffPutsTheOtherInHandWhereItCanBeHeld) {
    struct Case {
        const char* slot;
        const char* primary;
        const char* secondary;
        int weaponActive;
    };
    const Case cases[] = {
        {"equipprimary", "sabre", "bow", 2},
        {"equipprimary", "sabre", "shield", 1}, // a shield is never held
        {"equipsecondary", "sabre", "bow", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.slot) + " " + c.secondary);
        SetGlobals({{"equip_primary", c.primary}, {"equip_secondary", c.secondary}, {"weapon_active", "1"}});
        Hold("", 0);
        Click(c.slot);
        const std::string taken = std::string(c.slot) == "equipprimary" ? c.primary : c.secondary;
        EXPECT_EQ(Global("cursor_item"), taken);
        EXPECT_EQ(Int("cursor_count"), 1);
        EXPECT_EQ(Global(std::string(c.slot) == "equipprimary" ? "equip_primary" : "equip_secondary"), "");
        EXPECT_EQ(Int("weapon_active"), c.weaponActive);
    }
}

TEST_F(InventoryScreenTest, ExamineModeShowsTheWornItemAndThenTheSlotsStayStill) {
    SetGlobals({{"equip_helm", "helm"}, {"cursor_mode", "0"}});
    Hold("", 0);
    RightClick("equiphead");
    EXPECT_EQ(Int("cursor_mode"), 1);
    Click("equiphead");
    EXPECT_EQ(Global("equip_helm"), "helm");
    EXPECT_NE(LevelVariable("examine"), "");

    // While the examine panel shows, the slots ignore clicks and Escape
    // does not close the screen.
    RightClick("equiphead");
    Click("equiphead");
    EXPECT_EQ(Int("cursor_mode"), 1);
    EXPECT_EQ(Global("equip_helm"), "helm");
    Tap(kScanEscape);
    EXPECT_EQ(ScreenVariable("action"), "");

    // With an item held a right click on a slot only complains.
    Level()->GetVariable("examine")->SetString("");
    Hold("sabre", 1);
    RightClick("equipprimary");
    EXPECT_EQ(Int("cursor_mode"), 1);
    // On an empty inventory slot it toggles the mode, held item or not.
    RightClick("inventory12");
    EXPECT_EQ(Int("cursor_mode"), 0);
}

TEST_F(InventoryScreenTest, TrashPutsTheHeldStackOnTheGround) {
    SetGlobals({{"inventory_item3", "money_pouch"},
                {"inventory_count3", "50"},
                {"money", "50"},
                {"money_index", "3"}});
    Hold("bread", 4);
    Click("trash");
    EXPECT_EQ(OnTheGround("bread"), 4);
    EXPECT_EQ(Int("cursor_count"), 0);
    EXPECT_EQ(Global("cursor_item"), "bread");
    EXPECT_EQ(Int("money"), 50);
    EXPECT_EQ(Int("money_index"), 3);

    // Nothing held: nothing happens.
    Click("trash");
    EXPECT_EQ(Int("cursor_count"), 0);
}

// The pouch taken from its slot keeps "money" and "money_index" as they
// were; dropped into the world it must take the money with it, or the next
// payment writes a pouch back into the old slot and picking the dropped one
// up doubles the money.
TEST_F(InventoryScreenTest, TrashedPouchTakesTheMoneyWithIt) {
    struct Case {
        const char* what;
        VariableValues inventory;
        int money, moneyIndex;
    };
    const Case cases[] = {
        {"the only pouch", {}, 0, 0},
        {"another pouch left", {{"inventory_item8", "money_pouch"}, {"inventory_count8", "20"}}, 20, 8},
        {"an empty pouch does not count",
         {{"inventory_item1", "money_pouch"},
          {"inventory_count1", "0"},
          {"inventory_item9", "money_pouch"},
          {"inventory_count9", "7"}},
         7,
         9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < kInventorySlots; ++i)
            SetGlobals(
                {{"inventory_item" + std::to_string(i), ""}, {"inventory_count" + std::to_string(i), "0"}});
        SetGlobals(c.inventory);
        // Taken from slot 3, as the slot rule leaves the money.
        SetGlobals({{"inventory_item3", "money_pouch"},
                    {"inventory_count3", "0"},
                    {"money", "50"},
                    {"money_index", "3"}});
        Hold("money_pouch", 50);
        Click("trash");
        EXPECT_EQ(Int("cursor_count"), 0);
        EXPECT_EQ(Int("money"), c.money);
        EXPECT_EQ(Int("money_index"), c.moneyIndex);
    }
    EXPECT_EQ(OnTheGround("money_pouch"), 50);
}

TEST_F(InventoryScreenTest, UpAndDownKeysMoveTheBeltByARowWithinTheGrid) {
    SetGlobal("inventory_seed", "0");
    Tap(kScanUp);
    EXPECT_EQ(Int("inventory_seed"), 0);
    Tap(kScanDown);
    EXPECT_EQ(Int("inventory_seed"), 5);
    SetGlobal("inventory_seed", "30");
    Tap(kScanDown);
    EXPECT_EQ(Int("inventory_seed"), 30);
    Tap(kScanUp);
    EXPECT_EQ(Int("inventory_seed"), 25);
    // A saved value off the grid is brought back onto it.
    SetGlobal("inventory_seed", "37");
    Tick();
    EXPECT_EQ(Int("inventory_seed"), 30);
    Ticks(20);
    EXPECT_EQ(screen->FindEntity("belt")->GetPositionY(), -270.0f);
}

TEST_F(InventoryScreenTest, BothHalvesSlideInAndTheStatsPanelRaisesOnActivation) {
    EXPECT_EQ(screen->FindEntity("stats")->GetPositionX(), -512.0f);
    EXPECT_EQ(screen->FindEntity("inventorybox")->GetPositionX(), 512.0f);
    Ticks(11);
    EXPECT_EQ(screen->FindEntity("stats")->GetPositionX(), 0.0f);
    EXPECT_EQ(screen->FindEntity("inventorybox")->GetPositionX(), 0.0f);
    EXPECT_EQ(screen->FindEntity("inventory7")->GetPositionX(), 865.0f);
    EXPECT_EQ(screen->FindEntity("inventory7")->GetPositionY(), -210.0f);

    SetGlobals({{"stat_agility", "8"}, {"stat_allocatable", "1"}});
    HandleInventoryEvents(*screen, kUiActivated, "agilityhighlight");
    EXPECT_EQ(Int("stat_agility"), 9);
    EXPECT_EQ(Int("stat_allocatable"), 0);
    EXPECT_FALSE(screen->FindEntity("agilityhighlight")->GetVariable("uielement")->IsTrue());
}

TEST_F(InventoryScreenTest, FilledSlotsShowTheirIconAndTheHoveredOneItsLargerPicture) {
    SetGlobals({{"inventory_item2", "bread"},
                {"inventory_count2", "3"},
                {"inventory_item4", "helm"},
                {"inventory_count4", "1"}});
    Tick();
    CEntity& bread = *screen->FindEntity("inventory2");
    EXPECT_EQ(bread.GetRendererName(), "data/items/icon/bread.rs");
    EXPECT_EQ(bread.GetAlpha(), 1.0f);
    EXPECT_EQ(screen->FindEntity("inventory3")->GetRendererName(), "data/items/empty.rs");
    EXPECT_EQ(screen->FindEntity("inventory3")->GetAlpha(), 0.0f);
    EXPECT_EQ(ScreenVariable("hover_inventory"), "-1");
}

TEST_F(InventoryScreenTest, EscapeClosesAndFreesTheBarWhileAnotherWordOnlyCloses) {
    struct Case {
        const char* action;
        const char* buttonAfter;
    };
    const Case cases[] = {{"cancelhighlight", ""}, {"close", "inventoryhighlight"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        Bar().GetVariable("button")->SetString("inventoryhighlight");
        engine->FindProcess("ui")->GetVariable("overlay")->SetBool(true);
        screen = new CInventoryScreen;
        engine->AddProcess("overlay", screen);
        Ticks(12);
        if (std::string(c.action) == "cancelhighlight")
            Tap(kScanEscape);
        else
            screen->GetVariable("action")->SetString(c.action);
        EXPECT_EQ(ScreenVariable("action"), c.action);
        int ticks = 0;
        while (OverlayIsTheScreen() && ticks < 40) {
            Tick();
            ++ticks;
        }
        EXPECT_FALSE(OverlayIsTheScreen());
        EXPECT_LE(ticks, 16);
        EXPECT_EQ(Bar().GetVariable("button")->GetString(), std::string(c.buttonAfter));
        EXPECT_FALSE(engine->FindProcess("ui")->GetVariable("overlay")->IsTrue());
    }
}

// Played with the mouse on the real screen as a player plays it: the helm
// taken from its slot with a click and put on the doll's head with another.
// Where the doll shows the helm, it is worn and the shown defence counts it,
// also after the screen is closed and opened again.
TEST_F(InventoryScreenTest, TheHelmPutOnTheDollsHeadWithTheMouseIsWornAndCounted) {
    // The program's keys, and the HUD under the screen, whose slot rule
    // the inventory's slots follow, holding the world still while the
    // screen is open.
    engine->GetInput().ResetKeyBindings(kFirstBindableAction, kLastBindableAction);
    auto* const hud = new CGameUi;
    engine->AddProcess("ui", hud);
    hud->GetVariable("overlay")->SetBool(true);
    SetGlobals({{"equip_helm", ""}, {"inventory_item3", "helm"}, {"inventory_count3", "1"}});
    Ticks(12); // both halves in place
    CLevel& level = *Level();
    RecalcPlayerStats(level);
    const int defence = GetShownDefense(level);

    const CEntity& slot = *screen->FindEntity("inventory3");
    PointAt(slot.GetCenterX(), slot.GetCenterY());
    ClickWithTheMouse();
    ASSERT_EQ(Global("cursor_item"), "helm");
    ASSERT_EQ(Int("cursor_count"), 1);

    const auto doll = [&] { return screen->FindEntity("lifehead"); };
    MovePointer(slot.GetCenterX(), slot.GetCenterY(), doll()->GetCenterX(), doll()->GetCenterY());
    ClickWithTheMouse();

    const auto expectWornOnTheHead = [&] {
        EXPECT_EQ(Global("equip_helm"), "helm");
        EXPECT_EQ(Int("cursor_count"), 0);
        EXPECT_EQ(GetShownDefense(level), defence + Int("item_armor_defense_helm"));
        const CEntity& icon = *screen->FindEntity("equiphead");
        EXPECT_EQ(icon.GetRendererName(), "data/items/icon/helm.rs");
        EXPECT_EQ(icon.GetAlpha(), 1.0f);
        const CEntity& head = *doll();
        EXPECT_TRUE(icon.GetCenterX() > head.GetBoundX1() && icon.GetCenterX() < head.GetBoundX2() &&
                    icon.GetCenterY() > head.GetBoundY1() && icon.GetCenterY() < head.GetBoundY2())
            << "the helm shows at " << icon.GetCenterX() << ", " << icon.GetCenterY();
    };
    expectWornOnTheHead();

    Tap(kScanEscape);
    for (int ticks = 0; OverlayIsTheScreen() && ticks < 40; ++ticks)
        Tick();
    ASSERT_FALSE(OverlayIsTheScreen());
    screen = new CInventoryScreen;
    engine->AddProcess("overlay", screen);
    hud->GetVariable("overlay")->SetBool(true);
    Ticks(12);
    expectWornOnTheHead();
}

} // namespace
