/*
 * Runs fixed-length ticks against the performance counter and counts frames per second. BeginPass
 * records the time. TickDue and TickDone then run the due ticks up to the per-pass cap, and
 * EndFrame restarts the schedule when needed. The frame counter refreshes its figure once a
 * second.
 */
#include "runtime/shell/tick_scheduler.h"

// Integer division: a counter of 10,000,000 a second at 30 ticks gives 333,333 counts per tick.
CTickScheduler::CTickScheduler(std::int64_t counterFrequency)
    : tickLength_(counterFrequency / kTicksPerSecond) {}

void CTickScheduler::BeginPass(std::int64_t now) {
    now_ = now;
    ticksThisPass_ = 0;
}

bool CTickScheduler::TickDue(bool resyncPending, bool quitting) const {
    // A tick runs only when the pass is under its cap, now is strictly past the next tick time, no
    // resync is pending and the engine is not quitting.
    return ticksThisPass_ < kMaxTicksPerPass && now_ > next_ && !resyncPending && !quitting;
}

void CTickScheduler::TickDone() {
    ++ticksThisPass_;
    next_ += tickLength_;
}

bool CTickScheduler::EndFrame(bool resyncPending) {
    // Hitting the cap or a pending resync drops the backlog and schedules the next tick one length
    // after now.
    if (ticksThisPass_ < kMaxTicksPerPass && !resyncPending)
        return false;
    // The backlog is dropped.
    next_ = now_ + tickLength_;
    return true;
}

void CFrameRateCounter::FrameDrawn(std::uint32_t nowMilliseconds) {
    ++frames_;
    // Wrapping difference, so the millisecond clock may roll over.
    if (static_cast<std::int32_t>(nowMilliseconds - deadline_) > 0) {
        deadline_ = nowMilliseconds + 1000;
        framesPerSecond_ = frames_;
        frames_ = 0;
    }
}
