// The collision table's spatial index, and the entities' indexes of their
// walls, against the walk over the whole table and every wall: every
// collision test must give the same answer, the same last collider and the
// same entities in the same order, whichever way it looks at the table and
// the walls, while entities move, change and come and go.
#include "core/collision/collision_index.h"
#include "core/maths/geometry.h"
#include "core/collision/wall_index.h"
#include "tests/core/entity_fixture.h"
#include "tests/support/process_memory.h"

#include <cmath>
#include <limits>
#include <random>
#include <sstream>

namespace {

class CollisionIndexTest : public CollisionFieldTest {
protected:
    void SetUp() override {
        CollisionFieldTest::SetUp();
        index = process->GetCollisionIndex();
    }

    // Crates along the bottom of the level, out of the way: a table this
    // small would be walked whole.
    void AddFiller() {
        for (int i = 0; i < 16; ++i)
            Add("filler" + std::to_string(i), kCrateRenderer)->SetPosition(-900.0f + i * 100.0f, -900.0f, 0);
    }

    std::vector<CEntity*> WholeTable() const {
        std::vector<CEntity*> all;
        for (int i = 0; i < process->GetCollisionEntityCount(); ++i)
            all.push_back(process->GetCollisionEntity(i));
        return all;
    }

    // The entities a query box gathers, in order.
    std::vector<CEntity*> Near(float x1, float y1, float x2, float y2) {
        std::vector<CEntity*> found;
        for (CEntity* entity : CCollisionIndex::Nearby(index, nullptr, x1, y1, x2, y2))
            found.push_back(entity);
        return found;
    }

    CCollisionIndex* index = nullptr;
};

// What one test gave: its answer, the last collider, the entities stored
// and where the entity ended.
struct ProbeOutcome {
    int result = 0;
    const CEntity* collider = nullptr;
    std::vector<CEntity*> hits;
    float x = 0, y = 0;
    bool operator==(const ProbeOutcome&) const = default;
};

ProbeOutcome Gave(int result) {
    ProbeOutcome outcome;
    outcome.result = result;
    return outcome;
}

std::ostream& operator<<(std::ostream& out, const ProbeOutcome& o) {
    out << "result " << o.result << " collider " << o.collider << " at (" << o.x << ", " << o.y << ") hits";
    for (const CEntity* hit : o.hits)
        out << " " << hit;
    return out;
}

// Random walled layouts, changed between random collision tests; each test
// runs once through the grid and the walls' indexes, and once over the
// whole table and every wall.
class RandomLayouts : public CollisionIndexTest {
protected:
    void SetUp() override {
        CollisionIndexTest::SetUp();
        const std::string room = "-100 -100 100 100";
        renderers_ = {
            kCrateRenderer,
            kSpriteRenderer, // no walls: never in the table
            MakeRenderer(WalledRenderer(room, {"-100 -100 100 -100 0", "-100 -100 -100 100 0",
                                               "100 -100 100 100 0", "-100 100 100 100 0"})),
            // Open at the top: closed there only beyond the play area.
            MakeRenderer(
                WalledRenderer(room, {"-100 -100 100 -100 0", "-100 -100 -100 100 3", "100 -100 100 100 0"})),
            // One wall reaching beyond its box.
            MakeRenderer(WalledRenderer("-120 -30 120 30", {"-150 -40 150 40 2"})),
            MakeRenderer(WalledRenderer("-10 -10 10 10", {"-10 -10 10 10 0", "-10 10 10 -10 1"})),
            // Long and thin, and one over the whole level: few or many cells.
            MakeRenderer(WalledRenderer("-2000 -2 2000 2", {"-2000 0 2000 0 0"})),
            MakeRenderer(WalledRenderer("-3000 -3000 3000 3000",
                                        {"-3000 -3000 3000 -3000 0", "3000 -3000 3000 3000 0",
                                         "3000 3000 -3000 3000 0", "-3000 3000 -3000 -3000 0"})),
        };
    }

