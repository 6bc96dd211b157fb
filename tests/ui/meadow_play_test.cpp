// The sample's meadow played under the real HUD and menu-buttons bar, with
// the keys: a quick save asked in the tick the way back carries the player
// out is made once he stands in the village (made at once, it kept the
// meadow with the change still to come, so every load of it left for the
// village again); and in a fight the world stands still under the
// inventory screen.
#include "core/entities/entity.h"
#include "core/files/files.h"
#include "core/variables/variable.h"
#include "tests/ui/sample_game_fixture.h"
#include "tests/ui/scan_codes.h"
#include "world/game/button_protocol.h"

#include <cmath>
#include <string>

namespace {

class MeadowPlayTest : public SampleGameIn {
protected:
    MeadowPlayTest() : SampleGameIn("meadow") {}

    // A tick of the program; nothing streams textures in here, so the
    // loading picture of a level change (which holds the world and the
    // HUD) goes at once.
    void Tick() {
        TakeDownLoadingPicture(*engine);
        Ticks(1);
    }
    // Down in one tick, up in the next.
    void Press(int scanCode) {
        device.PushKey(scanCode, true);
        Tick();
        device.PushKey(scanCode, false);
        Tick();
    }
    CGameUi* Hud() { return dynamic_cast<CGameUi*>(engine->FindProcess("ui")); }
    std::string HudVariable(const char* name) {
        CGameUi* const ui = Hud();
        return ui ? ui->GetVariable(name)->GetString() : "";
    }
    std::string OverlayName() { return engine->FindProcess("overlay")->GetVariable("name")->GetString(); }
    void PutPlayerAt(float x, float y) {
        CEntity* const player = Level()->FindPlayer();
        player->SetPosition(x, y, 0.0f);
        player->MoveTo(x, y, 0.0f, 1.0f, 0.0f);
    }
};

TEST_F(MeadowPlayTest, AQuickSaveAskedAsTheWayBackLeadsOutIsMadeInTheVillage) {
    ASSERT_EQ(Global("currentlevel"), "meadow");
    Ticks(40);                                                    // the new game's fade from black
    const CEntity* const gate = Level()->FindEntity("spot_gate"); // in the way back's trigger
    ASSERT_NE(gate, nullptr);
    device.PushKey(kScanF5, true);
    PutPlayerAt(gate->GetPositionX(), gate->GetPositionY());
    Tick();
    device.PushKey(kScanF5, false);

    // The message tells of the save, and only once the game stands in the
    // level the save holds.
    std::string savedIn;
    for (int tick = 0; tick < 150 && savedIn.empty(); ++tick) {
        Tick();
        if (std::stoi("0" + HudVariable("messagecount")) > 0)
            savedIn = Global("currentlevel") + " " + Global("nextlevel");
    }
    EXPECT_EQ(savedIn, "village ");
    EXPECT_EQ(HudVariable("message"), "Game 'Quick Save' saved");

    std::string slot;
    ASSERT_TRUE(ReadTextFile("save/quicksave/globals.gs", slot));
    EXPECT_NE(slot.find("\n currentlevel \"village\"\n"), std::string::npos);
    EXPECT_EQ(slot.find("\n nextlevel \"village\"\n"), std::string::npos) << "a change to come is saved";
}

TEST_F(MeadowPlayTest, TheWorldStandsStillUnderTheInventoryScreenInAFight) {
    ResetMenuButtons();
    // A stone's throw from the cutthroat, who comes at him.
    CEntity* const cutthroat = Level()->FindEntity("npc_cutthroat0");
    ASSERT_NE(cutthroat, nullptr);
    const float startX = cutthroat->GetPositionX(), startY = cutthroat->GetPositionY();
    PutPlayerAt(startX + 150.0f, startY);
    Ticks(60);
    ASSERT_GT(std::hypot(cutthroat->GetPositionX() - startX, cutthroat->GetPositionY() - startY), 1.0f)
        << "no fight";
    ASSERT_GT(std::stoi(Global("health_total")), 0);

    Press(kScanI);
    ASSERT_EQ(OverlayName(), "inventory");
    const std::string health = Global("health_total"), tic = Global("time_tic");
    const float x = cutthroat->GetPositionX(), y = cutthroat->GetPositionY();
    const int entities = Level()->GetEntityCount();
    for (int tick = 0; tick < 300; ++tick) {
        Tick();
        ASSERT_EQ(Global("health_total"), health) << "tick " << tick;
    }
    EXPECT_EQ(Global("time_tic"), tic);
    EXPECT_EQ(cutthroat->GetPositionX(), x);
    EXPECT_EQ(cutthroat->GetPositionY(), y);
    EXPECT_EQ(Level()->GetEntityCount(), entities);

    // Closed again, the fight goes on.
    Press(kScanI);
    Ticks(30);
    EXPECT_EQ(OverlayName(), "status");
    EXPECT_NE(Global("time_tic"), tic);
}

} // namespace
