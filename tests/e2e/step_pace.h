// How long a walking key is held, paced by what the test sees of the game.
//
// The game reads the keys once a tick and walks the player a step a tick
// while one is held. What the test sees of the game's time are the frames
// its window shows, one after each pass of its loop that ran a tick: one
// tick a frame on an idle machine, up to four on a busy one (and more when
// frames come faster than they are counted). How many ticks a key held for
// some frames walked him shows only in the next quick save, and a quick
// save can take the game tens of ticks on a busy machine: a key held until
// a save shows him where he was going walks him on by that much, and a key
// held for a few ticks is held for the save's ticks at least.
//
// So the key is held for a number of frames worked out from the ticks a
// frame lasted in the steps before (as if four before the first) and the
// ticks by which the release came late (the key goes up a while after the
// test sends it), a little short of the way, and each step is followed by
// a look; the last few ticks of a way go as taps, each of which the game
// reads in one tick (a key pressed and let go between two ticks is held
// for the tick that reads it). A busy machine takes more steps and looks,
// and he never walks much past where he was going.
#pragma once

#include <algorithm>

class CStepPace {
public:
    // The most ticks a pass of the game's loop runs before it shows a frame.
    static constexpr double kMostTicksPerFrame = 4.0;
    // A way of this many ticks or fewer goes as taps.
    static constexpr long kTapTicks = 6;
    // The share of the way a held key is planned to cover.
    static constexpr double kShare = 0.8;
    // A hold of this many frames or more shows the pace; a shorter one the
    // release's lateness.
    static constexpr long kLongHold = 8;

    // A step of about `ticks` ticks: so many taps, or the key held for so
    // many frames; and the ticks it is counted as (the taps, or the frames
    // at the ticks a frame has lasted and the release's lateness).
    struct SPlan {
        long taps = 0;
        long frames = 0;
        long ticks = 0;
    };
    SPlan Plan(long ticks) const {
        const long frames =
            static_cast<long>((static_cast<double>(ticks) * kShare - lateTicks_) / ticksPerFrame_);
        if (ticks <= kTapTicks || frames < 1) {
            const long taps = std::clamp(ticks, 1L, kTapTicks);
            return {taps, 0, taps};
        }
        return {0, frames, static_cast<long>(static_cast<double>(frames) * ticksPerFrame_ + lateTicks_)};
    }

    // A key held for so many frames walked him so many ticks' way. A long
    // hold shows the ticks a frame lasts, a short one how late the release
    // comes. Each follows a larger value at once and a smaller one by halves
    // (a step cut short by something in his way shows less).
    void Learn(long frames, double walkedTicks) {
        const auto follow = [](double& value, double seen) {
            value = seen >= value ? seen : (value + seen) / 2.0;
        };
        if (frames >= kLongHold)
            follow(ticksPerFrame_, std::max(1.0, (walkedTicks - lateTicks_) / static_cast<double>(frames)));
        else if (frames > 0)
            follow(lateTicks_, std::max(0.0, walkedTicks - ticksPerFrame_ * static_cast<double>(frames)));
    }

    double TicksPerFrame() const { return ticksPerFrame_; }
    double LateTicks() const { return lateTicks_; }

private:
    double ticksPerFrame_ = kMostTicksPerFrame;
    double lateTicks_ = 0.0;
};
