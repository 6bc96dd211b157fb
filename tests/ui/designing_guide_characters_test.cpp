// The guide's characters, played as it tells of them: the woodcutter walks
// his round of the yard and rests as his walker's variables say; the
// glade's peddler walks his path a step at a time under a script of his
// own, stands for the player and trades at the globals' prices, his wares
// kept when the player comes back; the guide's script stops a walk on its
// way, where clearing the walk alone does not; and a player put on a
// character stays inside his walls until he is put on a spot.
#include "characters/behaviour/npc_animation.h"
#include "runtime/screens/ui_navigation.h"
#include "tests/ui/designing_guide_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using designing_guide::DesigningGuideTest;

constexpr float kGuideHalfTurn = 3.14159265f;

float GuideDistance(const CEntity& a, float x, float y) {
    return std::hypot(a.GetPositionX() - x, a.GetPositionY() - y);
}

// How far an entity's facing lies from the one toward (dx, dy).
float GuideFacingError(const CEntity& entity, float dx, float dy) {
    const float toward = std::atan2(dy, dx) - kGuideHalfTurn / 2.0f;
    return std::fabs(std::remainder(entity.GetRotationX() - toward, 2.0f * kGuideHalfTurn));
}

std::string GuideStock(CEntity& trader, int slot) {
    const int count = trader.GetVariable("container_count" + std::to_string(slot))->GetInt();
    return count < 1 ? ":0"
                     : std::string(trader.GetVariable("container_item" + std::to_string(slot))->GetString()) +
                           ":" + std::to_string(count);
}

} // namespace

// The woodcutter goes from point to point in order, standing a tick at
// each; he walks at least his walk_length and rests at least his walk_lag
// by turns; with walk_lag -1 he walks without rests.
TEST_F(DesigningGuideTest, TheWoodcutterWalksHisRoundAndRestsAsHisVariablesSay) {
    StartNewGame();
    Tick(40);
    ASSERT_TRUE(TakeTheWayTo("glade_hut"));
    CEntity* const woodcutter = Entity("npc_woodcutter");
    ASSERT_NE(woodcutter, nullptr);
    const int lag = woodcutter->GetVariable("walk_lag")->GetInt();
    const int length = woodcutter->GetVariable("walk_length")->GetInt();
    const int points = woodcutter->GetVariable("walk_num_points")->GetInt();
    ASSERT_GT(lag, 0);
    ASSERT_GT(length, 0);
    ASSERT_EQ(points, 3);
    std::vector<const CEntity*> round;
    for (int i = 0; i < points; ++i) {
        round.push_back(Entity(woodcutter->GetVariable("walk_point" + std::to_string(i))->GetString()));
        ASSERT_NE(round.back(), nullptr) << i;
    }
    PutPlayerAt(900.0f, -450.0f);

    // Spells of walking and of resting, in ticks; a stand of one tick at a
    // point is part of the walk.
    std::vector<int> walks, rests;
    std::vector<int> reached;
    int still = 0, walked = 0;
    for (int tick = 0; tick < 3000; ++tick) {
        const float x = woodcutter->GetPositionX(), y = woodcutter->GetPositionY();
        Tick();
        const bool moved = GuideDistance(*woodcutter, x, y) > 0.05f;
        for (int i = 0; i < points; ++i)
            if (GuideDistance(*woodcutter, round[i]->GetPositionX(), round[i]->GetPositionY()) < 1.0f &&
                (reached.empty() || reached.back() != i))
                reached.push_back(i);
        if (!moved) {
            ++still;
            continue;
        }
        if (still >= 2) {
            if (walked > 0)
                walks.push_back(walked);
            rests.push_back(still);
            walked = 0;
        } else {
            walked += still;
        }
        still = 0;
        ++walked;
    }
    ASSERT_GE(reached.size(), 4u);
    for (std::size_t i = 1; i < reached.size(); ++i)
        EXPECT_EQ(reached[i], (reached[i - 1] + 1) % points) << "arrival " << i;
    // The first rest and walk are those he starts with, before a rest or a
    // walk has set his countdowns.
    ASSERT_GE(rests.size(), 3u);
    ASSERT_GE(walks.size(), 3u);
    for (std::size_t i = 1; i < rests.size(); ++i)
        EXPECT_GE(rests[i], lag) << "rest " << i;
    for (std::size_t i = 1; i < walks.size(); ++i)
        EXPECT_GE(walks[i], length) << "walk " << i;

    woodcutter->GetVariable("walk_lag")->SetInt(-1);
    ASSERT_TRUE(TickUntil(600, [&] {
        const float x = woodcutter->GetPositionX();
        Tick();
        return woodcutter->GetPositionX() != x;
    }));
    int longestStill = 0;
    still = 0;
    for (int tick = 0; tick < 900; ++tick) {
        const float x = woodcutter->GetPositionX(), y = woodcutter->GetPositionY();
        Tick();
        still = GuideDistance(*woodcutter, x, y) > 0.05f ? 0 : still + 1;
        longestStill = std::max(longestStill, still);
    }
    EXPECT_LE(longestStill, 1);
}

