/*
 * Points descriptors 1 and 2 at the caller's file with dup2 and keeps close-on-exec duplicates of
 * the originals, which the destructor puts back. Flushing stdio before each switch keeps text
 * buffered for the old target out of the new one.
 */
#include "platform/standard_streams.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

StandardStreamsToFile::StandardStreamsToFile(int descriptor) {
    if (descriptor < 0)
        return;
    std::fflush(stdout);
    std::fflush(stderr);
    const int output = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
    const int error = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    // If any step fails, whichever originals were saved are restored and closed, and IsActive
    // stays false.
    if (output < 0 || error < 0 || dup2(descriptor, STDOUT_FILENO) < 0 ||
        dup2(descriptor, STDERR_FILENO) < 0) {
        if (output >= 0) {
            dup2(output, STDOUT_FILENO);
            close(output);
        }
        if (error >= 0) {
            dup2(error, STDERR_FILENO);
            close(error);
        }
        return;
    }
    // Each line reaches the file when it ends; standard error, unbuffered,
    // at once.
    std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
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
