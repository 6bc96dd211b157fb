#include "core/maths/geometry.h"
#include "tests/core/entity_fixture.h"

#include <cmath>

namespace {

// A square room 200 units wide whose walls take the entity's collision
// group; the open form has no wall on its top side (y = 100).
std::string Room(bool closed) {
    std::vector<std::string> walls = {"-100 -100 100 -100 0", "-100 -100 -100 100 0", "100 -100 100 100 0"};
    if (closed)
        walls.push_back("-100 100 100 100 0");
    return WalledRenderer("-100 -100 100 100", walls);
}

class EntityCollisionTest : public CollisionFieldTest {};

} // namespace

TEST_F(EntityCollisionTest, MoveAtAnAngleStopsShortOfTheWallAndSlidesAlongIt) {
    Add("wall", kCrateRenderer);
    CEntity* mover = Add("mover", kCrateRenderer);
    mover->SetPosition(0, 40, 0);
    mover->MoveTo(30, 10, 0, 20, 0);
    mover->Update(true);
    EXPECT_NEAR(mover->GetPositionY(), 32.36f, 0.01f); // bottom wall half a unit above the crate
    EXPECT_NEAR(mover->GetPositionX(), 14.53f, 0.01f); // slid to the right
    EXPECT_EQ(mover->GetTargetX(), mover->GetPositionX());
    EXPECT_FALSE(mover->CollidesWithBounds());

    // Head on there is nothing to slide by.
    mover->SetPosition(0, 40, 0);
    mover->MoveTo(0, 0, 0, 20, 0);
    mover->Update(true);
    EXPECT_NEAR(mover->GetPositionX(), 0, 0.001f);
    EXPECT_NEAR(mover->GetPositionY(), 32.5f, 0.001f);
}

TEST_F(EntityCollisionTest, LeavingThePlayAreaIsUndoneWithoutSlidingOnAnOldCollider) {
    Add("wall", kCrateRenderer);
    CEntity* mover = Add("mover", kCrateRenderer);
    EXPECT_TRUE(mover->TestMoveTo(0, 0, true));
    process->RemoveEntity("wall"); // the last collider is gone
    mover->SetPosition(970, 0, 0);
    mover->MoveTo(1100, 30, 0, 40, 0);
    mover->Update(true);
    EXPECT_EQ(mover->GetPositionX(), 970);
    EXPECT_EQ(mover->GetLastCollider(), nullptr);
}

TEST_F(EntityCollisionTest, StandingInsideAnOutlineCollidesWithoutTouchingIt) {
    CEntity* room = Add("room", MakeRenderer(Room(true)).c_str());
    // The room's walls and the crate's take their entities' group, 0.
    CEntity* crate = Add("crate", kCrateRenderer);
    crate->SetPosition(0, 0, 0);
    EXPECT_TRUE(crate->CollidesWithBounds());
    EXPECT_EQ(crate->GetLastCollider(), room);
    EXPECT_FALSE(crate->CollidesWithBoundsAt());
    EXPECT_TRUE(crate->CollidesInProcess(*room));
    room->SetCollisionGroup(2);
    EXPECT_FALSE(crate->CollidesWithBounds());

    // Open toward the top: closed only where it reaches beyond the play area.
    room->SetRenderer(MakeRenderer(Room(false)).c_str());
    room->SetCollisionGroup(0);
    EXPECT_FALSE(crate->CollidesWithBounds());
    room->SetPosition(0, 900, 0);
    crate->SetPosition(0, 900, 0);
    EXPECT_TRUE(crate->CollidesWithBounds());
}

TEST_F(EntityCollisionTest, PathsSegmentsAndPushingOut) {
    CEntity* near = Add("near", kCrateRenderer);
    CEntity* far = Add("far", kCrateRenderer);
    far->SetPosition(50, 0, 0);
    CEntity* mover = Add("mover", kCrateRenderer);
    mover->SetPosition(200, 0, 0);

    EXPECT_TRUE(mover->IsPathBlocked(-200, 0, true));
    EXPECT_EQ(mover->GetLastCollider(), far);
    EXPECT_FALSE(mover->IsPathBlocked(200, 300, false));
    EXPECT_EQ(mover->IsPathBlocked(200, 0, false), mover->CollidesWithBounds());
    EXPECT_EQ(mover->GetPositionX(), 200);

    CEntity* hits[4] = {};
    EXPECT_EQ(mover->FindEntityHitBySegment(-100, 3, 100, 3, true, hits, 4), 2);
    EXPECT_EQ(mover->GetLastCollider(), near);
    EXPECT_EQ(hits[0], far); // in table order
    EXPECT_EQ(mover->FindEntityHitBySegment(-100, 0, 100, 0, false, nullptr, 0), 1);
    // Passing a corner within five units still hits it.
    EXPECT_EQ(mover->FindEntityHitBySegment(-40, 0, 0, 40, true, hits, 4), 0);
    EXPECT_EQ(mover->FindEntityHitBySegment(-36, 0, 0, 36, false, hits, 4), 1);

    // Overlapping "far" from its left: pushed out on the nearest side, a unit clear.
    process->RemoveEntity("near");
    mover->SetPosition(40, 0, 0);
    mover->PushOutOfCollision();
    EXPECT_EQ(mover->GetPositionX(), 17);
    EXPECT_EQ(mover->GetPositionY(), 0);
    EXPECT_FALSE(mover->CollidesWithBounds());
    mover->SetPosition(40, 0, 0);
    mover->DisableWalls();
    mover->PushOutOfCollision();
    EXPECT_EQ(mover->GetPositionX(), 40);
}