    float Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(random_); }
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    bool Chance(int percent) { return Pick(100) < percent; }

    // Mostly on the level, some beyond its play area, rarely far off or not finite.
    float Coordinate() {
        const int kind = Pick(200);
        if (kind == 0)
            return std::numeric_limits<float>::infinity();
        if (kind == 1)
            return 1e30f;
        return Uniform(-span_, span_);
    }

    const char* RandomRenderer() {
        // The level-sized ones are rare.
        const int n =
            Chance(5) ? static_cast<int>(renderers_.size()) : static_cast<int>(renderers_.size()) - 2;
        return renderers_[Pick(n)].c_str();
    }

    std::string NewKey() { return "e" + std::to_string(Pick(100000)); }

    CEntity* RandomEntity() {
        const int count = process->GetEntityCount();
        return count ? process->GetEntityAt(Pick(count)) : nullptr;
    }

    void Place(CEntity& entity) {
        if (Chance(20)) {
            const float s = scales_[Pick(static_cast<int>(scales_.size()))];
            entity.SetScale(s, Chance(50) ? s : 1.0f, 1.0f);
        }
        entity.SetPosition(Coordinate(), Coordinate(), 0);
    }

    void AddRandom() {
        auto* entity = new CEntity(process.get());
        entity->SetRenderer(RandomRenderer());
        entity->SetCollisionGroup(Pick(4));
        entity->SetVisible(!Chance(10));
        if (Chance(10))
            entity->DisableWalls();
        Place(*entity);
        process->AddEntity(NewKey(), entity);
    }

    // One change of the layout, of any kind the game makes.
    void Change() {
        CEntity* const entity = RandomEntity();
        if (!entity) {
            AddRandom();
            return;
        }
        const std::string key = process->GetEntityKeyAt(Pick(process->GetEntityCount()));
        switch (Pick(11)) {
        case 0:
            AddRandom();
            break;
        case 1:
            process->RemoveEntity(key);
            break;
        case 2:
            process->RenameEntity(key, NewKey());
            break;
        case 3:
            entity->SetRenderer(RandomRenderer());
            process->RefreshCollisionEntry(process->GetEntityKeyAt(Pick(process->GetEntityCount())));
            break;
        case 4:
            entity->SetVisible(!entity->IsVisible());
            break;
        case 5:
            entity->AreWallsDisabled() ? entity->EnableWalls() : entity->DisableWalls();
            break;
        case 6:
            entity->SetCollisionGroup(Pick(4));
            break;
        case 7:
            // A walk, colliding or not, without sliding.
            entity->MoveTo(entity->GetPositionX() + Uniform(-200, 200),
                           entity->GetPositionY() + Uniform(-200, 200), 0, Uniform(5, 60), 0);
            for (int tick = Pick(5); tick >= 0; --tick)
                entity->Update(false);
            break;
        default:
            Place(*entity);
            break;
        }
    }

    // Runs the test through the grid and over the whole table from the same
    // state and compares; tests that move the entity leave it where they
    // put it.
    template <class Test> void Compare(CEntity& entity, const char* name, Test test) {
        const float x = entity.GetPositionX(), y = entity.GetPositionY();
        index->SetGridEnabled(true);
        ProbeOutcome grid = test();
        grid.collider = entity.GetLastCollider();
        grid.x = entity.GetPositionX();
        grid.y = entity.GetPositionY();
        entity.SetPosition(x, y, 0);
        index->SetGridEnabled(false);
        CWallIndex::SetEnabled(false);
        ProbeOutcome walk = test();
        walk.collider = entity.GetLastCollider();
        walk.x = entity.GetPositionX();
        walk.y = entity.GetPositionY();
        index->SetGridEnabled(true);
        CWallIndex::SetEnabled(true);
        ASSERT_EQ(grid, walk) << name << " by " << &entity << " from (" << x << ", " << y << "), " << where_;
        ++compared_;
    }

