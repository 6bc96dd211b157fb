#include "platform/standard_streams.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

StandardStreamsToFile::StandardStreamsToFile(const std::string& path) {
    // A file that cannot be opened changes nothing (a failed reopening of
    // standard output would leave it closed).
    const int probe = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (probe < 0)
        return;
    close(probe);
    std::fflush(stdout);
    std::fflush(stderr);
    const int output = dup(STDOUT_FILENO);
    const int error = dup(STDERR_FILENO);
    if (output < 0 || error < 0 || !std::freopen(path.c_str(), "a", stdout)) {
        if (output >= 0) {
            dup2(output, STDOUT_FILENO);
            close(output);
        }
        if (error >= 0)
            close(error);
        return;
    }
    // Each line reaches the file when it ends; standard error, unbuffered,
    // at once.
    std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    dup2(STDOUT_FILENO, STDERR_FILENO);
    savedOutput_ = output;
    savedError_ = error;
}

StandardStreamsToFile::~StandardStreamsToFile() {
    if (!IsActive())
        return;
    std::fflush(stdout);
    std::fflush(stderr);
    dup2(savedOutput_, STDOUT_FILENO);
    dup2(savedError_, STDERR_FILENO);
    close(savedOutput_);
    close(savedError_);
}

} // namespace platform
