// What script work costs, in steps: the one table from which the token walk
// of the executor, its expression trees and the making of scripts take
// their steps (core/script/script_work.h tells where steps are counted and
// what bounds them).
//
// A step stands for at most some tens of nanoseconds of processor time
// whatever takes it, so that a run's limit and the tick's allowance bound
// time: the cheapest steps (an empty loop, a kept name) take a few
// nanoseconds, and work that costs more (a long text read as a number, a
// long name composed and looked up, a script's text made) takes more steps.
#pragma once

#include <cstdint>

namespace script_steps {

// A statement run: a statement takes one, and a statement whose form is
// read by the statement around it (a block, a loop's or an if's body) one
// more.
inline constexpr std::int64_t kStatement = 1;
// Each operand an expression reads (a constant, a name, a call or a
// parenthesised expression), also where it is only walked.
inline constexpr std::int64_t kOperand = 1;
// Each operator between two operands, also where it is only walked.
inline constexpr std::int64_t kOperator = 1;
// A built-in call, beside its operand: the call itself.
inline constexpr std::int64_t kCall = 1;

// A text read as a number by an operator is parsed at each read, which a
// long text makes slow: a step more for each so many characters past the
// first few (a number of up to sixteen characters costs nothing more, one
// of 500 digits some sixty steps).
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
inline constexpr std::int64_t kNameCharactersPerStep = 64;
inline constexpr std::int64_t ComposedNameSteps(std::int64_t characters) {
    return characters / kNameCharactersPerStep;
}

// A local a run makes (locals are made anew in each run that uses them):
// the variable's memory and its place in the table, about a microsecond.
inline constexpr std::int64_t kNewLocal = 30;

// Making a script: finding its file (and whether it is made already), then
// reading, tokenising and reading the trees of each byte of its text.
inline constexpr std::int64_t kScriptLookUp = 500;
inline constexpr std::int64_t kStepsPerScriptByte = 2;
inline constexpr std::int64_t MakingSteps(std::int64_t bytes) {
    return kScriptLookUp + bytes * kStepsPerScriptByte;
}

} // namespace script_steps
