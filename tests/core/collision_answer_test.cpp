// What each collision test answers: clear, a hit, or unfinished when its
// allowance of work ran out before it had looked at every wall it had to,
// whether the walls it looks at are walked whole (a crate's four) or found
// through the renderer's index (nested rooms).
#include "core/collision/collision_answer.h"
#include "core/collision/collision_work.h"
#include "core/collision/wall_index.h"
#include "tests/core/entity_fixture.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace {

// Where the mover starts, clear of everything, and a place on the
// obstacle's walls.
constexpr float kClearX = 600, kClearY = 600;
constexpr float kOnWallsX = 16, kOnWallsY = 0;

struct AnsweredTest {
    const char* name;
    // The answer for a mover at the clear start that asks about the target.
    std::function<CCollisionAnswer(CEntity& mover, CEntity& obstacle, float x, float y)> ask;
    // The same test's plain form: its yes or no (in which an unfinished test
    // counts as a hit), or the segment's count of hits.
    std::function<int(CEntity& mover, CEntity& obstacle, float x, float y)> plain;
    // What the plain form gives when the test could not finish.
    int plainWhenCut = 1;
};

// The tests that look at the place itself stand the mover there first.
void StandAt(CEntity& mover, float x, float y) { mover.SetPosition(x, y, 0); }

const std::array<AnsweredTest, 7>& AnsweredTests() {
    static const std::array<AnsweredTest, 7> tests = {{
        {"full", [](CEntity& m, CEntity&, float x, float y) { return StandAt(m, x, y), m.AskCollision(); },
         [](CEntity& m, CEntity&, float x, float y) { return StandAt(m, x, y), m.CollidesWithBounds(); }},
        {"walls only",
         [](CEntity& m, CEntity&, float x, float y) { return StandAt(m, x, y), m.AskWallCollision(); },
         [](CEntity& m, CEntity&, float x, float y) { return StandAt(m, x, y), m.CollidesWithBoundsAt(); }},
        {"with one",
         [](CEntity& m, CEntity& o, float x, float y) { return StandAt(m, x, y), m.AskCollisionWith(o); },
         [](CEntity& m, CEntity& o, float x, float y) { return StandAt(m, x, y), m.CollidesInProcess(o); }},
        {"walls with one",
         [](CEntity& m, CEntity& o, float x, float y) { return StandAt(m, x, y), m.AskWallCollisionWith(o); },
         [](CEntity& m, CEntity& o, float x, float y) { return StandAt(m, x, y), m.CollidesWithEntity(o); }},
        {"move to", [](CEntity& m, CEntity&, float x, float y) { return m.AskMoveTo(x, y, true); },
         [](CEntity& m, CEntity&, float x, float y) { return m.TestMoveTo(x, y, true); }},
        {"path", [](CEntity& m, CEntity&, float x, float y) { return m.AskPath(x, y, true); },
         [](CEntity& m, CEntity&, float x, float y) { return m.IsPathBlocked(x, y, true); }},
        // The segment runs on past the target, to the obstacle's middle.
        {"segment",
         [](CEntity& m, CEntity&, float x, float y) {
             CEntity* hits[2] = {};
             return m
                 .AskSegment(m.GetPositionX(), m.GetPositionY(), x - kOnWallsX, y - kOnWallsY, true, hits, 2)
                 .answer;
         },
         [](CEntity& m, CEntity&, float x, float y) {
             CEntity* hits[2] = {};
             return m.FindEntityHitBySegment(m.GetPositionX(), m.GetPositionY(), x - kOnWallsX, y - kOnWallsY,
                                             true, hits, 2);
         },
         0},
    }};
    return tests;
}

// The wall steps a test takes when nothing cuts it short.
std::int64_t StepsOf(const std::function<CCollisionAnswer()>& ask) {
    const std::int64_t before = CCollisionWork::GetSpent();
    ask();
    return CCollisionWork::GetSpent() - before;
}

