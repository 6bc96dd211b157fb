// Runs that a level makes on every tick (each scripted character's script,
// with the loading of its script when it names another) take turns when the
// tick's script allowance (core/script/script_work.h) cannot hold them all.
// A run starts only while the allowance still holds a whole run at the step
// limit beyond the one kept for the tick's other scripts (triggers, deaths,
// the player's): so no such run is ever cut short.
//
// The turn goes round the characters in the order in which the level's walk
// asks about them, which is the order of their keys (the level's entity
// table is sorted by key) and which a turn must not change. The characters
// from the turn's start on run while the allowance holds their room; those
// before the start, whom the walk asks first, wait for the turn to come
// round to them. The next tick's start follows the last that ran, and once
// every character from the start on has run, the turn comes round to the
// first. The start is a key, not a place in the walk: characters that come
// or go before it move it to no one else.
//
// Outside an allowance every run starts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class CScriptTurns {
public:
    // Whether the run of the character under `key` may start now. False puts
    // it off to a later tick.
    bool TakeTurn(std::string_view key);

private:
    void BeginTick();

    // The tick being asked about (CScriptWork::GetTicks()).
    std::int64_t tick_ = -1;
    // The turn starts after this key; empty: at the first character.
    std::string after_;
    // The last that ran from the start on in this tick, and whether one from
    // the start on was put off.
    std::string lastRan_;
    bool putOff_ = false;
    bool reported_ = false;
};
