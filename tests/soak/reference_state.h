// The memory of the game measured twice in one and the same state: the
// game is saved in a slot of its own once, and that slot is loaded again
// for each measure, which is taken once the loaded level has run in sight
// for ten seconds and its pictures are streamed in (the level complete,
// its pictures and sounds in the caches). What differs between two
// such measures is what the game kept from the time between them.
#pragma once

#include <cstdint>
#include <string>

class CEngine;

struct SMemory {
    std::int64_t resident = 0;
    std::int64_t heap = 0;
    std::int64_t trimmed = 0; // resident once the allocator gave back its free pages
};

class CReferenceState {
public:
    static constexpr const char* kSlot = "soakreference";

    // Steps the save (when none was made yet; the caller lets the player
    // rest meanwhile) and the load that lead to a measure; true once the
    // measure is taken. Asked through the HUD's request variables, as the
    // quick keys ask. A save the game does not make in a while (the player
    // lies dead, an overlay stays open), and a load whose level is left
    // before the measure, are given up: Failed() tells, and the caller may
    // try again later.
    bool Step(CEngine& engine);
    bool Failed() const { return failed_; }
    // Ready for the next measure.
    void Reset();
    const SMemory& Measured() const { return measured_; }

private:
    enum class EPhase { Start, Saving, Loading, Settling, Done };
    EPhase phase_ = EPhase::Start;
    bool saved_ = false;
    bool failed_ = false;
    int ticks_ = 0;
    std::string level_; // the slot's level
    int inSight_ = 0;   // ticks of the loaded level without the loading picture
    SMemory measured_;
};
