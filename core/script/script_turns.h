// Runs that a level makes on every tick (each scripted character's script)
// take turns when the tick's script allowance (core/script/script_work.h)
// cannot hold them all. A run starts only while the allowance still holds a
// whole run at the step limit, and one more kept for the tick's other scripts
// (triggers, deaths, the player's): so no such run is ever cut short. A run
// that finds no room waits for a later tick, and the runs that wait go before
// all others, in the order they began to wait: every character's script still
// runs, in its turn, however many there are.
//
// The walk over the level's entities asks in its own order, which a turn
// must not change; the waiting runs go first by keeping the room they need:
// at the first question of a tick, the waiting runs that the allowance holds
// are chosen (the longest waiting), and every other run starts only when
// the room of the chosen ones that have not been asked yet remains after it.
//
// Outside an allowance every run starts. A key that is not asked about
// during a tick in which others are (its character has gone, or runs no
// script any more) loses its place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

class CScriptTurns {
public:
    // Whether the run of `key` may start now. False puts it off to a later tick.
    bool TakeTurn(std::string_view key);
    // Runs waiting for their turn.
    std::size_t GetWaiting() const { return waiting_.size(); }

private:
    void BeginTick();
    bool Wait(std::string_view key);

    struct SWaiting {
        std::uint64_t order; // when it began to wait
        std::int64_t asked;  // the tick it was last asked about
    };
    std::map<std::string, SWaiting, std::less<>> waiting_;
    std::map<std::uint64_t, std::string> queue_; // the waiting keys, longest waiting first
    std::uint64_t nextOrder_ = 0;
    // The tick being asked about (CScriptWork::GetTicks()).
    std::int64_t tick_ = -1;
    // Waiting runs of an order below this one have their room kept in this tick.
    std::uint64_t chosenEnd_ = 0;
    // Chosen runs not asked about yet in this tick.
    std::size_t chosenLeft_ = 0;
    bool reported_ = false;
};
