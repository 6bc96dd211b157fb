/*
 * Starts the program with fork and execv, learns of its end through waitpid, and can hold it in
 * stop-and-continue turns from a background thread. IsRunning reaps the child and records ended_
 * and status_, which WaitForExit and EndingSignal read. LetRun stops and joins the starver thread
 * and resumes the child; the destructor, WaitForExit and Starve call it first, so a child is never
 * left stopped while it is waited on.
 */
#include "tests/e2e/korva_process.h"

#include <algorithm>
#include <csignal>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

std::string KorvaProgramPath() { return KORVA_PROGRAM; }

CKorvaProcess::CKorvaProcess(const std::vector<std::string>& arguments) {
    const std::string program = KorvaProgramPath();
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // Taken before fork: if the parent has already died before prctl takes effect, the child's
    // getppid differs from it and the child exits.
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ == 0) {
        // A test killed from outside (a timeout, a signal) takes its game
        // with it: the game would otherwise run on without end.
        if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent)
            _exit(127);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
}

CKorvaProcess::~CKorvaProcess() {
    LetRun();
    if (pid_ > 0 && !ended_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

bool CKorvaProcess::IsRunning() {
    if (pid_ <= 0 || ended_)
        return false;
    // With WNOHANG this returns 0 while the child runs; once it is reaped here, the destructor
    // skips its own kill and waitpid.
    if (waitpid(pid_, &status_, WNOHANG) == pid_) {
        ended_ = true;
        // Its number may go to another process now.
        starving_ = false;
    }
    return !ended_;
}

std::optional<int> CKorvaProcess::WaitForExit(int timeoutMs) {
    if (pid_ <= 0)
        return std::nullopt;
    LetRun();
    // On timeout the child is killed and reaped, so status_ holds its signal for EndingSignal.
    if (!WaitUntil([this] { return !IsRunning(); }, timeoutMs)) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status_, 0);
        ended_ = true;
        return std::nullopt;
    }
    if (!WIFEXITED(status_))
        return std::nullopt;
    return WEXITSTATUS(status_);
}

void CKorvaProcess::Signal(int signal) {
    if (pid_ > 0 && !ended_)
        kill(pid_, signal);
}

int CKorvaProcess::EndingSignal() const { return ended_ && WIFSIGNALED(status_) ? WTERMSIG(status_) : 0; }

void CKorvaProcess::Starve(std::chrono::milliseconds stopped, std::chrono::milliseconds running) {
    LetRun();
    if (pid_ <= 0 || ended_)
        return;
    starving_ = true;
    starver_ = std::thread([this, stopped, running] {
        // Sleeps in short slices, so that LetRun does not wait out a turn.
        const auto wait = [this](std::chrono::milliseconds time) {
            // A 25 ms turn sleeps 10, 10, then 5 ms, checking starving_ before each slice.
            for (auto left = time; starving_ && left.count() > 0; left -= std::chrono::milliseconds(10))
                std::this_thread::sleep_for(std::min(left, std::chrono::milliseconds(10)));
        };
        while (starving_) {
            kill(pid_, SIGSTOP);
            wait(stopped);
            kill(pid_, SIGCONT);
            wait(running);
        }
    });
}

void CKorvaProcess::LetRun() {
    starving_ = false;
    if (starver_.joinable())
        starver_.join();
    if (pid_ > 0 && !ended_)
        kill(pid_, SIGCONT);
}
