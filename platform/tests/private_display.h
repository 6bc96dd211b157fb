// A virtual X display of the test's own. Tests that drive the pointer and
// keyboard with xdotool use one: on the shared display of the test run other
// tests' windows take the focus or cover the pointer at any moment. While
// the object lives DISPLAY names the private display.
#pragma once

#include <string>
#include <sys/types.h>

class CPrivateDisplay {
public:
    CPrivateDisplay();
    ~CPrivateDisplay();
    CPrivateDisplay(const CPrivateDisplay&) = delete;
    CPrivateDisplay& operator=(const CPrivateDisplay&) = delete;

    // False when no Xvfb could be started (the test should skip).
    bool IsRunning() const { return server_ > 0; }

private:
    pid_t server_ = -1;
    std::string previous_;
    bool hadPrevious_ = false;
};
