// The HUD's panel switch on a level with a chest: which panel is active
// and which navigation elements it registers, and the container panel's
// logic waiting for its panel to fade in.
#include "core/entity_hooks.h"
#include "tests/ui/hud_fixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Indexed(const char* base, int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
        names.push_back(base + std::to_string(i));
    return names;
}

const std::vector<std::string> kDashboardSet = [] {
    std::vector<std::string> names = {"timeday", "inventoryleft", "inventoryright"};
    for (const std::string& slot : Indexed("inventory", 10))
        names.push_back(slot);
    for (const char* name : {"equipprimary", "equipsecondary", "statusfatigued", "statusstarving",
                             "statuspoisoned", "statuscursed", "portrait"})
        names.push_back(name);
    return names;
}();

const std::vector<std::string> kContainerSet = [] {
    std::vector<std::string> names = Indexed("container", 5);
    for (const char* name : {"containerup", "containerdown", "containerclosehighlight"})
        names.push_back(name);
    return names;
}();

const std::vector<std::string> kDialogueSet = [] {
    std::vector<std::string> names = Indexed("dialogueoption", 7);
    names.push_back("dialoguenexthighlight");
    return names;
}();

using HudPanels = HudTest;

TEST_F(HudPanels, ThePanelFollowsTheLevelAndRegistersItsElements) {
    struct SCase {
        const char* name;
        bool container, cutscene, overlay, examine;
        const char* panel;
        std::vector<const std::vector<std::string>*> registered, unregistered;
    };
    const SCase cases[] = {
        {"nothing",
         false,
         false,
         false,
         false,
         "dashboard",
         {&kDashboardSet},
         {&kContainerSet, &kDialogueSet}},
        {"container",
         true,
         false,
         false,
         false,
         "container",
         {&kDashboardSet, &kContainerSet},
         {&kDialogueSet}},
        {"cutscene",
         false,
         true,
         false,
         false,
         "dialogue",
         {&kDialogueSet},
         {&kDashboardSet, &kContainerSet}},
        {"container over cutscene",
         true,
         true,
         false,
         false,
         "container",
         {&kDashboardSet, &kContainerSet},
         {&kDialogueSet}},
        {"overlay", true, true, true, false, "", {}, {&kDashboardSet, &kContainerSet, &kDialogueSet}},
        {"examine", true, false, false, true, "", {}, {&kDashboardSet, &kContainerSet, &kDialogueSet}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        hud = new CGameUi;
        engine->AddProcess("ui", hud);
        Level()->RemoveEntity("cutscene");
        Level()->GetVariable("container")->SetString(c.container ? kChest : "");
        Level()->GetVariable("pauseplayer")->SetBool(false);
        if (c.cutscene)
            StartCutscene();
        hud->GetVariable("overlay")->SetBool(c.overlay);
        Level()->GetVariable("examine")->SetString(c.examine ? "data/items/examine/apple.rs" : "");
        Tick();

        EXPECT_EQ(Hud("currentui"), c.panel);
        for (const auto* set : c.registered)
            for (const std::string& name : *set)
                EXPECT_TRUE(IsRegistered(name)) << name;
        for (const auto* set : c.unregistered)
            for (const std::string& name : *set)
                EXPECT_FALSE(IsRegistered(name)) << name;
        const bool panelRan = !c.overlay && !c.examine;
        // The container panel takes the cutscene away and stops the player.
        EXPECT_EQ(Level()->FindEntity("cutscene") != nullptr, c.cutscene && !(c.container && panelRan));
        if (c.container && panelRan) {
            EXPECT_TRUE(Level()->GetVariable("pauseplayer")->IsTrue());
        }
    }
}

TEST_F(HudPanels, LeavingTheContainerKeepsTheDashboardAndADialogueReplacesEverything) {
    Tick();
    OpenContainer(kChest);
    Tick();
    ASSERT_EQ(Hud("currentui"), "container");
    Level()->GetVariable("container")->Clear();
    Tick();
    EXPECT_EQ(Hud("currentui"), "dashboard");
    for (const std::string& name : kContainerSet)
        EXPECT_FALSE(IsRegistered(name)) << name;
    for (const std::string& name : kDashboardSet)
        EXPECT_TRUE(IsRegistered(name)) << name;

    StartCutscene();
    Tick();
    EXPECT_EQ(Hud("currentui"), "dialogue");
    EXPECT_FALSE(Element("dialogueoption0").IsVisible());
    EXPECT_EQ(Element("dialoguenexthighlight").GetVariable("uishortcut")->GetInt(), 13); // Escape
    Level()->RemoveEntity("cutscene");
    Tick();
    EXPECT_EQ(Hud("currentui"), "dashboard");
    for (const std::string& name : kDialogueSet)
        EXPECT_FALSE(IsRegistered(name)) << name;
    // The number keys reach the bar slots again.
    EXPECT_EQ(Element("inventory0").GetVariable("uishortcut")->GetInt(), 31);
    EXPECT_EQ(Element("inventory9").GetVariable("uishortcut")->GetInt(), 40);
}

// The pointer rests on the chest's first slot while the panel fades in:
// only once the panel is whole does the navigation see it, and the slot's
// apple is shown by its larger picture.
TEST_F(HudPanels, TheContainerPanelReactsOnlyOnceItHasFadedIn) {
    const CEntity& slot = Element("container0");
    Tick();
    OpenContainer(kChest);
    int ticks = 0;
    for (; Element("container").GetAlpha() < 1.0f && ticks < 30; ++ticks) {
        PointAt(slot.GetPositionX(), slot.GetPositionY());
        Tick();
        EXPECT_EQ(slot.GetRendererName(), "data/items/icon/apple.rs") << ticks;
        EXPECT_STREQ(hud->GetVariable("uifocusedelement")->GetString(), "");
    }
    EXPECT_EQ(ticks, 10);
    // The first tick at alpha 1 runs the navigation; its hover shows the next.
    for (int i = 0; i < 2; ++i) {
        PointAt(slot.GetPositionX(), slot.GetPositionY());
        Tick();
    }
    EXPECT_STREQ(hud->GetVariable("uifocusedelement")->GetString(), "container0");
    EXPECT_EQ(slot.GetRendererName(), "data/items/examine/apple.rs");
    EXPECT_FLOAT_EQ(slot.GetScaleX(), 0.6f);
}

// A quick hand's move and click in one tick, read as the game reads them
// (the moves, then the button down and up): the click acts where the move
// ends. The chest's first apple comes onto the pointer, goes onto the bar,
// and the second apple follows it, each from a pointer that came from
// elsewhere in the same tick.
TEST_F(HudPanels, AMoveAndAClickInOneTickActWhereTheMoveEnds) {
    SetGlobal("item_perclick_apple", "1");
    OpenContainer(kChest);
    PointAt(900.0f, -100.0f);
    Ticks(12);
    ASSERT_EQ(Element("container").GetAlpha(), 1.0f);
    const auto moveAndClick = [&](const char* element) {
        const CEntity& target = Element(element);
        const CEngineInput& input = engine->GetInput();
        device.PushMouse({platform::MouseEvent::Kind::MoveX,
                          static_cast<int>(target.GetPositionX()) - input.GetMouseX(), false});
        device.PushMouse({platform::MouseEvent::Kind::MoveY,
                          static_cast<int>(-target.GetPositionY()) - input.GetMouseY(), false});
        device.PushMouse({platform::MouseEvent::Kind::Button, 0, true});
        device.PushMouse({platform::MouseEvent::Kind::Button, 0, false});
        Tick();
    };
    const auto inChest = [&] {
        return Level()->FindEntity(kChest)->GetVariable("container_count0")->GetInt();
    };

    moveAndClick("container0");
    EXPECT_EQ(Global("cursor_item"), "apple");
    EXPECT_EQ(Global("cursor_count"), "1");
    EXPECT_EQ(inChest(), 1);
    moveAndClick("inventory5");
    EXPECT_EQ(Global("cursor_count"), "0");
    EXPECT_EQ(Global("inventory_item5"), "apple");
    moveAndClick("container0");
    EXPECT_EQ(Global("cursor_count"), "1");
    EXPECT_EQ(inChest(), 0);
}

// Escape closes a chest whatever the cursor holds, and a merchant's wares
// only while the cursor is empty.
TEST_F(HudPanels, EscapeClosesTheContainerUnlessTradedGoodsAreHeld) {
    struct SCase {
        const char* key;
        bool vending;
        int held;
        bool closes;
    };
    for (const SCase& c : {SCase{kChest, false, 0, true}, SCase{kChest, false, 2, true},
                           SCase{kMerchant, true, 0, true}, SCase{kMerchant, true, 2, false}}) {
        SCOPED_TRACE(std::string(c.key) + " holding " + std::to_string(c.held));
        SetGlobal("cursor_count", std::to_string(c.held));
        OpenContainer(c.key, c.vending);
        Ticks(12);
        Press(1); // Escape
        EXPECT_EQ(LevelVariable("container").empty(), c.closes);
        EXPECT_EQ(Level()->GetVariable("pauseplayer")->IsTrue(), !c.closes);
    }
}

// Writes down the keys of the entities drawn, in order.
class CDrawnKeys : public CEntityHooks {
public:
    void DrawEntity(CProcess& process, CEntity& entity) override {
        for (int i = 0; i < process.GetEntityCount(); ++i)
            if (process.GetEntityAt(i) == &entity)
                drawn.push_back(process.GetEntityKeyAt(i));
    }
    std::vector<std::string> drawn;
};

// The dashboard lies over the gauge and the chakra bar, the hovered bar
// and container slots over their rows; the option areas are never drawn.
TEST_F(HudPanels, DrawPaintsInItsFixedOrderWithTheHoveredSlotsLast) {
    Tick();
    hud->GetVariable("hover_inventory")->SetInt(3);
    hud->GetVariable("hover_container")->SetInt(1);
    CDrawnKeys recorder;
    CEntityHooks* const previous = SetEntityHooks(&recorder);
    hud->Draw();
    SetEntityHooks(previous);
    const std::vector<std::string>& drawn = recorder.drawn;
    const auto at = [&](const char* key) {
        return std::find(drawn.begin(), drawn.end(), key) - drawn.begin();
    };
    EXPECT_EQ(drawn.front(), "sun");
    EXPECT_EQ(drawn.back(), "dialogueportrait");
    EXPECT_LT(at("moon"), at("dashboard"));
    EXPECT_LT(at("chakraskillslot"), at("dashboard"));
    EXPECT_EQ(at("inventory3"), at("inventory9") + 1);
    EXPECT_EQ(at("ledbuttonred"), at("inventory3") + 1);
    EXPECT_EQ(at("container1"), at("container4") + 1);
    EXPECT_EQ(at("dialogue"), at("container1") + 1);
    EXPECT_EQ(at("dialogueoption0"), static_cast<long>(drawn.size()));
    EXPECT_EQ(drawn.size(), std::size_t{54}); // every element but the seven option areas
}

} // namespace
