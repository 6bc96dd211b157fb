// Teleport and rush: the flashes and the jump, the rush's course and
// length, its afterimages vanishing oldest first, and the player's rush
// blow.
#include "characters/skills/movement_skills.h"

#include "player/action_state.h"
#include "tests/characters/npc_fixture.h"
#include "tests/player/player_fixture.h"

#include <string>

namespace {

class MovementSkillsTest : public NpcTest {
protected:
    // With these two globals, the test below expects a level-2 rush aimed 300 units away to stop
    // at 200. Every test in this fixture starts from them unless it sets its own.
    MovementSkillsTest() { SetGlobals({{"rush_plus", "100"}, {"rush_mult", "50"}}); }
    // The rusher's tick as the level runs it: its move, then the rush step.
    void RushTick(CEntity& rusher) {
        // The move runs first, and the rush step runs only while is_rushing holds. So the tick on
        // which the rush clears is_rushing still moves the rusher, but steps no further.
        rusher.Update(true);
        if (VariableIsTrue(rusher, "is_rushing"))
            UpdateRush(*level, rusher);
    }
};

TEST_F(MovementSkillsTest, TeleportJumpsBetweenTwoFlashes) {
    CEntity& npc = AddNpc("npc_a", 100, -100);
    npc.SetPosition(100, -100, 3);
    // A teleport keeps the height (3) and changes only x and y. It leaves two flash entities:
    // sfxSkill1 where the npc stood and sfxSkill2 where it lands.
    StartMoveSkill(*level, npc, "TELEPORT", 1, 400, -600);
    EXPECT_EQ(npc.GetPositionX(), 400.0f);
    EXPECT_EQ(npc.GetPositionY(), -600.0f);
    EXPECT_EQ(npc.GetPositionZ(), 3.0f);
    CEntity* const before = level->FindEntity("sfxSkill1");
    CEntity* const after = level->FindEntity("sfxSkill2");
    ASSERT_NE(before, nullptr);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(before->GetPositionX(), 100.0f);
    EXPECT_EQ(after->GetPositionX(), 400.0f);
    EXPECT_EQ(Var(*after, "skilltype"), "TELEPORT");
    EXPECT_EQ(Var(*after, "effex"), "press_ver");
    EXPECT_EQ(Int(*after, "timer"), 10);
    // A JUMP toward (0, 0) is expected to leave the npc where the teleport put it.
    StartMoveSkill(*level, npc, "JUMP", 1, 0, 0);
    EXPECT_EQ(npc.GetPositionX(), 400.0f);
}

TEST_F(MovementSkillsTest, ARushIsCutToItsLongestLength) {
    CEntity& npc = AddNpc("npc_a", 0, 0);
    // The target is 300 away and is cut to 200 along the x axis. At the planar speed of 25, 8 move
    // ticks cover exactly the 200, and drawing lasts four ticks longer, 12.
    StartMoveSkill(*level, npc, "RUSH", 2, 300, 0);
    EXPECT_NEAR(Float(npc, "rush_destX"), 200.0f, 0.01f);
    EXPECT_NEAR(Float(npc, "rush_destY"), 0.0f, 0.01f);
    EXPECT_EQ(Int(npc, "rush_time_move"), 8);
    EXPECT_EQ(Int(npc, "rush_time_draw"), 12);
    EXPECT_EQ(npc.GetPlanarSpeed(), 25.0f);
    EXPECT_EQ(Var(npc, "is_rushing"), "1");

    CEntity& near = AddNpc("npc_b", 1000, 0);
    // This target is only 60 away, inside the cap, so its y of 60 is kept. The move takes 2 ticks
    // and the draw 6, again four more than the move.
    StartMoveSkill(*level, near, "RUSH", 2, 1000, 60);
    EXPECT_EQ(Float(near, "rush_destY"), 60.0f);
    EXPECT_EQ(Int(near, "rush_time_move"), 2);
    EXPECT_EQ(Int(near, "rush_time_draw"), 6);

    // A saved longest rush beyond reason toward a point as far: its ticks
    // stop at the top of the int range.
    SetGlobals({{"rush_plus", "1e29"}});
    CEntity& far = AddNpc("npc_c", 0, -5000);
    // A length near 1e29 toward a point 1e30 away would need more ticks than an int holds, so both
    // counts are expected at 2147483647.
    StartMoveSkill(*level, far, "RUSH", 1, 1e30f, -5000);
    EXPECT_EQ(Int(far, "rush_time_move"), 2147483647);
    EXPECT_EQ(Int(far, "rush_time_draw"), 2147483647);
}

TEST_F(MovementSkillsTest, AfterimagesTrailAndVanishOldestFirst) {
    CEntity& npc = AddNpc("npc_a", 500, -500);
    // The rush is 60 units at level 2, short enough to end within the six ticks traced below.
    StartMoveSkill(*level, npc, "RUSH", 2, 560, -500);
    std::string shown;
    for (int tick = 0; tick < 6; ++tick) {
        RushTick(npc);
        for (int k = 0; k < 4; ++k)
            shown += level->FindEntity("sfxRushnpc_a" + std::to_string(k)) ? '1' : '0';
        shown += ' ';
    }
    // One afterimage appears on each of the first three ticks. On the fourth, image 3 appears as
    // image 0 goes. After that they vanish in index order until none is left, and the npc ends on
    // its target x.
    EXPECT_EQ(shown, "1000 1100 1110 0111 0011 0000 ");
    EXPECT_EQ(Var(npc, "is_rushing"), "0");
    EXPECT_EQ(npc.GetPositionX(), 560.0f);
}

TEST_F(MovementSkillsTest, ACharactersRushAttackIsMarkedAndAPlayersNeedsAButton) {
    CEntity& npc = AddNpc("npc_a", 0, 0);
    CEntity& target = AddNpc("npc_target", 100, 0);
    // An npc's rush attack is expected to do no more than set is_rushattack.
    StartRushAttack(*level, npc, target, 1);
    EXPECT_EQ(Var(npc, "is_rushattack"), "1");
    CEntity& player = *level->FindPlayer();
    SetGlobals({{"state", "fighting"}});
    // The player rushes in a fight with no button recorded, so type and target stay empty while
    // the rush still starts.
    StartRushAttack(*level, player, target, 1);
    EXPECT_EQ(Var(player, "rush_attack_type"), "");
    EXPECT_EQ(Var(player, "rush_attack_target"), "");
    EXPECT_EQ(Var(player, "is_rushing"), "1");
}

// The player's rush blow on the renderer sets of a player: the button that
// was held when the rush began decides the blow once he is within reach.
class RushBlowTest : public PlayerTest {
protected:
    RushBlowTest() {
        SetGlobals({{"state", "fighting"}, {"prim_attack1_type", "slash"}, {"prim_attack2_type", "thrust"}});
        // The target stands 40 units from the player, so a rush one move tick long ends within
        // reach.
        AddEntity(*level, "npc_target", {});
        level->FindEntity("npc_target")->SetPosition(40.0f, 0.0f, 0.0f);
        player->SetPosition(0.0f, 0.0f, 0.0f);
        Show(kSetFight, 0);
    }
};

TEST_F(RushBlowTest, TheButtonHeldAtTheRushDecidesTheBlow) {
    const struct {
        const char* type;
        int set;
    } cases[] = {{"primary_action", kSetSlash}, {"secondary_action", kSetThrust}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        Show(kSetFight, 0);
        // A rush on its last move tick with a button and target recorded, so this single
        // UpdateRush call must deliver the blow.
        player->GetVariable("rush_time_index")->SetInt(0);
        player->GetVariable("rush_time_move")->SetInt(1);
        player->GetVariable("rush_time_draw")->SetInt(5);
        // Primary maps to the slash set and secondary to the thrust set, through the
        // prim_attack1_type and prim_attack2_type globals set in the fixture.
        player->GetVariable("rush_attack_type")->SetString(c.type);
        player->GetVariable("rush_attack_target")->SetString("npc_target");
        UpdateRush(*level, *player);
        EXPECT_EQ(ShownSet(), c.set);
        EXPECT_EQ(Global("state_detail"), "attack");
        // The type is cleared after the blow, so a later rush tick cannot strike again.
        EXPECT_EQ(Var(*player, "rush_attack_type"), "");
    }
}

} // namespace