// The peddler's own script walks him from one end of his path to the
// other; a player who comes near has him standing within a step, facing
// him, for as long as he stays; once the player is gone he walks on.
TEST_F(DesigningGuideTest, ThePeddlerWalksHisPathAStepAtATimeAndStandsForThePlayer) {
    StartNewGame();
    Tick(40);
    CEntity* const peddler = Entity("npc_peddler");
    ASSERT_NE(peddler, nullptr);
    ASSERT_EQ(std::string(peddler->GetVariable("behavior")->GetString()), "scripted");
    const float west = peddler->GetVariable("path_west")->GetFloat();
    const float east = peddler->GetVariable("path_east")->GetFloat();
    const float pathY = peddler->GetPositionY();
    ASSERT_LT(west, east);

    float least = peddler->GetPositionX(), most = least;
    // At speed 3, some 210 ticks each way.
    for (int tick = 0; tick < 700; ++tick) {
        Tick();
        least = std::min(least, peddler->GetPositionX());
        most = std::max(most, peddler->GetPositionX());
        ASSERT_NEAR(peddler->GetPositionY(), pathY, 1.0f);
    }
    EXPECT_NEAR(least, west, 41.0f);
    EXPECT_NEAR(most, east, 41.0f);
    ASSERT_GT(most - least, 400.0f) << "he walks the whole path and back";

    // He stands within a step of 40 units at his speed of 3.
    ASSERT_TRUE(
        TickUntil(200, [&] { return std::fabs(peddler->GetPositionX() - (west + east) / 2.0f) < 40.0f; }));
    PutPlayerAt(peddler->GetPositionX(), pathY + 100.0f);
    int stopped = -1;
    for (int tick = 0; tick < 30 && stopped < 0; ++tick) {
        const float x = peddler->GetPositionX();
        Tick();
        if (peddler->GetPositionX() == x)
            stopped = tick;
    }
    ASSERT_GE(stopped, 0) << "he did not stop for the player";
    EXPECT_LE(stopped, 16);
    const float x = peddler->GetPositionX();
    Tick(90);
    EXPECT_EQ(peddler->GetPositionX(), x);
    EXPECT_LT(GuideFacingError(*peddler, Player().GetPositionX() - x, Player().GetPositionY() - pathY),
              0.05f);

    PutPlayerAt(420.0f, -560.0f);
    EXPECT_TRUE(TickUntil(8, [&] { return peddler->GetPositionX() != x; })) << "he walks on";
    EXPECT_TRUE(host->fatalErrors.empty());
}

