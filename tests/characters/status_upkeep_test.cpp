// A character's upkeep after the moves: the side a dead character had,
// and a fighter's life bars while the player senses.
#include "characters/behaviour/status_upkeep.h"

#include "tests/characters/npc_fixture.h"

namespace {

class StatusUpkeepTest : public NpcTest {};

TEST_F(StatusUpkeepTest, TheDeadTakeTheirOriginalSideOnce) {
    CEntity& npc =
        AddNpc("npc_a", 500, -500, {{"state", "dead"}, {"side", "neutral"}, {"original_side", "hostile"}});
    UpdateStatusIcons(*level, npc);
    EXPECT_EQ(Var(npc, "side"), "hostile");
    EXPECT_EQ(Var(npc, "states_removed"), "1");
    npc.GetVariable("side")->SetString("ally");
    UpdateStatusIcons(*level, npc);
    EXPECT_EQ(Var(npc, "side"), "ally");
}

TEST_F(StatusUpkeepTest, SensedFightersShowTheirLifeOverTheirFullBar) {
    CEntity& npc = AddNpc("npc_a", 500, -500,
                          {{"behavior", "melee_fight"}, {"health_total", "10"}, {"health_totalmult", "20"}});
    UpdateStatusIcons(*level, npc);
    EXPECT_EQ(level->FindEntity("sfxIconSenseLife_npc_a"), nullptr);
    SetGlobals({{"state_sense", "5"}});
    UpdateStatusIcons(*level, npc);
    CEntity* const life = level->FindEntity("sfxIconSenseLife_npc_a");
    CEntity* const full = level->FindEntity("sfxIconSenseLifeMax_npc_a");
    ASSERT_NE(life, nullptr);
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(life->GetScaleY(), 0.5f);
    EXPECT_EQ(full->GetPositionY() - life->GetPositionY(), 0.25f);
    EXPECT_EQ(Var(*life, "maintained"), "1");
    // Not a fighter, or dead: no bars.
    CEntity& idler = AddNpc("npc_b", 500, -500, {{"behavior", "idle"}});
    UpdateStatusIcons(*level, idler);
    EXPECT_EQ(level->FindEntity("sfxIconSenseLife_npc_b"), nullptr);
}

// A full table refuses the bars, or the second of them: a bar refused is
// neither kept nor touched.
TEST_F(StatusUpkeepTest, OnAFullTableTheBarsThatFindNoRoomAreLeftOut) {
    SetGlobals({{"state_sense", "5"}});
    CEntity& npc = AddNpc("npc_a", 500, -500,
                          {{"behavior", "melee_fight"}, {"health_total", "10"}, {"health_totalmult", "20"}});
    FillEntityTable(*level);
    UpdateStatusIcons(*level, npc);
    EXPECT_EQ(level->FindEntity("sfxIconSenseLife_npc_a"), nullptr);
    level->RemoveEntity("zfill0");
    UpdateStatusIcons(*level, npc);
    ASSERT_NE(level->FindEntity("sfxIconSenseLife_npc_a"), nullptr);
    EXPECT_EQ(level->FindEntity("sfxIconSenseLife_npc_a")->GetScaleY(), 0.5f);
    EXPECT_EQ(level->FindEntity("sfxIconSenseLifeMax_npc_a"), nullptr);
}

// A cut key would have replaced another entity.
TEST_F(StatusUpkeepTest, AFighterWhoseBarKeysAreTooLongShowsNoBars) {
    SetGlobals({{"state_sense", "5"}});
    const std::string key = "npc" + std::string(110, 'x');
    CEntity& npc = AddNpc(key, 500, -500, {{"behavior", "melee_fight"}, {"health_totalmult", "20"}});
    const int before = level->GetEntityCount();
    UpdateStatusIcons(*level, npc);
    EXPECT_EQ(level->GetEntityCount(), before);
}

} // namespace
