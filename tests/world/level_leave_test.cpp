// Leaving a level, and the actors list kept in step with the entity table.
#include "tests/world/level_fixture.h"

#include "core/variables/list.h"

TEST_F(LevelTest, LeavingStoresThePlayerAndTheTime) {
    CLevel* const level = EnterLevel();
    level->GetVariable("angle")->SetInt(1);
    level->GetVariable("mapworld_player_x")->SetString("17");
    level->GetVariable("mapworld_player_y")->SetString("-23");
    CEntity* const player = level->FindEntity("player");
    player->SetPosition(700, -650, 0);
    player->SetRotation(1.25f, 0, 0);
    SetGlobals({{"time_tic", "4321"}});

    level->StorePlayerOnLeave();
    EXPECT_FLOAT_EQ(Globals().GetVariable("lastplayeryaw")->GetFloat(), 1.25f);
    EXPECT_FLOAT_EQ(Globals().GetVariable("map_player_x")->GetFloat(), 700.0f);
    EXPECT_FLOAT_EQ(Globals().GetVariable("map_player_y")->GetFloat(), -650.0f);
    EXPECT_FLOAT_EQ(Globals().GetVariable("map_bound_x")->GetFloat(), 2048.0f);
    EXPECT_FLOAT_EQ(Globals().GetVariable("map_bound_y")->GetFloat(), -2048.0f);
    EXPECT_EQ(Global("mapworld_player_x"), "17");
    EXPECT_EQ(Global("mapworld_player_y"), "-23");
    EXPECT_EQ(Var(*level, "leave_tic"), "4321");
}

TEST_F(LevelTest, FlatLevelLeavesTheMapAlone) {
    CLevel* const level = EnterLevel();
    level->StorePlayerOnLeave();
    EXPECT_EQ(Globals().FindVariable("map_player_x"), nullptr);
    EXPECT_EQ(Globals().FindVariable("mapworld_player_x"), nullptr);
}

TEST_F(LevelTest, SummonsProjectionsAndAurasDoNotStayBehind) {
    CLevel* const level = EnterLevel();
    // Neighbours in key order: both go.
    AddEntity(*level, "npcplayerSummon1");
    AddEntity(*level, "npcplayerSummon2");
    AddEntity(*level, "npcplayerProject1");
    AddEntity(*level, "sfxAura1");
    AddEntity(*level, "sfxAura2");
    SetGlobals({{"is_charged", "1"}, {"charged_aura1", "sfxAura1"}, {"charged_aura2", "sfxAura2"}});

    level->StorePlayerOnLeave();
    for (const char* const gone :
         {"npcplayerSummon1", "npcplayerSummon2", "npcplayerProject1", "sfxAura1", "sfxAura2"})
        EXPECT_EQ(level->FindEntity(gone), nullptr) << gone;
    EXPECT_NE(level->FindEntity("npc_guard1"), nullptr);
    EXPECT_EQ(level->GetActors().GetCount(), 2);
}

TEST_F(LevelTest, LeavingTwiceAndReturningCatchesCharactersUp) {
    // The leave tick is kept in the level's state; a character's timed
    // states run down by the ticks passed when the player returns.
    CLevel* const level = EnterLevel();
    level->FindEntity("npc_guard1")->GetVariable("state_stun")->SetInt(500);
    level->FindEntity("npc_guard1")->GetVariable("disappear_timer")->SetInt(100);
    level->FindEntity("npc_guard1")->GetVariable("state_slow")->SetInt(2000);
    level->StorePlayerOnLeave();
    SetGlobals({{"time_tic", "1300"}});
    level->SpawnPlayerAndPopulate();
    CEntity* const npc = level->FindEntity("npc_guard1");
    EXPECT_EQ(Var(*npc, "state_stun"), "200");
    EXPECT_EQ(Var(*npc, "state_slow"), "1700");
    EXPECT_EQ(npc->GetSpeedDivisor(), 2);
    EXPECT_FALSE(npc->IsVisible()); // its disappear timer ran out meanwhile
}

TEST_F(LevelTest, ActorsFollowRenamesRemovalsAndReloads) {
    CLevel* const level = EnterLevel();
    CList& actors = level->GetActors();
    AddEntity(*level, "npc_a");
    EXPECT_NE(actors.Find("npc_a"), nullptr);

    level->RenameEntity("npc_a", "obj_a0");
    EXPECT_EQ(actors.Find("npc_a"), nullptr);
    EXPECT_EQ(actors.Find("obj_a0"), nullptr);
    EXPECT_EQ(Var(*level->FindEntity("obj_a0"), "name"), "obj_a0");

    level->RenameEntity("obj_a", 0, "npc_b", 1);
    EXPECT_EQ(actors.Find("npc_b1"), level->FindEntity("npc_b1"));
    EXPECT_EQ(Var(*level->FindEntity("npc_b1"), "name"), "npc_b1");

    // Renaming over an actor deletes it; the list keeps the survivor.
    level->RenameEntity("npc_b1", "npc_guard1");
    EXPECT_EQ(actors.Find("npc_guard1"), level->FindEntity("npc_guard1"));
    EXPECT_EQ(level->FindEntity("npc_b1"), nullptr);

    level->RemoveEntity("npc_guard", 1);
    EXPECT_EQ(actors.Find("npc_guard1"), nullptr);
    EXPECT_EQ(level->FindEntity("npc_guard1"), nullptr);

    // A countdown that removes a character takes it out of the list too.
    CEntity* const timed = AddEntity(*level, "npc_timed", {{"timer", "1"}});
    EXPECT_TRUE(level->CountDownTimer(*timed, "npc_timed"));
    EXPECT_EQ(actors.Find("npc_timed"), nullptr);

    // A reload drops every entity and starts the list over.
    UniqueFile file = OpenFile("data/levels/test.ls", "rb");
    ASSERT_TRUE(level->LoadState(file.get()));
    ASSERT_TRUE(level->LoadEntities(file.get()));
    ASSERT_EQ(actors.GetCount(), 1);
    EXPECT_EQ(actors.GetValue(0), level->FindEntity("npc_guard1"));
}
