/*
 * Tests of an entity's bounds, animation clock and renderer references: each test adds an entity
 * through the fixture's Add, moves time with Tick, and reads back animation, frame, frame time,
 * texture-set uses and reference counts. Entities without a renderer, out-of-range animations and
 * sets, and a missing renderer file are checked to leave the entity's state unchanged or empty.
 */
#include "tests/core/entity_fixture.h"

namespace {

// Animation 0: one frame that is never left (duration 0). Animation 1: a
// single frame that draws nothing.
const char* const kOddAnimations = R"(1 1
"data/textures/test.png" 32 32 32 32 1 32 32
0 0
3
1
0 0 0 0 0 0 32 32
2
1 0 "stuck"
0 0 0
1 1
1 -1 0
-1 -1 1 1
0
)";

// Each tick is one Update(false); a count of zero or less does nothing.
void Tick(CEntity& entity, int ticks) {
    for (int i = 0; i < ticks; ++i)
        entity.Update(false);
}

} // namespace

TEST_F(EntityTest, NewEntityIsVisibleOpaqueWhiteWithoutRenderer) {
    CEntity entity(process.get());
    EXPECT_TRUE(entity.IsVisible());
    EXPECT_FALSE(entity.IsLit() || entity.CastsShadow() || entity.Reflects());
    EXPECT_EQ(entity.GetAlpha(), 1.0f);
    EXPECT_EQ(entity.GetRed() + entity.GetGreen() + entity.GetBlue(), 3.0f);
    EXPECT_EQ(entity.GetRenderer(), nullptr);
    // With no renderer the box shrinks to the position: setting (5, 6, 7) makes both X bounds and
    // the centre 5, and Y2 6.
    entity.SetPosition(5, 6, 7);
    EXPECT_EQ(entity.GetBoundX1(), 5);
    EXPECT_EQ(entity.GetBoundY2(), 6);
    EXPECT_EQ(entity.GetCenterX(), 5);
    EXPECT_EQ(entity.GetAnimationCode(), 0);
    // An animation that cannot be found counts as done, and choosing one starts nothing.
    EXPECT_TRUE(entity.IsAnimationDone(0));
    entity.SetAnimation(0);
    EXPECT_FALSE(entity.IsAnimating());
}

TEST_F(EntityTest, BoundsFollowRendererBoxPositionAndScale) {
    CEntity* entity = Add("a");
    entity->SetPosition(100, 50, 0);
    // The default renderer's box spans 32 units on each side: at x 100 it runs from 68 to 132, and
    // at y 50 it starts at 18.
    EXPECT_EQ(entity->GetBoundX1(), 68);
    EXPECT_EQ(entity->GetBoundX2(), 132);
    EXPECT_EQ(entity->GetBoundY1(), 18);
    EXPECT_EQ(entity->GetCenterY(), 50);
    // A scale of -2 doubles the half-width to 64, and the bounds stay ordered with X1 below X2.
    entity->SetScale(-2, 1, 1); // a mirrored box is still ordered
    entity->SetPosition(0, 0, 0);
    EXPECT_EQ(entity->GetBoundX1(), -64);
    EXPECT_EQ(entity->GetBoundX2(), 64);
}

TEST_F(EntityTest, AnimationLoopsAndChainsToItsNextAnimation) {
    CEntity* entity = Add("a");
    // "idle": two frames of 5 ticks, then itself again.
    Tick(*entity, 4);
    EXPECT_EQ(entity->GetFrame(), 0);
    EXPECT_EQ(entity->GetFrameTime(), 4);
    Tick(*entity, 1);
    EXPECT_EQ(entity->GetFrame(), 1);
    // Five ticks finish frame 1, so the loop returns to frame 0 of the same animation.
    Tick(*entity, 5);
    EXPECT_EQ(entity->GetAnimation(), 0);
    EXPECT_EQ(entity->GetFrame(), 0);

    // "turn": one frame of 8 ticks, then "idle". The tick after choosing it
    // only clears the restart mark.
    entity->SetAnimation(1);
    EXPECT_TRUE(entity->IsAnimating());
    EXPECT_EQ(entity->GetAnimationName(), "turn\nleft");
    EXPECT_EQ(entity->GetAnimationCode(), 0);
    // The first tick only clears the mark, so frame time is still 0; seven more ticks keep "turn",
    // and the ninth moves to "idle".
    Tick(*entity, 1);
    EXPECT_FALSE(entity->IsAnimating());
    EXPECT_EQ(entity->GetFrameTime(), 0);
    Tick(*entity, 7);
    EXPECT_EQ(entity->GetAnimation(), 1);
    Tick(*entity, 1);
    EXPECT_EQ(entity->GetAnimation(), 0);
    EXPECT_EQ(entity->GetFrame(), 0);
}

