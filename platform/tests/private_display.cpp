#include "platform/tests/private_display.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kPrivateDisplayStartMs = 60000;

} // namespace

CPrivateDisplay::CPrivateDisplay() {
    if (const char* display = std::getenv("DISPLAY")) {
        previous_ = display;
        hadPrevious_ = true;
    }
    int fds[2];
    if (pipe(fds) != 0)
        return;
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child == 0) {
        // The server ends with the test that started it, also when the test
        // is killed from outside.
        if (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || getppid() != parent)
            _exit(127);
        // The server writes its display number to fd 3 once it is ready.
        dup2(fds[1], 3);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        // Without -noreset the server resets whenever its last client leaves,
        // and a client connecting in that moment is refused.
        execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "1024x768x24", "-nolisten", "tcp",
               "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    if (child < 0) {
        close(fds[0]);
        return;
    }
    server_ = child;
    // A server that cannot start closes the pipe at once; one that starts
    // may take many seconds on a busy machine, and the wait is only the
    // guard against one that hangs.
    std::string number;
    pollfd ready{fds[0], POLLIN, 0};
    char c;
    while (poll(&ready, 1, kPrivateDisplayStartMs) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    if (number.empty()) {
        kill(server_, SIGTERM);
        waitpid(server_, nullptr, 0);
        server_ = -1;
        return;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
}

CPrivateDisplay::~CPrivateDisplay() {
    if (server_ > 0) {
        kill(server_, SIGTERM);
        waitpid(server_, nullptr, 0);
    }
    if (hadPrevious_)
        setenv("DISPLAY", previous_.c_str(), 1);
    else
        unsetenv("DISPLAY");
}