    // One random collision test by a random entity.
    void Query() {
        CEntity* const entity = RandomEntity();
        if (!entity)
            return;
        CEntity& e = *entity;
        const float x = Chance(80) ? e.GetPositionX() + Uniform(-150, 150) : Coordinate();
        const float y = Chance(80) ? e.GetPositionY() + Uniform(-150, 150) : Coordinate();
        const bool flag = Chance(50);
        switch (Pick(7)) {
        case 0:
            Compare(e, "full test", [&] { return Gave(e.CollidesWithBounds()); });
            break;
        case 1:
            Compare(e, "walls-only test", [&] { return Gave(e.CollidesWithBoundsAt()); });
            break;
        case 2:
            Compare(e, "test move", [&] { return Gave(e.TestMoveTo(x, y, flag)); });
            break;
        case 3:
            Compare(e, "path test", [&] { return Gave(e.IsPathBlocked(x, y, flag)); });
            break;
        case 4: {
            const int capacity = Pick(4);
            const float x1 = e.GetPositionX(), y1 = e.GetPositionY();
            Compare(e, "segment test", [&] {
                std::vector<CEntity*> hits(capacity + 1, nullptr);
                ProbeOutcome o = Gave(e.FindEntityHitBySegment(x1, y1, x, y, flag, hits.data(), capacity));
                o.hits = hits;
                return o;
            });
            break;
        }
        case 5:
            if (!pushingOut_) {
                Compare(e, "full test", [&] { return Gave(e.CollidesWithBounds()); });
                break;
            }
            Compare(e, "push out", [&] {
                e.PushOutOfCollision();
                return ProbeOutcome();
            });
            break;
        default: {
            const float speed = Uniform(5, 60);
            Compare(e, "walk", [&] {
                e.MoveTo(x, y, 0, speed, 0);
                e.Update(flag);
                return ProbeOutcome();
            });
            break;
        }
        }
    }

    // Layouts from the seeds given on, each with some entities and queries.
    void Run(int layouts, int queries, unsigned seed, int leastEntities, int moreEntities) {
        for (int layout = 0; layout < layouts; ++layout) {
            random_.seed(seed + layout);
            NewLayout(leastEntities + Pick(moreEntities));
            for (int q = 0; q < queries; ++q) {
                std::ostringstream where;
                where << "layout " << layout << " query " << q;
                where_ = where.str();
                if (Chance(30))
                    Change();
                Query();
                if (HasFatalFailure())
                    return;
            }
            EXPECT_EQ(index->GetEntryCount(), process->GetCollisionEntityCount());
        }
        EXPECT_EQ(compared_, layouts * queries);
    }

    void NewLayout(int entities) {
        process->EnableCollisionList(); // a fresh table, filled anew below
        index = process->GetCollisionIndex();
        while (process->GetEntityCount() > 0)
            process->RemoveEntity(process->GetEntityKeyAt(0));
        for (int i = 0; i < entities; ++i)
            AddRandom();
    }

    std::mt19937 random_;
    std::vector<std::string> renderers_;
    std::vector<float> scales_ = {0.5f, 1.5f, -1.0f, 2.0f};
    float span_ = 1200;
    std::string where_;
    // Pushing out takes up to thousands of rounds among entities that
    // reach past the floats; without it the rest stays within its allowance.
    bool pushingOut_ = true;
    int compared_ = 0;
};

} // namespace