TEST_F(EntityTest, OutOfRangeAnimationsAndFramesChangeNothing) {
    CEntity* entity = Add("a");
    entity->SetAnimation(1);
    // The first of these ticks clears the restart mark, so frame time is 2, not 3.
    Tick(*entity, 3);
    for (const int animation : {2, -1, 1000}) {
        entity->SetAnimation(animation);
        EXPECT_EQ(entity->GetAnimation(), 1);
        EXPECT_EQ(entity->GetFrameTime(), 2);
    }
    entity->SetFrame(1); // "turn" has one frame
    EXPECT_EQ(entity->GetFrameTime(), 2);
    EXPECT_EQ(entity->GetAnimationFrameCount(0), 2);
    // An animation that does not exist reports -1 frames and counts as done.
    EXPECT_EQ(entity->GetAnimationFrameCount(2), -1);
    EXPECT_TRUE(entity->IsAnimationDone(2));
    EXPECT_FALSE(entity->IsAnimationDone(0));
}

TEST_F(EntityTest, SpeedDivisorHalvesTheFrameRate) {
    CEntity* entity = Add("a");
    entity->SetSpeedDivisor(2);
    // With a divisor of 2 the frame time grows every second tick: nine ticks give 4, and the tenth
    // reaches 5 and leaves frame 0.
    Tick(*entity, 9);
    EXPECT_EQ(entity->GetFrame(), 0);
    EXPECT_EQ(entity->GetFrameTime(), 4);
    Tick(*entity, 1);
    EXPECT_EQ(entity->GetFrame(), 1);
}

TEST_F(EntityTest, ZeroDurationFrameIsNeverLeftAndEmptyFrameIsDone) {
    CEntity* entity = Add("a", MakeRenderer(kOddAnimations).c_str());
    ASSERT_NE(entity->GetRenderer(), nullptr);
    // Fifty ticks are enough to show that a duration of 0 never advances.
    Tick(*entity, 50);
    EXPECT_EQ(entity->GetAnimation(), 0);
    EXPECT_EQ(entity->GetFrame(), 0);
    EXPECT_FALSE(entity->IsAnimationDone(0));
    EXPECT_TRUE(entity->IsAnimationDone(1));
}

TEST_F(EntityTest, SetsAndRendererUsesAreGivenBack) {
    CEntity* entity = Add("a", kCrateRenderer);
    CRenderer* renderer = entity->GetRenderer();
    ASSERT_NE(renderer, nullptr);
    CTexture* set0 = renderer->GetTexture(0, 0);
    CTexture* set1 = renderer->GetTexture(1, 0);
    EXPECT_EQ(set0->GetSetUses(), 1);
    entity->SetTextureSet(1);
    // Changing the set moves the use from set 0 to set 1.
    EXPECT_EQ(set0->GetSetUses(), 0);
    EXPECT_EQ(set1->GetSetUses(), 1);
    entity->SetTextureSet(2); // no such set
    EXPECT_EQ(entity->GetTextureSet(), 1);
    EXPECT_EQ(renderer->GetReferenceCount(), 1);

    // Asking again for the same renderer only restarts the animation.
    entity->SetRenderer(kCrateRenderer);
    EXPECT_EQ(entity->GetTextureSet(), 1);
    EXPECT_EQ(renderer->GetReferenceCount(), 1);

    // Removing the entity gives back both its set use and its renderer reference.
    process->RemoveEntity("a");
    EXPECT_EQ(set1->GetSetUses(), 0);
    EXPECT_EQ(renderer->GetReferenceCount(), 0);
}

TEST_F(EntityTest, RendererSetOnlyOnChangeKeepsTheAnimationRunning) {
    CEntity* entity = Add("a");
    CRenderer* const sprite = entity->GetRenderer();
    entity->SetAnimation(1);
    Tick(*entity, 4);
    entity->SetRendererIfChanged(kSpriteRenderer);
    EXPECT_EQ(entity->GetRenderer(), sprite);
    EXPECT_EQ(entity->GetAnimation(), 1);
    // Four ticks after choosing animation 1 give a frame time of 3, since the first tick only
    // clears the mark.
    EXPECT_EQ(entity->GetFrameTime(), 3);

    entity->SetRendererIfChanged(kCrateRenderer);
    EXPECT_EQ(entity->GetRendererName(), kCrateRenderer);
    EXPECT_NE(entity->GetRenderer(), sprite);
    // A different renderer restarts at animation 0 and releases the old one, whose count falls to
    // 0.
    EXPECT_EQ(entity->GetAnimation(), 0);
    EXPECT_EQ(entity->GetFrameTime(), 0);
    EXPECT_EQ(sprite->GetReferenceCount(), 0);
}

TEST_F(EntityTest, MissingRendererLeavesEntityWithoutOne) {
    CEntity* entity = Add("a", "data/models/no_such.rs");
    EXPECT_EQ(entity->GetRenderer(), nullptr);
    EXPECT_EQ(entity->GetRendererWallCount(), 0);
    // A renderer that fails to load leaves no reference behind in the cache.
    EXPECT_EQ(g_rendererCache->CountReferences(), 0);
}
