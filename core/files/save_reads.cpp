#include "core/files/save_reads.h"

#include "core/services.h"

#include <algorithm>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <utility>

namespace {

// A file as it is now: the same file charged again after it changed is
// another read.
struct SChargedFile {
    dev_t device;
    ino_t inode;
    off_t size;
    std::int64_t changedNanoseconds;

    auto operator<=>(const SChargedFile&) const = default;
};

struct SSaveReads {
    std::mutex lock;
    std::int64_t most = kMostLevelSaveReadBytes;
    std::int64_t bytes = 0;
    bool told = false; // the log has said that a file was refused
    std::set<SChargedFile> charged;
};

SSaveReads& Reads() {
    static SSaveReads reads;
    return reads;
}

} // namespace

void StartSaveReads() {
    SSaveReads& reads = Reads();
    const std::lock_guard lock(reads.lock);
    reads.bytes = 0;
    reads.told = false;
    reads.charged.clear();
}

bool ChargeSaveRead(std::FILE* file, std::string_view path) {
    struct stat status {};
    if (!file || ::fstat(::fileno(file), &status) != 0)
        return false;
    const SChargedFile charged{status.st_dev, status.st_ino, status.st_size,
                               static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 +
                                   status.st_mtim.tv_nsec};
    const std::int64_t bytes = std::max<std::int64_t>(status.st_size, kLeastSaveReadBytes);
    std::int64_t most = 0, read = 0;
    {
        SSaveReads& reads = Reads();
        const std::lock_guard lock(reads.lock);
        if (reads.charged.count(charged))
            return true;
        if (bytes <= reads.most - reads.bytes) {
            reads.bytes += bytes;
            reads.charged.insert(charged);
            return true;
        }
        if (reads.told)
            return false;
        reads.told = true;
        most = reads.most;
        read = reads.bytes;
    }
    // Later refusals in the account are not logged: they have this cause.
    LogPrintf("Error: %.*s not read (%lld bytes): a level reads at most %lld bytes from save/, and %lld are "
              "read\n",
              static_cast<int>(path.size()), path.data(), static_cast<long long>(status.st_size),
              static_cast<long long>(most), static_cast<long long>(read));
    return false;
}

std::int64_t GetSaveReadBytes() {
    SSaveReads& reads = Reads();
    const std::lock_guard lock(reads.lock);
    return reads.bytes;
}

std::int64_t SetMostSaveReadBytes(std::int64_t most) {
    SSaveReads& reads = Reads();
    const std::lock_guard lock(reads.lock);
    return std::exchange(reads.most, most);
}
