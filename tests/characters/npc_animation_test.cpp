// The guarded animation switch, the script interface and the facing cone.
#include "characters/behaviour/npc_animation.h"

#include "tests/characters/npc_fixture.h"

#include <cmath>
#include <numbers>

namespace {

class NpcAnimationTest : public NpcTest {};

TEST_F(NpcAnimationTest, BusyAnimationsAreNotInterrupted) {
    CEntity& npc = AddNpc("npc_a", 500, -500);
    // From the npc's starting animation the switch to 5 is allowed. Once the npc plays 8, a
    // request for 3 is refused.
    SetNpcAnimation(*level, npc, 5);
    EXPECT_EQ(npc.GetAnimation(), 5);
    npc.SetAnimation(8);
    SetNpcAnimation(*level, npc, 3);
    EXPECT_EQ(npc.GetAnimation(), 8);
    EXPECT_EQ(Var(npc, "state"), "idle"); // set in any case
}

TEST_F(NpcAnimationTest, NextStateWordsPickTheirAnimation) {
    struct Case {
        const char* word;
        int before, after;
        const char* state;
    };
    // Idle from 5 stays at 5 and from 1 goes to 2. Normal from 3 goes to 4 and from 5 to 1.
    // Attack2 picks 10 and custom3 picks 20. An unknown word such as dance leaves the animation
    // alone but is still copied into state.
    const Case cases[] = {
        {"idle", 5, 5, "idle"},     {"idle", 1, 2, "idle"},        {"normal", 3, 4, "normal"},
        {"normal", 5, 1, "normal"}, {"attack2", 1, 10, "attack2"}, {"custom3", 1, 20, "custom3"},
        {"dance", 5, 5, "dance"},
    };
    int index = 0;
    for (const Case& c : cases) {
        // A fresh key for each case keeps the cases from sharing one entity.
        CEntity& npc = AddNpc("npc_case" + std::to_string(index++), 500, -500,
                              {{"state", "x"}, {"next_state", c.word}, {"script", "1"}});
        npc.SetAnimation(c.before);
        ApplyNpcNextState(*level, npc);
        EXPECT_EQ(npc.GetAnimation(), c.after) << c.word << " from " << c.before;
        EXPECT_EQ(Var(npc, "state"), c.state);
        // Every case also ends the script request and empties next_state.
        EXPECT_EQ(Var(npc, "script"), "0");
        EXPECT_EQ(Var(npc, "next_state"), "");
    }
}

TEST_F(NpcAnimationTest, DeathSwitchesToTheDeathRendererOrVanishes) {
    dir.Write("data/npc/corpse.rs", RendererText(2));
    CEntity& withCorpse =
        AddNpc("npc_a", 500, -500, {{"next_state", "dead"}, {"death_rs", "data/npc/corpse.rs"}});
    // With death_rs set, the npc swaps to that renderer, keeps its old one in old_rs and restarts
    // at animation 0.
    ApplyNpcNextState(*level, withCorpse);
    EXPECT_EQ(withCorpse.GetRendererName(), "data/npc/corpse.rs");
    EXPECT_EQ(Var(withCorpse, "old_rs"), kBody);
    EXPECT_EQ(withCorpse.GetAnimation(), 0);

    CEntity& dying = AddNpc("npc_b", 500, -500, {{"next_state", "dead"}});
    // Without death_rs, the default body plays animation 6 and the state becomes dead.
    ApplyNpcNextState(*level, dying);
    EXPECT_EQ(dying.GetAnimation(), 6);
    EXPECT_EQ(Var(dying, "state"), "dead");

    dir.Write("data/npc/short.rs", RendererText(5));
    CEntity& plain = AddNpc("npc_c", 500, -500, {{"next_state", "dead"}}, "data/npc/short.rs");
    // With no death_rs on the short.rs renderer, the npc is hidden instead.
    ApplyNpcNextState(*level, plain);
    EXPECT_FALSE(plain.IsVisible());
}

TEST_F(NpcAnimationTest, AnOffsetWalkKeepsTheRequestUntilCovered) {
    CEntity& npc = AddNpc("npc_a", 500, -500, {{"walk_x", "100"}, {"script", "1"}, {"next_state", "normal"}});
    int ticks = 0;
    // The 100-tick cap ends the loop even if the walk never finishes, so a stuck walk fails the
    // count instead of hanging.
    while (VariableIsTrue(npc, "script") && ticks < 100) {
        Tick("npc_a");
        ++ticks;
    }
    EXPECT_EQ(ticks, 18); // 17 steps of 6, then the stop
    // The npc is expected within half a unit of the 100-unit offset, not past it at 102.
    EXPECT_NEAR(npc.GetPositionX(), 600.0f, 0.5f);
    EXPECT_EQ(Var(npc, "state"), "normal");
    EXPECT_EQ(npc.GetAnimation(), 1);
    EXPECT_EQ(Int(npc, "walk_x"), 0);
}

TEST_F(NpcAnimationTest, WalkToAndRotateToFollowNamedEntities) {
    AddEntity(*level, "mark_goal")->SetPosition(500, -700, 0);
    CEntity& npc = AddNpc("npc_a", 500, -500, {{"walk_to", "mark_goal"}, {"script", "1"}});
    // The goal lies 200 units straight down. After 40 ticks the npc is expected near it and its
    // script request is over.
    Ticks("npc_a", 40);
    EXPECT_NEAR(npc.GetPositionY(), -690.0f, 10.0f);
    EXPECT_EQ(Var(npc, "script"), "0");
    // A name without an entity does not hold the request open.
    CEntity& lost =
        AddNpc("npc_b", 500, -500, {{"walk_to", "npc_nobody"}, {"rotate_to", "npc_nobody"}, {"script", "1"}});
    Tick("npc_b");
    EXPECT_EQ(Var(lost, "script"), "0");
}

TEST_F(NpcAnimationTest, FacingConeWidensNearAndWrapsAcrossZero) {
    CEntity& npc = AddNpc("npc_a", 500, -500);
    CEntity& target = AddNpc("npc_t", 500, -500);
    // Puts the target at the given distance and angle around the npc, with the npc facing the
    // given rotation.
    const auto inside = [&](float facing, float degrees, float distance) {
        npc.SetRotation(facing, 0, 0);
        // Facing a point (dx, dy) away is atan2(dy, dx) - pi/2.
        const float angle = (degrees + 90.0f) * std::numbers::pi_v<float> / 180.0f;
        target.SetPosition(500 + distance * std::cos(angle), -500 + distance * std::sin(angle), 0);
        return IsInFacingCone(*level, npc, target);
    };
    EXPECT_TRUE(inside(0, 0, 100));
    // At 20 units the half-angle lies between 130 and 140 degrees, as the checks at 130 and 140
    // bound it.
    EXPECT_FALSE(inside(0, 180, 20));
    EXPECT_TRUE(inside(0, 130, 20));
    EXPECT_TRUE(inside(0, -130, 20));  // across the seam
    // A facing of 6.0 is about 344 degrees, so the target at 40 degrees is about 56 degrees away
    // across zero.
    EXPECT_TRUE(inside(6.0f, 40, 20)); // facing just below a full turn
    EXPECT_FALSE(inside(0, 140, 20));
    EXPECT_TRUE(inside(0, 180, 10)); // half-angle 270: everything
    EXPECT_TRUE(inside(0, 0, 0));    // standing on it
    EXPECT_FALSE(inside(0, 50, 60)); // 45 each side at 60
}

} // namespace
