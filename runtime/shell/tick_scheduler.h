// The fixed-step schedule of the main loop: 30 ticks a second measured on the
// performance counter, at most 4 ticks caught up in one pass, a frame after
// every pass that ran a tick or met a pending resynchronisation, and a 1 ms
// sleep otherwise. After a batch of 4 ticks or a resynchronisation the
// schedule restarts from the current time, so a stall never turns into a
// burst of ticks. The class only does the arithmetic; the loop feeds it the
// counter value and the flags and runs the ticks and frames it asks for:
//
//   scheduler.BeginPass(now);
//   while (scheduler.TickDue(g_resyncPending, engine.IsQuitting())) {
//       RunTick();
//       scheduler.TickDone();
//   }
//   if (scheduler.FrameDue(g_resyncPending)) {
//       DrawFrame();
//       if (scheduler.EndFrame(g_resyncPending))
//           g_resyncPending = false;
//   } else {
//       Sleep(1 ms);
//   }
#pragma once

#include <cstdint>

class CTickScheduler {
public:
    static constexpr int kTicksPerSecond = 30;
    static constexpr int kMaxTicksPerPass = 4;

    // The tick length is the counter frequency divided by 30 (integer division).
    explicit CTickScheduler(std::int64_t counterFrequency);

    std::int64_t GetTickLength() const { return tickLength_; }
    // Counter value after which the next tick is due.
    std::int64_t GetNextTickTime() const { return next_; }

    void BeginPass(std::int64_t now);
    // True when another tick should run in this pass: fewer than 4 ran, the
    // current time is strictly past the due time, no resynchronisation is
    // pending and the engine is not quitting.
    bool TickDue(bool resyncPending, bool quitting) const;
    // The tick ran: the next one is due one tick length later.
    void TickDone();
    int GetTicksThisPass() const { return ticksThisPass_; }

    // True when the pass draws a frame; false means the loop should sleep 1 ms.
    bool FrameDue(bool resyncPending) const { return ticksThisPass_ > 0 || resyncPending; }
    // After the frame: when 4 ticks ran or a resynchronisation is pending the
    // schedule restarts one tick length after the current time and true is
    // returned (the caller clears its pending flag). After 1 to 3 ticks the
    // schedule keeps its phase.
    bool EndFrame(bool resyncPending);

private:
    std::int64_t tickLength_;
    std::int64_t next_ = 0;
    std::int64_t now_ = 0;
    int ticksThisPass_ = 0;
};

// Frames drawn in the last whole second, measured on a millisecond clock.
class CFrameRateCounter {
public:
    explicit CFrameRateCounter(std::uint32_t nowMilliseconds) : deadline_(nowMilliseconds + 1000) {}

    void FrameDrawn(std::uint32_t nowMilliseconds);
    int GetFramesPerSecond() const { return framesPerSecond_; }

private:
    std::uint32_t deadline_;
    int frames_ = 0;
    int framesPerSecond_ = 0;
};
