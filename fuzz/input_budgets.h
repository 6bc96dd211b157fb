// What one input may make the game spend, checked by the targets that read
// what players bring: the bytes one load of a slot writes, the memory a
// whole input takes at its peak, and the work of one tick. A measure past
// its budget ends the run with a line naming it, as the other properties
// do.
//
// The budgets are the game's own where it keeps one; where it keeps none
// yet, the constant below stands in for it, far above what the sample game
// spends, so that it is connected to the game's in one place.
//
//     const CWrittenBytes written;
//     game.LoadGame("save1");
//     CheckBudget("the bytes a load writes", written.Get(), kMostBytesOneLoadWrites);
#pragma once

#include <cstdint>
#include <limits>

// The bytes one load of a slot may write, all files together: the sample
// game's saves hold under a megabyte, and a slot filling the entity table
// has its load write 0.6 MB. The game bounds each of a slot's files on its
// own so far; this stands in for its bound of what one load copies in all
// (and a little more for what a load writes beside its copies).
inline constexpr std::uint64_t kMostBytesOneLoadWrites = std::uint64_t{128} << 20;

// The memory one input may take at its peak above what the program held
// when it began: a load and play of the sample game's test level takes
// about 5 MB, of its level filled with 4,096 entities 14 MB, of 128 trees
// over the largest path grid 47 MB. The game bounds each renderer file and
// the entity table, but not yet what a level's entities keep of them in
// all; this stands in for that bound.
inline constexpr std::uint64_t kMostPeakMemoryBytes = std::uint64_t{1} << 30;

// Ends the run when a measure is past its budget. With KORVA_FUZZ_MEASURES
// set in the environment every measure is shown on the error output.
void CheckBudget(const char* what, std::uint64_t measure, std::uint64_t budget);

// The bytes the process has handed to the system to write since the object
// was made (write calls of every kind, counted by the kernel: /proc/self/io).
class CWrittenBytes {
public:
    CWrittenBytes();
    std::uint64_t Get() const;

private:
    std::uint64_t start_;
};

// The most memory in use at once since the object was made, above what was
// in use when it was: the heap as the sanitizers count it in their builds
// (live allocations, without their redzones and quarantine), otherwise the
// resident size's high-water mark, which the object resets. One at a time.
class CPeakMemory {
public:
    CPeakMemory();
    ~CPeakMemory();
    CPeakMemory(const CPeakMemory&) = delete;
    CPeakMemory& operator=(const CPeakMemory&) = delete;

    std::uint64_t Get() const;
};

// The work of one tick, within the allowance of the level's tick. The game
// bounds each script run and each collision test; the scripts' work in a
// whole tick it does not count yet. Once it does, ReadTickScriptWork (in
// input_budgets.cpp) reads its count and kMostScriptWorkOneTick becomes the
// tick's allowance. Made before a tick, checked after it:
//
//     const CTickWork work;
//     engine.UpdateProcesses();
//     work.Check();
inline constexpr std::int64_t kMostScriptWorkOneTick = std::numeric_limits<std::int64_t>::max();

class CTickWork {
public:
    CTickWork();
    void Check() const;

private:
    std::int64_t scriptStart_;
};