TEST_F(CollisionIndexTest, GathersTheEntitiesNearABoxInTableOrder) {
    AddFiller();
    CEntity* c = Add("c", kCrateRenderer);
    CEntity* a = Add("a", kCrateRenderer);
    CEntity* far = Add("far", kCrateRenderer);
    far->SetPosition(600, 0, 0);
    Add("sprite"); // no walls
    EXPECT_EQ(Near(-5, -5, 5, 5), (std::vector<CEntity*>{a, c}));
    // Touching counts; a box beside it does not find it.
    EXPECT_EQ(Near(616, 0, 700, 1), (std::vector<CEntity*>{far}));
    EXPECT_EQ(Near(200, -50, 300, 50), (std::vector<CEntity*>{}));

    // Moved by any means, it is found where it went.
    far->SetPosition(0, 0, 0);
    EXPECT_EQ(Near(-5, -5, 5, 5), (std::vector<CEntity*>{a, c, far}));
    far->MoveTo(300, 0, 0, 300, 0);
    far->Update(false);
    EXPECT_EQ(Near(290, -5, 310, 5), (std::vector<CEntity*>{far}));

    // A rename changes its place in the table; a removed entity is gone.
    process->RenameEntity("a", "d");
    EXPECT_EQ(Near(-5, -5, 5, 5), (std::vector<CEntity*>{c, a}));
    process->RemoveEntity("c");
    EXPECT_EQ(Near(-5, -5, 5, 5), (std::vector<CEntity*>{a}));

    // A box that is not finite, or spans more cells than the table has
    // entities, takes the whole table.
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(Near(-inf, -5, 5, 5), WholeTable());
    EXPECT_EQ(Near(-5000, -5000, 5000, 5000), WholeTable());
    EXPECT_EQ(index->GetEntryCount(), 18);
    // Without the grid every box takes the whole table.
    index->SetGridEnabled(false);
    EXPECT_EQ(Near(-5, -5, 5, 5), WholeTable());
}

TEST_F(CollisionIndexTest, ALevelSizedEntityIsAlwaysGathered) {
    AddFiller();
    CEntity* big = Add("big", kCrateRenderer);
    big->SetScale(200, 200, 1); // 6400 units a side
    big->SetPosition(0, 0, 0);
    CEntity* small = Add("small", kCrateRenderer);
    small->SetPosition(1000, 1000, 0);
    EXPECT_EQ(Near(990, 990, 1010, 1010), (std::vector<CEntity*>{big, small}));
    EXPECT_EQ(Near(-3000, 100, -2990, 110), (std::vector<CEntity*>{big}));
    // Shrunk back to one cell it is filed by its cells again.
    big->SetScale(1, 1, 1);
    big->SetPosition(0, 0, 0);
    EXPECT_EQ(Near(990, 990, 1010, 1010), (std::vector<CEntity*>{small}));
}

TEST_F(CollisionIndexTest, EntitiesEnterAndLeaveTheIndexWithTheTable) {
    AddFiller();
    Add("a", kCrateRenderer);
    CEntity* b = Add("b", kCrateRenderer);
    EXPECT_EQ(index->GetEntryCount(), 18);
    Add("a", kSpriteRenderer); // replaces and deletes the crate under "a"
    EXPECT_EQ(Near(-5, -5, 5, 5), (std::vector<CEntity*>{b}));
    b->SetRenderer(kSpriteRenderer);
    process->RefreshCollisionEntry("b");
    EXPECT_EQ(index->GetEntryCount(), 16);
    b->SetPosition(10, 10, 0); // no longer filed: nothing to tell
    const std::string saved = Written([&](std::FILE* out) { process->SaveState(out); });
    b->SetRenderer(kCrateRenderer);
    process->RefreshCollisionEntry("b");
    EXPECT_EQ(Near(0, 0, 20, 20), (std::vector<CEntity*>{b}));
    // Put straight into the table, as a new player is, and given walls later.
    CEntity* player = Add("player", kSpriteRenderer);
    process->InsertCollisionEntry("player", player);
    player->SetRenderer(kCrateRenderer);
    player->SetPosition(15, 15, 0);
    EXPECT_EQ(Near(0, 0, 20, 20), (std::vector<CEntity*>{b, player}));
    EXPECT_TRUE(ReadFrom(saved, [&](std::FILE* in) { return process->LoadStateFile(in); }));
    EXPECT_EQ(index->GetEntryCount(), 16); // the filler, read back
}

