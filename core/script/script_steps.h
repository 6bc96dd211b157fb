// What work costs, in steps: the core's one table of prices.
//
// A step is the unit in which script work is bounded (a run's limit, the
// tick's allowance, the turns of the characters' scripts: script_work.h,
// tick_script_work.h). It stands for at most kStepNanoseconds of processor
// time, whatever work takes it: the cheapest steps (an empty loop, a kept
// name) take a few nanoseconds, and work that costs more takes more steps,
// so that a bound of steps bounds time. Each price below was set by the
// benchmark named beside it, which reports the time of a step of that work
// ("ns/step", or a tick's time against its "steps/tick"); whoever changes
// what a step stands for measures them again. The layers above the core
// price the work they do on a script's behalf in the same unit: the
// built-ins', a level's start and the path grid's marking
// (world/work/work_prices.h).
#pragma once

#include <cstdint>

namespace script_steps {

// ---- The unit ----

// What a step stands for at most, in nanoseconds of processor time: the
// heaviest steps of scripts (bench/script_work_bench.cpp, HeaviestTick/*:
// a tick's time over its steps) and of built-ins
// (bench/builtin_work_bench.cpp, "ns/step") take about this much.
inline constexpr std::int64_t kStepNanoseconds = 25;

// ---- The executor ----

// A statement run: a statement takes one, and a statement whose form is
// read by the statement around it (a block, a loop's or an if's body) one
// more. HeaviestTick/Empty, Walks, DeepWalk.
inline constexpr std::int64_t kStatement = 1;
// Each operand an expression reads (a constant, a name, a call or a
// parenthesised expression), also where it is only walked.
// HeaviestTick/Fractions, Joins, LongConstants, TextCompares, WalkedSum.
inline constexpr std::int64_t kOperand = 1;
// Each operator between two operands, also where it is only walked (as the
// operands above).
inline constexpr std::int64_t kOperator = 1;
// A built-in call, beside its operand: the call itself (its work beyond the
// call is the built-in's own price). bench/builtin_work_bench.cpp.
inline constexpr std::int64_t kCall = 1;

// A text read as a number by an operator is parsed at each read, which a
// long text makes slow: a step more for each so many characters past the
// first few (a number of up to sixteen characters costs nothing more, one
// of 500 digits some sixty steps). HeaviestTick/LongNumbers.
inline constexpr std::int64_t kNumberCharactersFree = 16;
inline constexpr std::int64_t kNumberCharactersPerStep = 8;
inline constexpr std::int64_t NumberSteps(std::int64_t characters) {
    return characters > kNumberCharactersFree
               ? (characters - kNumberCharactersFree) / kNumberCharactersPerStep
               : 0;
}

// A name composed from its parts ("a[i].x") is made and looked up at every
// use, also where it is only walked: a step more for each so many
// characters of it (a name of an index or two costs nothing more).
// HeaviestTick/ComposedNames, LongComposedNames, GrowingNames, WalkedNames,
// EntityPaths.
inline constexpr std::int64_t kNameCharactersPerStep = 64;
inline constexpr std::int64_t ComposedNameSteps(std::int64_t characters) {
    return characters / kNameCharactersPerStep;
}

// A local a run makes (locals are made anew in each run that uses them):
// the variable's memory and its place in the table, about a microsecond.
// HeaviestTick/NewLocals.
inline constexpr std::int64_t kNewLocal = 30;

// ---- Making a script ----

// Finding its file (and whether it is made already), then reading,
// tokenising and reading the trees of each byte of its text. The look:
// UnloadableTick and SwappingScriptsTick; the bytes: Making/* ("ns/step",
// the slowest shape of text).
inline constexpr std::int64_t kScriptLookUp = 500;
inline constexpr std::int64_t kStepsPerScriptByte = 2;
inline constexpr std::int64_t MakingSteps(std::int64_t bytes) {
    return kScriptLookUp + bytes * kStepsPerScriptByte;
}

// ---- A run, and the room a turn keeps ----

// The most steps one run of a script may take (CScript's step limit): a
// loop over all the entities of a level or all the globals fits
// (StepLimitReach), and an endless loop stops within some milliseconds.
inline constexpr std::int64_t kRun = 800'000;
// The room kept in each tick, beyond the runs of the characters' turns, for
// the tick's other scripts (triggers, deaths, the player's): one run.
// LoopingTick, HeavyTermsTicks, RenamedTurns.
inline constexpr std::int64_t kKeptForOthers = kRun;
// The whole runs that so many steps left hold beyond the room kept.
inline constexpr std::int64_t RoomForRuns(std::int64_t left) {
    return left > kKeptForOthers ? (left - kKeptForOthers) / kRun : 0;
}

} // namespace script_steps
