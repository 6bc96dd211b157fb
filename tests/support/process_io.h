// What the process has read and written: the bytes of every read and write
// call of any thread, as the kernel counts them (/proc/self/io), so that a
// test or a benchmark sees how much of a file a reader took in, holes and
// all, or how much a save wrote.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

// The count of /proc/self/io under `key` ("rchar:" read, "wchar:" written);
// 0 when it cannot be read.
inline std::int64_t ProcessIoBytes(std::string_view key) {
    std::ifstream io("/proc/self/io");
    std::string name;
    std::int64_t value = 0;
    while (io >> name >> value)
        if (name == key)
            return value;
    return 0;
}

// The bytes read since the object was made.
class CBytesRead {
public:
    std::int64_t Get() const { return ProcessIoBytes("rchar:") - start_; }

private:
    std::int64_t start_ = ProcessIoBytes("rchar:");
};
