// What one input may make the game spend, measured by the targets that read
// what players bring, around the game's own calls: the processor time of
// each tick and of each load, the log each tick writes, the bytes each load
// writes, and the memory of the whole input at its peak. The targets measure
// these themselves and never read the game's own counters of its work: work
// that no counter sees would be invisible to both. A measure past its bound
// ends the run with a line naming it, as the other properties do; with
// KORVA_FUZZ_MEASURES set in the environment every measure is shown on the
// error output.
//
//     CLoadWork load;
//     game.LoadGame("save1");
//     load.Check("a load");
//     ...
//     const CTickWork tick;
//     engine.UpdateProcesses();
//     tick.Check();
//
// The bounds are far above what the sample game spends and far below what
// a player would notice. Processor time is that of the whole process (every
// thread), which a busy machine hardly changes, but which the sanitizers
// multiply: the time bounds hold as they stand in the optimised build
// without sanitizers (build/: the release replays), are multiplied by
// kSanitizerTimeScale in the optimised build with them (the libFuzzer
// programs of `make fuzz`, so that fuzzing finds what is slow), and are only
// shown in unoptimised builds (the sanitizer tests of build-asan, many times
// slower again and unevenly so, on machines shared with other work). The
// part of a tick's processor time that the system spends for the game (its
// system calls: looks at the disk above all) is held besides, as it stands
// in the optimised build and by kSanitizerSystemTimeScale with the
// sanitizers: they slow the game's own code, hardly the system's, so the
// larger scale would hide a tick that spends its time in system calls.
#pragma once

#include "world/game/game.h"

#include <cstdint>

// The bytes one load of a slot may write, all files together: what the game
// lets one load copy, and a megabyte for what a load writes beside its
// copies (the log, the running level's state). The sample game's saves hold
// under a megabyte, and a slot filling the entity table has its load write
// 0.6 MB. A save and a deletion are held to it too.
inline constexpr std::uint64_t kMostBytesOneLoadWrites =
    static_cast<std::uint64_t>(CGame::kMostCopiedBytes) + (std::uint64_t{1} << 20);

// The memory one input may take at its peak above what the program held
// when it began: a load and play of the sample game's test level takes
// about 5 MB, of its level filled with 4,096 entities 14 MB, of 128 trees
// over the largest path grid 47 MB, of 64 entities showing one renderer of
// 2^20 walls 135 MB (its walls are kept once, whatever shows them).
inline constexpr std::uint64_t kMostPeakMemoryBytes = std::uint64_t{1} << 30;

// The processor time of one tick of the game: a quarter of a second, where
// the game ticks 30 times a second and the sample's busiest tick (a level
// change) takes some tens of milliseconds.
inline constexpr double kMostSecondsOneTick = 0.25;
// The processor time of one load: a slot loaded, saved or deleted, the
// game's start with the recovery of interrupted saves, a level read and
// started. The sample's slots load in a tenth of a second; a level of 64
// entities showing a renderer of 2^20 walls in under two seconds.
inline constexpr double kMostSecondsOneLoad = 4.0;
// How much slower the optimised build with the sanitizers may be: the
// libFuzzer programs, with the address and undefined-behaviour checks and
// the fuzzer's tracing of comparisons, run a tick of script work and
// built-ins twenty to fifty times slower than the optimised build (a loop
// of RandomInt 20-40 times, of RecomputeStats 25-50 times: most of it in
// the checked allocator).
inline constexpr double kSanitizerTimeScale = 50.0;
// How much more of the system's time a tick may take with the sanitizers:
// its system calls cost what they cost without them, but the checked
// allocator's fresh memory costs page faults, some tenths of a second in a
// tick of a fresh process that makes no system call of its own (a loop
// switching between two spellings of one renderer: 0.31 s, 0.000 s without
// the sanitizers), and a tick that does make them takes two to three times
// their time. A loop of one PlaySoundFX whose name the sound cache looked
// for on the disk on every call spent 3.5 s of a tick in the system, 14 s
// in all (within the 50 times scale), where the optimised build took 1.2
// to 2.7 s in all.
inline constexpr double kSanitizerSystemTimeScale = 4.0;

// The log one tick of the game may write: the game holds a tick to 32 kB
// and a line begun within them; the sample writes none in play, and under
// two kilobytes in the tick of a level change in verbose mode.
inline constexpr std::uint64_t kMostLogBytesOneTick = std::uint64_t{64} << 10;

// Ends the run when a measure is past its budget. With KORVA_FUZZ_MEASURES
// set in the environment every measure is shown on the error output.
void CheckBudget(const char* what, std::uint64_t measure, std::uint64_t budget);
// The same for processor time, in seconds, under this build's scale.
void CheckTime(const char* what, double seconds, double bound);
// The same for the system's part of it, under this build's scale for it
// (kSanitizerSystemTimeScale with the sanitizers).
void CheckSystemTime(const char* what, double seconds, double bound);

// The bytes the process has handed to the system to write since the object
// was made (write calls of every kind, counted by the kernel: /proc/self/io).
class CWrittenBytes {
public:
    CWrittenBytes();
    std::uint64_t Get() const;

private:
    std::uint64_t start_;
};

// The processor time of the whole process, every thread, since the object
// was made, in seconds.
class CProcessorTime {
public:
    CProcessorTime();
    double Get() const;

private:
    double start_;
};

// The processor time the system spent for the whole process (its system
// calls, its page faults), every thread, since the object was made, in
// seconds.
class CSystemTime {
public:
    CSystemTime();
    double Get() const;

private:
    double start_;
};

// The bytes the session log's file (save/session.log of the working folder,
// as the engine writes it) has grown by since the object was made. The log
// writes every line through at once.
class CLogBytes {
public:
    CLogBytes();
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

// One tick of the game: its processor time (and the system's part of it)
// and the log it writes. Made before the tick, checked after it. A tick in which the level started
// (a level change, or a script's ReInit, whose start is the one a load
// makes and whose work the ticks after it repay) may take the time of a
// load: give the engine to check it so.
class CTickWork {
public:
    void Check() const;
    void Check(CEngine& engine) const;

private:
    CProcessorTime time_;
    CSystemTime system_;
    CLogBytes log_;
};

// One load (or save, deletion, start): its processor time and the bytes it
// writes. Made before it, checked after it with what it was.
class CLoadWork {
public:
    void Check(const char* what) const;

private:
    CProcessorTime time_;
    CWrittenBytes written_;
};
