// Whom characters fight and whether a line to the target is clear.
#include "characters/fighting/target_choice.h"

#include "core/collision/collision_work.h"
#include "tests/characters/npc_fixture.h"

namespace {

// Fixture that makes the player a fair target (health, head health and normal state set) and
// places it at (500, −500).
class TargetTest : public NpcTest {
protected:
    TargetTest() {
        SetGlobals({{"health_total", "50"}, {"health_head", "5"}, {"state", "normal"}});
        player = level->FindPlayer();
        player->SetPosition(500, -500, 0);
    }
    // The result of the first full scan (calls between scans keep nothing,
    // as the searcher has no current target).
    CEntity* Scan(CEntity& npc, bool friendMode = false) {
        // FindTarget can return nothing on a given call, so the scan is retried up to 200 times.
        // Clearing both kept targets each time makes every try a fresh search, and the first
        // non-null result is returned.
        for (int i = 0; i < 200; ++i) {
            npc.GetVariable("target_entity")->Clear();
            npc.GetVariable("target_entity_friend")->Clear();
            if (CEntity* const found = FindTarget(*level, npc, friendMode))
                return found;
        }
        return nullptr;
    }
    CEntity* player = nullptr;
};

TEST_F(TargetTest, HostilesFindThePlayerOnlyWhileHeIsFair) {
    // The guard stands 200 units from the player, inside its sight of 600.
    CEntity& guard = AddNpc("npc_guard", 700, -500, {{"side", "hostile"}, {"sight_distance", "600"}});
    EXPECT_EQ(Scan(guard), player);
    // Astral state, zero head health and player_neutral each hide the player. Each is undone
    // before the next case.
    SetGlobals({{"state", "astral"}});
    EXPECT_EQ(Scan(guard), nullptr);
    SetGlobals({{"state", "normal"}, {"health_head", "0"}});
    EXPECT_EQ(Scan(guard), nullptr);
    SetGlobals({{"health_head", "5"}});
    level->GetVariable("player_neutral")->SetBool(true);
    EXPECT_EQ(Scan(guard), nullptr);
    // Out of sight.
    level->GetVariable("player_neutral")->SetBool(false);
    // A sight of 100 is less than the 200-unit gap.
    guard.GetVariable("sight_distance")->SetFloat(100);
    EXPECT_EQ(Scan(guard), nullptr);
}

TEST_F(TargetTest, TheNearestWinsAndTheFirstOnATie) {
    CEntity& ally = AddNpc("npc_ally", 1000, -1000, {{"side", "ally"}, {"sight_distance", "600"}});
    AddNpc("npc_foe_b", 1100, -1000, {{"side", "hostile"}});
    AddNpc("npc_foe_a", 900, -1000, {{"side", "hostile"}});
    AddNpc("npc_foe_c", 1050, -1000, {{"side", "hostile"}, {"state_astral", "10"}});
    AddNpc("npc_foe_d", 1020, -1000, {{"side", "hostile"}, {"state", "dead"}});
    // foe_c and foe_d are nearer but are astral and dead. foe_a and foe_b are both 100 away, and
    // foe_a wins even though it was added later, so the tie follows the order FindTarget visits
    // entities, not the order of adding.
    EXPECT_EQ(Var(*Scan(ally), "name"), "npc_foe_a");
    // Friends of an ally: the player counts, projections do not.
    AddNpc("npc_friendProject0", 1010, -1000, {{"side", "ally"}});
    player->SetPosition(1150, -1000, 0);
    // In friend mode the projection 10 away is skipped because of its Project key, and the player
    // 150 away is returned.
    EXPECT_EQ(Scan(ally, true), player);
}

TEST_F(TargetTest, AKeptTargetIsDroppedWhenDeadOnTheOtherSide) {
    CEntity& ally = AddNpc("npc_ally", 1000, -1000, {{"side", "ally"}, {"sight_distance", "600"}});
    CEntity& foe = AddNpc("npc_foe", 1100, -1000, {{"side", "hostile"}, {"state", "dead"}});
    ally.GetVariable("target_entity")->SetString("npc_foe");
    int kept = 0;
    // The call is repeated because results may vary between calls. A dead foe on the other side
    // must never come back, even as the kept target.
    for (int i = 0; i < 100; ++i)
        kept += FindTarget(*level, ally, false) == &foe ? 1 : 0;
    EXPECT_EQ(kept, 0);
    // The player out of sight stays the target of a hostile character.
    CEntity& guard = AddNpc("npc_guard", 1500, -1500, {{"side", "hostile"}, {"sight_distance", "100"}});
    guard.GetVariable("target_entity")->SetString("player");
    int keptPlayer = 0;
    for (int i = 0; i < 100; ++i) {
        // The kept target is set again before every call, in case a call cleared it.
        guard.GetVariable("target_entity")->SetString("player");
        keptPlayer += FindTarget(*level, guard, false) == player ? 1 : 0;
    }
    // The guard is about 1414 units away with a sight of 100. More than 70 of 100 calls must still
    // keep the player, which leaves room for calls that drop it.
    EXPECT_GT(keptPlayer, 70);
}

TEST_F(TargetTest, AHealerKeepsItsFriendOnlyWhileItStandsBy) {
    CEntity& healer = AddNpc("npc_healer", 1000, -1000, {{"side", "ally"}, {"sight_distance", "600"}});
    CEntity& friendly = AddNpc("npc_friend", 1100, -1000, {{"side", "ally"}});
    AddNpc("npc_foe", 1050, -1000, {{"side", "hostile"}});
    healer.GetVariable("target_entity")->SetString("npc_foe");
    healer.GetVariable("target_entity_friend")->SetString("npc_friend");
    for (int i = 0; i < 50; ++i) {
        CEntity* const found = FindTarget(*level, healer, true);
        // While npc_friend is an ally, friend mode must never return the hostile foe, even though
        // it is the kept target_entity.
        EXPECT_NE(Var(*found, "side"), "hostile");
    }
    friendly.GetVariable("side")->SetString("hostile");
    for (int i = 0; i < 50; ++i) {
        CEntity* const found = FindTarget(*level, healer, true);
        // Once the friend turns hostile it is no longer kept. Any result must be an ally, the
        // player, or nothing.
        EXPECT_TRUE(!found || Var(*found, "side") == "ally" || found == player);
    }
}

TEST_F(TargetTest, LinesAreBlockedByBodiesButNotByTheTarget) {
    CEntity& archer = AddNpc("npc_archer", 1000, -1000, {{"target_entity", "npc_target"}});
    CEntity& crate = *AddEntity(*level, "struc_crate");
    crate.SetRenderer("data/models/test_crate.rs");
    level->RefreshCollisionEntry("struc_crate");
    crate.SetPosition(1100, -1000, 0);
    // A line along X passes through the crate at 1100 and is blocked; the line along Y misses it.
    EXPECT_TRUE(IsLineBlocked(*level, archer, 1000, -1000, 1200, -1000));
    EXPECT_FALSE(IsLineBlocked(*level, archer, 1000, -1000, 1000, -1200));
    AddNpc("npc_target", 1060, -1000);
    // The target at 1060 lies before the crate at 1100, so the line counts as clear.
    EXPECT_FALSE(IsLineBlocked(*level, archer, 1000, -1000, 1200, -1000)); // the target comes first
    // The line test must not leave the archer's walls disabled.
    EXPECT_FALSE(archer.AreWallsDisabled());
}

TEST_F(TargetTest, ALineLeftUntestedForWantOfCollisionWorkIsBlocked) {
    CEntity& archer = AddNpc("npc_archer", 1000, -1000);
    CEntity& crate = *AddEntity(*level, "struc_crate");
    crate.SetRenderer("data/models/test_crate.rs");
    level->RefreshCollisionEntry("struc_crate");
    crate.SetPosition(1100, -1000, 0);
    // The line passes the crate by; its walls must be asked to know it.
    EXPECT_FALSE(IsLineBlocked(*level, archer, 1000, -1000, 1200, -1100));
    // With a tick allowance of zero collision work in scope, the same line cannot be tested, and
    // it is reported blocked rather than clear.
    const CCollisionAllowance spent(ECollisionAllowance::Tick, 0);
    EXPECT_TRUE(IsLineBlocked(*level, archer, 1000, -1000, 1200, -1100));
}

TEST_F(TargetTest, AttackingAndCastingAreReadFromTheAnimation) {
    CEntity& npc = AddNpc("npc_a", 1000, -1000);
    // A null entity counts as not attacking.
    EXPECT_FALSE(IsNpcAttacking(*level, nullptr));
    npc.SetAnimation(9);
    EXPECT_TRUE(IsNpcAttacking(*level, &npc));
    EXPECT_FALSE(IsNpcCasting(*level, &npc));
    npc.SetAnimation(17);
    EXPECT_TRUE(IsNpcCasting(*level, &npc));
    player->SetAnimation(9);
    // The same animation that marks a character as attacking does not count for the player.
    EXPECT_FALSE(IsNpcAttacking(*level, player));
}

} // namespace