// The pouch on the pointer opens his wares; he pays the charm's selling
// price for it and asks its buying price to sell it back, pays again for
// as much as he is sold, and keeps what he bought when the player comes
// back. With an empty hand he says his line, having no talk cutscene; given
// one, he plays it instead.
TEST_F(DesigningGuideTest, ThePeddlerTradesAtTheGlobalsPricesAndKeepsHisWares) {
    StartNewGame();
    Tick(40);
    CEntity* const peddler = Entity("npc_peddler");
    ASSERT_NE(peddler, nullptr);
    PutPlayerAt(peddler->GetPositionX(), peddler->GetPositionY() + 100.0f);
    Tick(20);

    InteractWithCharacter(*Level(), Player(), *peddler, CLevel::kClickUse);
    EXPECT_EQ(std::string(peddler->GetVariable("npc_message")->GetString()),
              peddler->GetVariable("talk_message")->GetString());
    EXPECT_EQ(Entity("cutscene"), nullptr);
    // Given a talk cutscene, he plays it and keeps his line back.
    peddler->GetVariable("talk_cutscene")->SetString("glade_hermit");
    peddler->GetVariable("npc_message")->Clear();
    InteractWithCharacter(*Level(), Player(), *peddler, CLevel::kClickUse);
    EXPECT_NE(Entity("cutscene"), nullptr);
    EXPECT_EQ(std::string(peddler->GetVariable("npc_message")->GetString()), "");
    peddler->GetVariable("talk_cutscene")->Clear();
    Level()->GetVariable("remove_cutscene")->SetBool(true);
    ASSERT_TRUE(TickUntil(10, [&] { return Entity("cutscene") == nullptr; }));

    ASSERT_TRUE(RunOnLevel("TakeItem('oak_charm', 1);"));
    const int money = Money();
    const int selling = std::stoi(Global("item_price_selling_oak_charm"));
    const int buying = std::stoi(Global("item_price_buying_oak_charm"));
    ASSERT_EQ(selling, 4);
    ASSERT_EQ(buying, 12);
    Press(kActionSlot3);
    ASSERT_EQ(Global("cursor_item"), "money_pouch");
    InteractWithCharacter(*Level(), Player(), *peddler, CLevel::kClickUse);
    EXPECT_EQ(LevelVariable("container"), "npc_peddler");
    EXPECT_EQ(Global("cursor_count"), "0");
    EXPECT_EQ(Money(), money);
    Tick();

    // The charm's bar slot, as the bar shows it.
    const auto barSlotOf = [&](const std::string& item) {
        const int seed = std::stoi("0" + Global("inventory_seed"));
        for (int slot = 0; slot < CLevel::kInventorySlots; ++slot)
            if (Global("inventory_item" + std::to_string(slot)) == item &&
                std::stoi("0" + Global("inventory_count" + std::to_string(slot))) > 0)
                return "inventory" + std::to_string(slot - seed);
        return std::string("<none>");
    };
    const std::string charmSlot = barSlotOf("oak_charm");
    Hud().UpdateContainer(charmSlot, kUiWentDownByClick);
    ASSERT_EQ(Global("cursor_item"), "oak_charm");
    Hud().UpdateContainer("container0", kUiWentDownByClick);
    EXPECT_EQ(Global("cursor_count"), "0");
    EXPECT_EQ(Money(), money + selling);
    EXPECT_EQ(Held("oak_charm"), 0);
    EXPECT_EQ(GuideStock(*peddler, 0), "bread:4") << "the sale goes to a slot of its own";
    EXPECT_EQ(GuideStock(*peddler, 3), "oak_charm:1");

    // Bought back at its buying price, and sold again: he pays every time.
    Hud().UpdateContainer("container3", kUiWentDownByClick);
    EXPECT_EQ(Money(), money + selling) << "not paid while on the pointer";
    Hud().UpdateContainer(charmSlot, kUiWentDownByClick);
    EXPECT_EQ(Money(), money + selling - buying);
    EXPECT_EQ(Held("oak_charm"), 1);
    Hud().UpdateContainer(charmSlot, kUiWentDownByClick);
    Hud().UpdateContainer("container1", kUiWentDownByClick);
    EXPECT_EQ(Money(), money + 2 * selling - buying);
    EXPECT_EQ(GuideStock(*peddler, 3), "oak_charm:1");
    Hud().UpdateContainer("containerclosehighlight", kUiActivated);
    EXPECT_EQ(LevelVariable("container"), "");

    ASSERT_TRUE(TakeTheWayTo("glade_hut"));
    ASSERT_TRUE(TakeTheWayTo("glade"));
    CEntity* const again = Entity("npc_peddler");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(GuideStock(*again, 0), "bread:4");
    EXPECT_EQ(GuideStock(*again, 3), "oak_charm:1");
    EXPECT_TRUE(host->fatalErrors.empty());
}

