#include "tests/e2e/korva_process.h"

#include <csignal>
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
    pid_ = fork();
    if (pid_ == 0) {
        execv(program.c_str(), argv.data());
        _exit(127);
    }
}

CKorvaProcess::~CKorvaProcess() {
    if (pid_ > 0 && !ended_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

bool CKorvaProcess::IsRunning() {
    if (pid_ <= 0 || ended_)
        return false;
    if (waitpid(pid_, &status_, WNOHANG) == pid_)
        ended_ = true;
    return !ended_;
}

std::optional<int> CKorvaProcess::WaitForExit(int timeoutMs) {
    if (pid_ <= 0)
        return std::nullopt;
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
