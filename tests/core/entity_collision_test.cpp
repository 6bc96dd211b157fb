#include "core/maths/geometry.h"
#include "tests/core/entity_fixture.h"

#include <cmath>
#include <random>
#include <string>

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

// The sample's figures: a robber, whose walls make a box 24 wide and 16
// deep round his foot, and the player, whose box is 16 by 12.
constexpr const char* kRobber = "data/npcs/body.rs";
constexpr const char* kPlayer = "data/characters/player/armor0/fight.rs";

// The boxes of two figures' walls share ground.
bool WallsOverlap(const CEntity& a, const CEntity& b) {
    float ax1 = 0, ay1 = 0, ax2 = 0, ay2 = 0, bx1 = 0, by1 = 0, bx2 = 0, by2 = 0;
    a.GetFirstWall(ax1, ay1, ax2, ay2);
    b.GetFirstWall(bx1, by1, bx2, by2);
    return ax1 < bx2 && bx1 < ax2 && ay1 < by2 && by1 < ay2;
}

std::string Where(const CEntity& entity) {
    return std::to_string(entity.GetPositionX()) + ", " + std::to_string(entity.GetPositionY());
}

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

// A robber's step as long as a knock-back's or a rush's, nearly level with
// the player, would carry his box past her on both sides: the ends of his
// walls pass hers by, and once he stands over her no wall of his crosses
// one of hers. He stays where the step began, clear of her; a step that
// leaves the ground in front of her free goes as far as it can.
TEST_F(EntityCollisionTest, ARobbersLongStepOntoThePlayerEndsClearOfHer) {
    struct SStep {
        float fromX, fromY, toX, toY, speed;
    };
    for (const SStep& step :
         {SStep{-51.45f, -3.83f, 38.79f, 2.37f, 50.0f}, SStep{-25.11f, 59.24f, 7.05f, -6.97f, 25.0f},
          SStep{-2.27f, 24.49f, 11.27f, -50.31f, 25.0f}}) {
        SCOPED_TRACE(std::to_string(step.fromX) + ", " + std::to_string(step.fromY));
        CEntity* const player = Add("player", kPlayer);
        CEntity* const robber = Add("robber", kRobber);
        robber->SetPosition(step.fromX, step.fromY, 0);
        ASSERT_FALSE(robber->CollidesWithBounds());
        robber->MoveTo(step.toX, step.toY, 0, step.speed, 0);
        for (int tick = 0; tick < 4; ++tick) {
            robber->Update(true);
            ASSERT_FALSE(WallsOverlap(*robber, *player))
                << "tick " << tick << ": over her at " << Where(*robber);
            EXPECT_FALSE(robber->CollidesWithBounds());
        }
        process->RemoveEntity("player");
        process->RemoveEntity("robber");
    }

    // She steps onto him: the ends of her walls meet his, and she stops half
    // a unit short of them.
    CEntity* const robber = Add("robber", kRobber);
    CEntity* const player = Add("player", kPlayer);
    player->SetPosition(-60, 0, 0);
    player->MoveTo(0, 0, 0, 50, 0);
    player->Update(true);
    EXPECT_NEAR(player->GetPositionX(), -20.5f, 0.001f);
    EXPECT_FALSE(WallsOverlap(*robber, *player));
}

// Inside another's outline already, an entity still moves about in it as
// long as it crosses no wall: only a move from a free place has to end in
// one.
TEST_F(EntityCollisionTest, AnEntityInsideAnOutlineStillMovesAboutInIt) {
    Add("room", MakeRenderer(Room(true)).c_str());
    CEntity* const crate = Add("crate", kCrateRenderer);
    crate->SetPosition(0, 0, 0);
    ASSERT_TRUE(crate->CollidesWithBounds());
    crate->MoveTo(20, 0, 0, 20, 0);
    crate->Update(true);
    // Half a unit short of where the step would end: no wall of the room
    // was met.
    EXPECT_NEAR(crate->GetPositionX(), 19.5f, 0.001f);
    EXPECT_FALSE(crate->CollidesWithBoundsAt());
}

// Moves of the sample's figures at a walk's, a sidestep's, a rush's and a
// knock-back's pace, one or both moving, sliding or not, from places where
// their walls stand apart: none ends with one figure's walls over the
// other's.
TEST_F(EntityCollisionTest, MovesOfTheSamplesFiguresNeverEndOneOverTheOther) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> within(-1.0f, 1.0f);
    const char* const figures[] = {kRobber, kPlayer};
    const float speeds[] = {4.0f, 5.0f, 12.0f, 25.0f, 50.0f};
    for (int move = 0; move < 10000; ++move) {
        CEntity* const still = Add("a", figures[random() % 2]);
        CEntity* const mover = Add("b", figures[random() % 2]);
        do {
            mover->SetPosition(within(random) * 60, within(random) * 60, 0);
        } while (WallsOverlap(*mover, *still));
        const std::string from = Where(*mover);
        const bool slide = random() % 2 == 0;
        const bool both = random() % 3 == 0;
        mover->MoveTo(within(random) * 80, within(random) * 80, 0, speeds[random() % 5], 0);
        if (both)
            still->MoveTo(within(random) * 80, within(random) * 80, 0, speeds[random() % 5], 0);
        for (int tick = 0; tick < 20; ++tick) {
            mover->Update(slide);
            if (both)
                still->Update(true);
            ASSERT_FALSE(WallsOverlap(*mover, *still))
                << "move " << move << " from " << from << ", tick " << tick << ": " << Where(*mover)
                << " and " << Where(*still);
        }
        process->RemoveEntity("a");
        process->RemoveEntity("b");
    }
}