class CollisionAnswerTest : public CollisionFieldTest {
protected:
    // Every test asked about a clear place and a place on the obstacle's
    // walls, whole and cut at every point of its walk: with an allowance of
    // each number of steps from none to all that the whole test takes. A cut
    // test answers unfinished, or what the whole test answers once it has
    // found it: a hit met before the cut, or clear after every wall it had
    // to look at (all its steps taken: the last steps taken may go past the
    // allowance). A walk that stopped midway and answered clear fails here.
    void ExpectAnswers(CEntity& mover, CEntity& obstacle, const std::string& layout) {
        for (const AnsweredTest& test : AnsweredTests()) {
            SCOPED_TRACE(layout + ", " + test.name);
            auto ask = [&](float x, float y) {
                StandAt(mover, kClearX, kClearY);
                return test.ask(mover, obstacle, x, y);
            };
            auto plain = [&](float x, float y) {
                StandAt(mover, kClearX, kClearY);
                return test.plain(mover, obstacle, x, y);
            };
            {
                // A clear test of a place forgets the last collider.
                EXPECT_EQ(mover.AskMoveTo(kClearX, kClearY, true), CCollisionAnswer::Clear());
                const CCollisionAllowance spent(ECollisionAllowance::Tick, 0);
                const CCollisionAnswer cut = ask(kOnWallsX, kOnWallsY);
                EXPECT_EQ(cut, CCollisionAnswer::Unfinished());
                EXPECT_FALSE(cut.IsFinished());
                EXPECT_TRUE(cut.CountsAsHit());
                EXPECT_EQ(mover.GetLastCollider(), nullptr);
                EXPECT_EQ(plain(kOnWallsX, kOnWallsY), test.plainWhenCut);
            }
            EXPECT_EQ(ask(kOnWallsX, kOnWallsY), CCollisionAnswer::Hit());
            EXPECT_EQ(plain(kOnWallsX, kOnWallsY), 1);
            const float clearX = kClearX + 40, clearY = kClearY + 100;
            EXPECT_EQ(ask(clearX, clearY), CCollisionAnswer::Clear());
            EXPECT_EQ(plain(clearX, clearY), 0);
            ExpectCutsAnswer(ask, plain, test.plainWhenCut, kOnWallsX, kOnWallsY, "on the walls");
            ExpectCutsAnswer(ask, plain, test.plainWhenCut, clearX, clearY, "clear");
        }
    }

private:
    template <class Ask, class Plain>
    void ExpectCutsAnswer(Ask& ask, Plain& plain, int plainWhenCut, float x, float y, const char* place) {
        const CCollisionAnswer whole = ask(x, y);
        const int wholePlain = plain(x, y);
        const std::int64_t steps = StepsOf([&] { return ask(x, y); });
        for (std::int64_t allowance = 0; allowance <= steps; ++allowance) {
            SCOPED_TRACE(std::string(place) + ", cut after " + std::to_string(allowance) + " of " +
                         std::to_string(steps) + " steps");
            std::int64_t taken = 0;
            CCollisionAnswer cut;
            {
                const CCollisionAllowance allowed(ECollisionAllowance::Tick, allowance);
                taken = StepsOf([&] { return cut = ask(x, y); });
            }
            int cutPlain = 0;
            {
                const CCollisionAllowance allowed(ECollisionAllowance::Tick, allowance);
                cutPlain = plain(x, y);
            }
            if (!cut.IsFinished()) {
                // The segment counts the hits it met before the cut.
                if (plainWhenCut == 1) {
                    EXPECT_EQ(cutPlain, 1);
                } else {
                    EXPECT_LE(cutPlain, wholePlain);
                }
                continue;
            }
            ASSERT_EQ(cut, whole);
            EXPECT_EQ(cutPlain, wholePlain);
            if (cut == CCollisionAnswer::Clear()) {
                ASSERT_EQ(taken, steps) << "clear without looking at every wall";
            }
        }
        // Room for one step more than it takes: the whole test. (Work of no
        // steps asked for right at the end of an allowance is refused too.)
        const CCollisionAllowance allowed(ECollisionAllowance::Tick, steps + 1);
        EXPECT_EQ(ask(x, y), whole);
    }
};

TEST_F(CollisionAnswerTest, EachTestAnswersClearHitOrUnfinished) {
    CEntity* crate = Add("crate", kCrateRenderer);
    CEntity* mover = Add("mover", kCrateRenderer);
    ExpectAnswers(*mover, *crate, "a crate");
    process->RemoveEntity("crate");

    // 60 rooms round the centre, 8 units apart, the first 20 units each way:
    // the mover stands on the first.
    CEntity* rooms =
        Add("rooms", MakeRenderer(WalledRenderer("-975 -975 975 975", NestedRoomWalls(60, 20, 8))).c_str());
    ExpectAnswers(*mover, *rooms, "nested rooms through their index");
    CWallIndex::SetEnabled(false);
    ExpectAnswers(*mover, *rooms, "nested rooms wall by wall");
    CWallIndex::SetEnabled(true);
}

// A line of sight past two crates whose allowance ends after the first:
// the crate found before the end stays among the hits, and the answer says
// the line was not tested to its end.
TEST_F(CollisionAnswerTest, ASegmentCutShortKeepsTheHitsItFoundBeforeTheEnd) {
    CEntity* first = Add("a_first", kCrateRenderer);
    first->SetPosition(100, 0, 0);
    CEntity* second = Add("b_second", kCrateRenderer);
    second->SetPosition(200, 0, 0);
    CEntity* mover = Add("mover", kCrateRenderer);
    CEntity* hits[2] = {};

    // The three entities of the table are counted, then the first crate's
    // four walls; the second's are refused.
    {
        const CCollisionAllowance steps(ECollisionAllowance::Test, 6);
        const CSegmentHits cut = mover->AskSegment(0, 0, 300, 0, true, hits, 2);
        EXPECT_EQ(cut.count, 1);
        EXPECT_EQ(cut.answer, CCollisionAnswer::Unfinished());
        EXPECT_EQ(hits[0], first);
        EXPECT_EQ(mover->GetLastCollider(), first);
    }
    {
        const CCollisionAllowance steps(ECollisionAllowance::Test, 6);
        EXPECT_EQ(mover->FindEntityHitBySegment(0, 0, 300, 0, true, hits, 2), 1);
    }
    const CSegmentHits whole = mover->AskSegment(0, 0, 300, 0, true, hits, 2);
    EXPECT_EQ(whole.count, 2);
    EXPECT_EQ(whole.answer, CCollisionAnswer::Hit());
    EXPECT_EQ(hits[1], second);
}

} // namespace
