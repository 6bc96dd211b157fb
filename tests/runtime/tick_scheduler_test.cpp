#include "runtime/shell/tick_scheduler.h"

#include <gtest/gtest.h>

namespace {

// Drives the scheduler as the main loop does, with its own resync flag.
struct CFakeLoop {
    CTickScheduler scheduler{3000}; // a counter of 3000 units a second: ticks of 100
    bool resyncPending = true;
    bool quitting = false;
    int ticks = 0;
    int frames = 0;
    int sleeps = 0;

    // Returns the ticks run in this pass.
    int Pass(std::int64_t now) {
        scheduler.BeginPass(now);
        int ran = 0;
        while (scheduler.TickDue(resyncPending, quitting)) {
            ++ran;
            scheduler.TickDone();
        }
        ticks += ran;
        if (scheduler.FrameDue(resyncPending)) {
            ++frames;
            if (scheduler.EndFrame(resyncPending))
                resyncPending = false;
        } else {
            ++sleeps;
        }
        return ran;
    }
};

} // namespace

TEST(TickScheduler, FirstPassDrawsWithoutATickAndTheFirstTickFollowsOneLengthLater) {
    CFakeLoop loop;
    EXPECT_EQ(loop.scheduler.GetTickLength(), 100);
    EXPECT_EQ(loop.Pass(5000), 0);
    EXPECT_EQ(loop.frames, 1);
    EXPECT_EQ(loop.scheduler.GetNextTickTime(), 5100);
    EXPECT_EQ(loop.Pass(5100), 0); // not strictly past the due time
    EXPECT_EQ(loop.sleeps, 1);
    EXPECT_EQ(loop.Pass(5101), 1);
    EXPECT_EQ(loop.frames, 2);
    EXPECT_EQ(loop.scheduler.GetNextTickTime(), 5200);
}

TEST(TickScheduler, KeepsItsPhaseAfterOneToThreeTicks) {
    CFakeLoop loop;
    loop.Pass(0);
    EXPECT_EQ(loop.Pass(350), 3); // due at 100, 200, 300
    EXPECT_EQ(loop.scheduler.GetNextTickTime(), 400);
    EXPECT_EQ(loop.Pass(401), 1);
}

TEST(TickScheduler, StallRunsFourTicksAndOneFrameThenRestartsFromNow) {
    CFakeLoop loop;
    loop.Pass(0);
    EXPECT_EQ(loop.Pass(3000), 4);
    EXPECT_EQ(loop.frames, 2);
    EXPECT_EQ(loop.scheduler.GetNextTickTime(), 3100);
    EXPECT_EQ(loop.Pass(3050), 0);
    EXPECT_EQ(loop.Pass(3101), 1);
}

TEST(TickScheduler, ResyncStopsTicksDrawsAndRestartsTheSchedule) {
    CFakeLoop loop;
    loop.Pass(0);
    loop.resyncPending = true; // a movie ended, the window came back
    EXPECT_EQ(loop.Pass(900), 0);
    EXPECT_EQ(loop.frames, 2);
    EXPECT_FALSE(loop.resyncPending);
    EXPECT_EQ(loop.scheduler.GetNextTickTime(), 1000);

    loop.quitting = true;
    EXPECT_EQ(loop.Pass(2000), 0);
}

TEST(FrameRateCounter, CountsFramesOfTheLastSecond) {
    CFrameRateCounter counter(0);
    for (int ms = 0; ms <= 1000; ms += 40)
        counter.FrameDrawn(ms);
    EXPECT_EQ(counter.GetFramesPerSecond(), 0); // the deadline has not passed yet
    counter.FrameDrawn(1001);
    EXPECT_EQ(counter.GetFramesPerSecond(), 27);
}
