/*
 * Learns facts about files from fstat alone: whether an open stream fits a size bound, its byte
 * count, and a stamp made of device, inode, size and modification time for the file that OpenFile
 * opens.
 */
#include "core/files/file_facts.h"

#include "core/files/files.h"

#include <sys/stat.h>

bool FileFits(std::FILE* file, std::int64_t mostBytes) {
    struct stat status {};
    const int descriptor = file ? ::fileno(file) : -1;
    return descriptor < 0 || ::fstat(descriptor, &status) != 0 || status.st_size <= mostBytes;
}

std::int64_t FileBytes(std::FILE* file) {
    struct stat status {};
    return ::fstat(::fileno(file), &status) == 0 ? static_cast<std::int64_t>(status.st_size) : 0;
}

SFileStamp StampFile(std::string_view path) {
    SFileStamp stamp;
    const UniqueFile file = OpenFile(path, "rb");
    struct stat status {};
    if (!file || ::fstat(::fileno(file.get()), &status) != 0)
        return stamp;
    stamp.present = true;
    stamp.device = static_cast<std::uint64_t>(status.st_dev);
    stamp.inode = static_cast<std::uint64_t>(status.st_ino);
    stamp.size = static_cast<std::int64_t>(status.st_size);
    // Seconds and nanoseconds are folded into one count, so two stamps compare equal only when the
    // modification time matches to the nanosecond.
    stamp.changedNanoseconds =
        static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec;
    return stamp;
}
