// A quick load in the sample village puts the player back where the quick
// save found him, standing: the real HUD takes F5 and F9, the keyboard walks
// him (W, north from the entry, out of every hostile character's sight:
// their blows and his dodges would move him), and after the load he must
// neither walk on nor drift, whether W was let go before F9 or during the
// fade to black.
#include "ui/game/hud/game_ui.h"

#include "core/entities/entity.h"
#include "platform/input_device.h"
#include "platform/key_scancodes.h"
#include "tests/support/loading_picture.h"
#include "tests/ui/scan_codes.h"
#include "tests/world/game_fixture.h"

#include <cmath>
#include <string>

namespace {

// The walk animation of his normal look.
constexpr int kWalkAnimation = 4;

struct Spot {
    float x = 0, y = 0;
};

class QuickLoadTest : public GameTest {
protected:
    QuickLoadTest() {
        LinkShippedStart();
        game = std::make_unique<CGame>();
        SetGlobal("player_gender", "male");
        game->NewGame();
        hud = new CGameUi;
        engine->AddProcess("ui", hud);
        engine->GetInput().SetInputDevice(&device);
        engine->GetInput().AddMouseHold();
        Tick();
    }

    // One tick of the program. Nothing streams textures in here, so the
    // loading picture (which holds the world and the HUD) goes at once.
    void Tick() {
        TakeDownLoadingPicture(*engine);
        engine->GetInput().PollInput();
        engine->UpdateProcesses();
    }
    void Ticks(int count) {
        for (int i = 0; i < count; ++i)
            Tick();
    }
    // Down in one tick, up in the next.
    void Press(int scanCode) {
        device.PushKey(scanCode, true);
        Tick();
        device.PushKey(scanCode, false);
        Tick();
    }
    void WalkNorth(int ticks) {
        device.PushKey(platform::scan::kW, true);
        Ticks(ticks);
        device.PushKey(platform::scan::kW, false);
        Ticks(10);
    }

    CEntity* Player() { return Level() ? Level()->FindPlayer() : nullptr; }
    Spot Where() {
        CEntity* const player = Player();
        return player ? Spot{player->GetPositionX(), player->GetPositionY()} : Spot{};
    }
    // Position, walk target, look and the nearest hostile, for messages.
    std::string Describe() {
        CEntity* const player = Player();
        if (!player)
            return "no player";
        std::string text =
            "at " + std::to_string(player->GetPositionX()) + ", " + std::to_string(player->GetPositionY()) +
            " heading for " + std::to_string(player->GetTargetX()) + ", " +
            std::to_string(player->GetTargetY()) + ", animation " + std::to_string(player->GetAnimation()) +
            ", state " + Global("state") + "/" + Global("state_detail");
        float nearest = 1e9f;
        std::string hostile;
        for (int i = 0; i < Level()->GetEntityCount(); ++i) {
            CEntity& npc = *Level()->GetEntityAt(i);
            if (std::string(npc.GetVariable("side")->GetString()) != "hostile")
                continue;
            const float distance =
                std::sqrt(npc.DistanceSquared(player->GetPositionX(), player->GetPositionY()));
            if (distance < nearest) {
                nearest = distance;
                hostile = Level()->GetEntityKeyAt(i);
            }
        }
        if (!hostile.empty())
            text += "; nearest hostile " + hostile + " " + std::to_string(nearest) + " away";
        return text;
    }

    CGameUi* hud = nullptr;
    platform::QueuedInputDevice device;
};

TEST_F(QuickLoadTest, HeStandsWhereTheQuickSaveFoundHim) {
    ASSERT_EQ(Global("currentlevel"), "village");
    const struct {
        const char* name;
        bool heldThroughF9;
    } cases[] = {{"W let go before F9", false}, {"W let go during the fade", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WalkNorth(15);
        const Spot saved = Where();
        Press(kScanF5);
        Tick();
        ASSERT_TRUE(game->SaveSlotExists("quicksave"));

        // Further north, then the quick load.
        if (c.heldThroughF9) {
            device.PushKey(platform::scan::kW, true);
            Ticks(20);
            const Spot walked = Where();
            ASSERT_GT(walked.y, saved.y + 100.0f) << Describe();
            Press(kScanF9);
            Ticks(3);
            device.PushKey(platform::scan::kW, false);
        } else {
            WalkNorth(20);
            ASSERT_GT(Where().y, saved.y + 100.0f) << Describe();
            Press(kScanF9);
        }
        int ticks = 0;
        while (engine->FindProcess("ui") == hud && ticks++ < 60)
            Tick();
        ASSERT_NE(engine->FindProcess("ui"), hud) << "no load";

        // Two seconds of the loaded game.
        for (int tick = 0; tick < 60; ++tick) {
            Tick();
            CEntity* const player = Player();
            ASSERT_NE(player, nullptr);
            ASSERT_NEAR(player->GetPositionX(), saved.x, 0.5f) << "tick " << tick << ": " << Describe();
            ASSERT_NEAR(player->GetPositionY(), saved.y, 0.5f) << "tick " << tick << ": " << Describe();
            ASSERT_EQ(player->GetTargetX(), player->GetPositionX()) << Describe();
            ASSERT_EQ(player->GetTargetY(), player->GetPositionY()) << Describe();
            ASSERT_NE(player->GetAnimation(), kWalkAnimation) << "tick " << tick << ": " << Describe();
        }
        EXPECT_EQ(Global("state"), "normal");

        // The next round plays on a HUD of its own.
        hud = new CGameUi;
        engine->AddProcess("ui", hud);
        Tick();
    }
}

} // namespace