TEST_F(RandomLayouts, EveryTestAgreesWithTheWalkOverTheWholeTable) { Run(24, 250, 1000, 30, 120); }

namespace {

// Layouts of entities of many walls: rooms, walls strewn about (points,
// upright and level ones, repeats, all groups), long diagonals, walls
// reaching beyond the float range and far off, scaled to nothing too.
class RandomWalls : public RandomLayouts {
protected:
    void SetUp() override {
        RandomLayouts::SetUp();
        std::mt19937 shapes(5);
        auto uniform = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(shapes); };
        auto text = [](auto x1, auto y1, auto x2, auto y2, int group) {
            std::ostringstream line;
            line << x1 << " " << y1 << " " << x2 << " " << y2 << " " << group;
            return line.str();
        };
        std::vector<std::string> rooms, open, strewn, fan, beyond, far;
        for (int r = 1; r <= 8; ++r) {
            const float h = 12.0f * r;
            const int group = r == 5 ? 2 : 0;
            rooms.push_back(text(-h, -h, h, -h, group));
            rooms.push_back(text(h, -h, h, h, group));
            rooms.push_back(text(h, h, -h, h, group));
            rooms.push_back(text(-h, h, -h, -h, group));
            if (r <= 6) {
                open.push_back(text(-h, -h, h, -h, 0));
                open.push_back(text(-h, -h, -h, h, 0));
                open.push_back(text(h, -h, h, h, 0));
            }
        }
        const int groups[] = {0, 0, 1, 3};
        for (int i = 0; i < 40; ++i) {
            const float x = uniform(-80, 80), y = uniform(-80, 80);
            const int kind = i % 5;
            const float dx = kind == 1 ? 0 : uniform(-40, 40), dy = kind == 2 ? 0 : uniform(-40, 40);
            strewn.push_back(kind == 3 ? text(x, y, x, y, groups[i % 4])
                                       : text(x, y, x + dx, y + dy, groups[i % 4]));
            if (kind == 4)
                strewn.push_back(strewn.back());
        }
        for (int i = 0; i < 24; ++i) {
            const float x = -300 + 25.0f * i;
            fan.push_back(text(x, 300, -x, -300, i % 3 == 0 ? 1 : 0));
        }
        for (int i = 0; i < 20; ++i) {
            const float x = uniform(-100, 100), y = uniform(-100, 100);
            // Past the largest float: infinite once read.
            beyond.push_back(i % 2 ? text(x, y, x, "-1e39", 0) : text(x, y, "1e39", y + uniform(-50, 50), 0));
            far.push_back(text(uniform(-1e30f, 1e30f), uniform(-100, 100), uniform(-100, 100),
                               uniform(-1e30f, 1e30f), 0));
        }
        for (const std::string& wall : rooms)
            beyond.push_back(wall);
        renderers_ = {
            kCrateRenderer,
            kSpriteRenderer,
            MakeRenderer(WalledRenderer("-100 -100 100 100", rooms)),
            MakeRenderer(WalledRenderer("-80 -80 80 80", open)),
            MakeRenderer(WalledRenderer("-100 -100 100 100", strewn)),
            MakeRenderer(WalledRenderer("-100 -100 100 100", beyond)),
            // The rare ones.
            MakeRenderer(WalledRenderer("-300 -300 300 300", fan)),
            MakeRenderer(WalledRenderer("-100 -100 100 100", far)),
        };
        // Scaled to nothing, a wall beyond the floats is not a number.
        scales_.push_back(0.0f);
        span_ = 400; // crowded
        for (std::size_t i = 2; i < renderers_.size(); ++i) {
            CEntity probe(process.get());
            probe.SetRenderer(renderers_[i].c_str());
            ASSERT_GT(probe.GetRendererWallCount(), CWallIndex::kLeastWalls) << renderers_[i];
        }
    }
};

} // namespace