// The hermit sent to his bench goes on walking there when only his walk is
// cleared; the guide's halt script stops him where he is, and the game
// clears his script flag.
TEST_F(DesigningGuideTest, TheHaltScriptStopsAWalkWhereClearingItAloneDoesNot) {
    StartNewGame();
    Tick(40);
    CEntity* const hermit = Entity("npc_hermit");
    const CEntity* const bench = Entity("spot_bench");
    ASSERT_TRUE(hermit && bench);
    const float homeX = hermit->GetPositionX(), homeY = hermit->GetPositionY();
    const auto walkToTheBench = [&] {
        hermit->SetPosition(homeX, homeY, 0.0f);
        ASSERT_TRUE(RunOnLevel("this.npc_hermit.walk_to = 'spot_bench'; this.npc_hermit.script = 1;"));
        Tick(4);
        ASSERT_GT(GuideDistance(*hermit, homeX, homeY), 10.0f);
        ASSERT_GT(GuideDistance(*hermit, bench->GetPositionX(), bench->GetPositionY()), 40.0f);
    };

    walkToTheBench();
    ASSERT_TRUE(RunOnLevel("this.npc_hermit.walk_to = '';"));
    Tick(60);
    EXPECT_LT(GuideDistance(*hermit, bench->GetPositionX(), bench->GetPositionY()), 1.0f) << "he walked on";

    walkToTheBench();
    ExecuteConsoleCommand("runscript glade_halt");
    const float x = hermit->GetPositionX(), y = hermit->GetPositionY();
    Tick(60);
    EXPECT_LT(GuideDistance(*hermit, x, y), 0.5f);
    EXPECT_FALSE(hermit->GetVariable("script")->IsTrue());
    // Standing, or in one of his idle poses as he stands (his behaviour's
    // own, drawn by the game's dice), never walking.
    EXPECT_GE(hermit->GetAnimation(), npc_anim::kStand) << "he stands";
    EXPECT_LT(hermit->GetAnimation(), npc_anim::kWalk) << "he stands";
    const std::vector<std::string> errors = ErrorLines({});
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Put on the hermit, the player stays inside his walls whichever way he
// walks; put on a spot, he walks away.
TEST_F(DesigningGuideTest, APlayerPutOnACharacterCannotWalkOutUntilPutOnASpot) {
    StartNewGame();
    Tick(40);
    const CEntity* const hermit = Entity("npc_hermit");
    ASSERT_NE(hermit, nullptr);
    ExecuteConsoleCommand("engine.game.player.teleport_to npc_hermit");
    Tick(2);
    for (const int action : {kActionMoveForward, kActionMoveBack, kActionMoveLeft, kActionMoveRight}) {
        Hold(action, 20);
        EXPECT_LT(GuideDistance(Player(), hermit->GetPositionX(), hermit->GetPositionY()), 10.0f) << action;
    }
    ExecuteConsoleCommand("engine.game.player.teleport_to spot_bench");
    Tick(2);
    const float x = Player().GetPositionX(), y = Player().GetPositionY();
    Hold(kActionMoveBack, 20);
    EXPECT_GT(GuideDistance(Player(), x, y), 50.0f);
}
