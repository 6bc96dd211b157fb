// A player who presses whatever comes to hand, for the soak test: each tick
// may start one act, drawn by weight from the acts a player has (walking by
// mouse clicks and by the movement keys, the number keys, the skill and hot
// keys, the fight stance and blows, the overlay screens of the menu-buttons
// bar, quick save and quick load), and now and then a long walk toward one
// of the level's exits (the triggers that change the level), so that the
// game crosses into other levels. The
// input goes through the engine's queued input device as a keyboard and a
// mouse would send it. The same seed gives the same acts.
#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

class CEngine;
class CLevel;
namespace platform {
class QueuedInputDevice;
}

class CRandomPlayer {
public:
    explicit CRandomPlayer(std::uint64_t seed) : random_(seed) {}

    // Queues this tick's input for the engine's next poll. The level is the
    // running game's (null while none runs: then only held input is let go).
    void Tick(CEngine& engine, CLevel* level, platform::QueuedInputDevice& device);
    // Every input let go at once (a new pass, a new game).
    void Forget();
    // While set, the player does nothing but walk toward the nearest exit
    // (a tour of the levels before the memory is measured).
    void SetTouring(bool touring) { touring_ = touring; }
    // While set, the player starts nothing new (held keys are let go, an
    // open overlay screen is closed as planned).
    void SetResting(bool resting) { resting_ = resting; }

    // How often each act was started, for the report.
    const std::map<std::string, int>& Acts() const { return acts_; }

private:
    struct SRelease {
        std::int64_t tick;
        int action;
    };
    void StartAct(CEngine& engine, CLevel& level, platform::QueuedInputDevice& device);
    void Press(CEngine& engine, platform::QueuedInputDevice& device, int action, int ticks);
    void MoveMouseTo(CEngine& engine, platform::QueuedInputDevice& device, int x, int y);
    void SteerTowardExit(CEngine& engine, CLevel& level, platform::QueuedInputDevice& device);
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    std::mt19937_64 random_;
    std::int64_t tick_ = 0;
    std::vector<SRelease> releases_;
    std::vector<int> held_;
    // The overlay screen's shortcut that the player will press again to
    // close it, and when.
    int openOverlay_ = -1;
    std::int64_t closeOverlayAt_ = 0;
    // A walk toward an exit lasts until this tick.
    std::int64_t exitWalkUntil_ = 0;
    // Which of the level's exits the walk heads for.
    int exitChoice_ = 0;
    bool touring_ = false;
    bool resting_ = false;
    std::map<std::string, int> acts_;
};
