// What one input may make the game spend, checked by the targets that read
// what players bring: the bytes one load of a slot writes, the memory a
// whole input takes at its peak, and the work of one tick. A measure past
// its budget ends the run with a line naming it, as the other properties
// do.
//
// The budgets are the game's own where it keeps one (what a load copies,
// the tick's script allowance); the memory of an input, which the game
// bounds only through its parts (each file, the entity table), has a
// budget of the targets' own, far above what the sample game spends.
//
//     const CWrittenBytes written;
//     game.LoadGame("save1");
//     CheckBudget("the bytes a load writes", written.Get(), kMostBytesOneLoadWrites);
#pragma once

#include "core/script/script_work.h"
#include "world/game/game.h"

#include <cstdint>

// The bytes one load of a slot may write, all files together: what the game
// lets one load copy, and a megabyte for what a load writes beside its
// copies (the log, the running level's state). The sample game's saves hold
// under a megabyte, and a slot filling the entity table has its load write
// 0.6 MB.
inline constexpr std::uint64_t kMostBytesOneLoadWrites =
    static_cast<std::uint64_t>(CGame::kMostCopiedBytes) + (std::uint64_t{1} << 20);

// The memory one input may take at its peak above what the program held
// when it began: a load and play of the sample game's test level takes
// about 5 MB, of its level filled with 4,096 entities 14 MB, of 128 trees
// over the largest path grid 47 MB, of 64 entities showing one renderer of
// 2^20 walls 135 MB (its walls are kept once, whatever shows them).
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

// The work of one tick: the scripts of each of the level's ticks within the
// tick's allowance (CScriptAllowance), however many characters run them.
// Made before a tick, checked after it:
//
//     const CTickWork work;
//     engine.UpdateProcesses();
//     work.Check();
inline constexpr std::int64_t kMostScriptWorkOneTick = CScriptAllowance::kTickSteps;

class CTickWork {
public:
    CTickWork();
    void Check() const;
};
