/*
 * Tells whether an actor touches a trap: a cheap overlap of world bounds first, then a collision
 * test made while the actor is briefly put in the traps' collision group. A scoped guard puts the
 * actor's own group back once the test returns.
 */
#include "world/traps/trap_touch.h"

#include "core/entities/entity.h"
#include "core/maths/geometry.h"
#include "core/variables/list.h"
#include "world/level/level.h"

namespace {

bool BoundsOverlap(const CEntity& a, const CEntity& b) {
    return RectsOverlap(a.GetBoundX1(), a.GetBoundY1(), a.GetBoundX2(), a.GetBoundY2(), b.GetBoundX1(),
                        b.GetBoundY1(), b.GetBoundX2(), b.GetBoundY2());
}

// The actor's collision group for one test, given back when it ends.
class CGroupForTest {
public:
    // Saves the group before changing it, so the destructor restores that same value.
    CGroupForTest(CEntity& actor, int group) : actor_(actor), saved_(actor.GetCollisionGroup()) {
        actor_.SetCollisionGroup(group);
    }
    ~CGroupForTest() { actor_.SetCollisionGroup(saved_); }
    CGroupForTest(const CGroupForTest&) = delete;
    CGroupForTest& operator=(const CGroupForTest&) = delete;

private:
    CEntity& actor_;
    int saved_;
};

} // namespace

bool ActorTouchesTrap(CEntity& actor, CEntity& trap) {
    // An entity never touches itself as a trap, and bounds that do not overlap end the test before
    // the costlier collision check.
    if (&actor == &trap || !BoundsOverlap(actor, trap))
        return false;
    // Lives until the return, so the actor's group is restored only after CollidesInProcess has
    // given its result.
    const CGroupForTest group(actor, kTrapCollisionGroup);
    return actor.CollidesInProcess(trap);
}

std::vector<std::string> ActorsNearTrap(CLevel& level, CEntity& trap) {
    std::vector<std::string> keys;
    CList& actors = level.GetActors();
    // Only the bounds are checked here; the touch itself is tested later, key by key, by the
    // caller.
    for (int i = 0; i < actors.GetCount(); ++i)
        if (BoundsOverlap(*actors.GetValueAs<CEntity>(i), trap))
            keys.emplace_back(actors.GetKey(i));
    return keys;
}
