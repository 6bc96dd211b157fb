// CCreditsScreen: the credits, always the process "ui". The list scrolls up
// over a background picture on "smalltext"; after a won game an end-of-game
// block (score, playing time, where the character was saved) follows and
// holds for 300 ticks. Holding Escape ends it early; then the main menu
// comes back. State: the variables init, scroll, timer and exit, and the
// end-of-game variables endscore, endscoremax, endhour, endminute, endsave.
#pragma once

#include "core/entities/process.h"

class CCreditsScreen : public CGenericProcess {
public:
    bool Load() override;
    void Update() override;

    static constexpr float kScrollEnd = 7340.0f;
    static constexpr int kHoldTicks = 300;

private:
    void StartLeaving();
    void PrintCredits();
};
