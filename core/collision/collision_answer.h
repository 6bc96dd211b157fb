// What a collision test answers: it met something, it met nothing, or it
// could not tell because its allowance of work ran out before it had looked
// at everything it had to (CCollisionAllowance). An unfinished test
// counts as a hit wherever a plain yes or no is asked for: the entity
// collides, the way is blocked.
//
// The answer is the test's own: a caller reads it from what the test
// returned, whatever other tests ran since.
#pragma once

#include <cstdint>

class CCollisionAnswer {
public:
    // Clear until told otherwise.
    constexpr CCollisionAnswer() = default;

    static constexpr CCollisionAnswer Clear() { return CCollisionAnswer(kClear); }
    static constexpr CCollisionAnswer Hit() { return CCollisionAnswer(kHit); }
    static constexpr CCollisionAnswer Unfinished() { return CCollisionAnswer(kUnfinished); }
    // Nothing met: clear when everything was looked at, else unfinished.
    static constexpr CCollisionAnswer NoneFound(bool finished) { return finished ? Clear() : Unfinished(); }

    constexpr bool IsHit() const { return kind_ == kHit; }
    // Tested to the end: clear or hit.
    constexpr bool IsFinished() const { return kind_ != kUnfinished; }
    // The cautious yes or no: a hit, or not known to be clear.
    constexpr bool CountsAsHit() const { return kind_ != kClear; }

    constexpr bool operator==(const CCollisionAnswer&) const = default;

private:
    enum EKind : std::uint8_t { kClear, kHit, kUnfinished };
    constexpr explicit CCollisionAnswer(EKind kind) : kind_(kind) {}

    EKind kind_ = kClear;
};

// What a thick segment met (CEntity::AskSegment): the entities it stored
// and counted as FindEntityHitBySegment does, and whether it was tested to
// its end. A segment cut short keeps the hits it found until then.
struct CSegmentHits {
    int count = 0;
    CCollisionAnswer answer;
};
