// Runs that a level makes on every tick (each scripted character's script,
// with the loading of its script when it names another) take turns when the
// tick's script allowance (core/script/script_work.h) cannot hold them all.
// A run starts only while the allowance still holds a whole run at the step
// limit, and one more kept for the tick's other scripts (triggers, deaths,
// the player's): so no such run is ever cut short.
//
// The turns go round the level's scripted characters in the order the
// level's walk asks about them: each tick starts at the first that could not
// run in the tick before (after the last that ran), so that every character
// runs in its turn, however many there are and whatever their scripts write. The walk asks
// in its own order, which a turn must not change: those it asks before the
// tick's start have their turn after the others, and run only while the
// allowance still holds, besides their own run, the runs of the characters
// from the start onwards (as many as asked in the tick before) and half a
// run for the tick's other work.
//
// Outside an allowance every run starts.
#pragma once

#include <cstdint>

class CScriptTurns {
public:
    // Whether the run of the next character the walk asks about may start
    // now. False puts it off to a later tick.
    bool TakeTurn();

private:
    // `room`: the runs the allowance holds at the first question of the tick.
    void BeginTick(std::int64_t room);

    // The tick being asked about (CScriptWork::GetTicks()).
    std::int64_t tick_ = -1;
    // Characters asked about in this tick.
    int asked_ = 0;
    // The first in this tick's turn, by the order of asking, and the runs
    // kept for those from it on.
    int start_ = 0;
    std::int64_t kept_ = 0;
    // The first put off, among those from the start on and those before it
    // (-1: none).
    int firstPutOffFromStart_ = -1;
    int firstPutOffBeforeStart_ = -1;
    bool reported_ = false;
};
