// The process's standard output and standard error sent into a log file
// while the object lives: whatever the program and the libraries under it
// print (their warnings, a failing assertion's or a crash's last words)
// lands in the file as it is printed, a line at a time, so that a program
// that dies keeps in its log what led to it. The streams are put back when
// the object goes.
#pragma once

namespace platform {

class StandardStreamsToFile {
public:
    // Appends to a file the caller opened for appending (it may close its
    // own descriptor afterwards); on failure the streams stay as they were.
    explicit StandardStreamsToFile(int descriptor);
    ~StandardStreamsToFile();
    StandardStreamsToFile(const StandardStreamsToFile&) = delete;
    StandardStreamsToFile& operator=(const StandardStreamsToFile&) = delete;

    bool IsActive() const { return savedOutput_ >= 0; }

private:
    int savedOutput_ = -1;
    int savedError_ = -1;
};

} // namespace platform