TEST_F(CollisionIndexTest, AWallAlongTheRaysCountsOnlyForTheRaysUpAndLeftEitherWay) {
    // Walls crossing the rays up, left and right from the centre, one
    // upright through the centre (it crosses the rays up, down and left),
    // and far off a score more, so that the walls are indexed.
    std::vector<std::string> walls = {"0 -100 0 100 0", "-50 50 50 50 0", "-50 -50 -50 50 0",
                                      "50 -50 50 50 0"};
    for (int i = 0; i < 20; ++i)
        walls.push_back("150 " + std::to_string(100 + i) + " 160 " + std::to_string(100 + i) + " 0");
    CEntity* outline = Add("outline", MakeRenderer(WalledRenderer("-200 -200 200 200", walls)).c_str());
    // A mover whose one wall stands clear of the outline's.
    CEntity* mover = Add("mover", MakeRenderer(WalledRenderer("-5 -5 5 5", {"100 -100 110 -100 0"})).c_str());
    for (const bool indexed : {true, false}) {
        CWallIndex::SetEnabled(indexed);
        // The ray down meets only the upright wall, which the ray up has
        // counted: open below, so not inside.
        EXPECT_FALSE(mover->CollidesWithBounds()) << indexed;
        EXPECT_FALSE(mover->CollidesInProcess(*outline)) << indexed;
    }
    CWallIndex::SetEnabled(true);
}

TEST_F(RandomWalls, EveryTestAgreesWithTheWalkOverEveryWall) {
    Run(16, 250, 2000, 20, 40);
    // No test ran out of its allowance, which would have stopped the two
    // ways at different places.
    EXPECT_EQ(host.log.find("Collision work"), std::string::npos) << host.log;
}

// Odd placements: scales from next to nothing to past the float range once
// the walls are placed, mirrored or not.
TEST_F(RandomWalls, EveryTestAgreesWithTheWalkOverEveryWallHoweverTheEntitiesAreScaled) {
    scales_ = {1e-30f, 0.001f, -0.001f, 3.0f, -7.5f, 1e8f, -1e20f, 0.0f, 1.0f};
    pushingOut_ = false;
    Run(16, 250, 3000, 20, 40);
    EXPECT_EQ(host.log.find("Collision work"), std::string::npos) << host.log;
}

// The entities of one renderer share its walls and their index, however
// each is scaled and placed: 64 of a renderer of 20,000 walls, each tested,
// hold less than a few copies of the walls in all.
TEST_F(CollisionIndexTest, EntitiesOfOneRendererShareItsWallsAndTheirIndex) {
    std::vector<std::string> walls;
    for (int x = -400; x < 400; x += 4)
        for (int y = -200; y < 200; y += 4)
            walls.push_back(std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(x + 3) + " " +
                            std::to_string(y + 3) + " 0");
    const std::string many = MakeRenderer(WalledRenderer("-400 -200 400 200", walls));
    CEntity* const first = Add("many0", many.c_str());
    ASSERT_EQ(first->GetRendererWallCount(), 20000);
    const std::int64_t before = HeapBytesInUse();
    std::vector<CEntity*> entities = {first};
    const float scales[] = {1.0f, -1.0f, 0.5f, 2.0f};
    for (int i = 1; i < 64; ++i) {
        CEntity* const entity = Add("many" + std::to_string(i), many.c_str());
        entity->SetScale(scales[i % 4], scales[i / 4 % 4], 1);
        entity->SetPosition(i * 3.0f, -i * 2.0f, 0);
        entities.push_back(entity);
    }
    for (CEntity* const entity : entities) {
        EXPECT_TRUE(entity->CollidesWithBounds());
        entity->IsPathBlocked(entity->GetPositionX() + 50, entity->GetPositionY(), true);
    }
    const std::int64_t oneCopy = 20000 * static_cast<std::int64_t>(sizeof(CEntityWall));
    EXPECT_LT(HeapBytesInUse() - before, 8 * oneCopy);
}
