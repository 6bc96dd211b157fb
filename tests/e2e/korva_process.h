// The korva program run as a child process in the current working folder,
// for end-to-end tests. Every wait has a deadline, and a child still running
// when the object goes is killed, so a hang fails the test instead of
// blocking the run.
#pragma once

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

class CKorvaProcess {
public:
    explicit CKorvaProcess(const std::vector<std::string>& arguments = {});
    ~CKorvaProcess();
    CKorvaProcess(const CKorvaProcess&) = delete;
    CKorvaProcess& operator=(const CKorvaProcess&) = delete;

    bool Started() const { return pid_ > 0; }
    bool IsRunning();
    // The exit status, or nothing when the program did not end in time (it
    // is then killed) or ended by a signal.
    std::optional<int> WaitForExit(int timeoutMs);
    // Sends the signal to the program.
    void Signal(int signal);
    // The signal that ended the program, once it has ended; 0 when none did.
    int EndingSignal() const;

    // Runs the program as a machine too busy to keep its pace does, in long
    // turns: stopped for a while, running for a while, again and again
    // until it is let run again (or ends).
    void Starve(std::chrono::milliseconds stopped, std::chrono::milliseconds running);
    void LetRun();

private:
    pid_t pid_ = -1;
    bool ended_ = false;
    int status_ = 0;
    std::atomic<bool> starving_{false};
    std::thread starver_;
};

// The program's path in the build tree.
std::string KorvaProgramPath();

// Polls the condition every 20 ms until it holds or the time is up.
template <class Condition> bool WaitUntil(Condition condition, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}
