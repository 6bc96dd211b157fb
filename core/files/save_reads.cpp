/*
 * One process-wide SSaveReads, guarded by a mutex, holds three things: the level account, a stack
 * of accounts set aside by CSaveReadCheck, and the preview account with the device and inode of
 * its files. ChargeSaveRead and CountHeldSaveRead choose the preview account when the file is one
 * of those, and the level account otherwise. They add each distinct file state once, at no less
 * than kLeastSaveReadBytes. The Start and End calls reset accounts; check objects push and pop
 * them.
 */
#include "core/files/save_reads.h"

#include "core/files/file_facts.h"
#include "core/services.h"

#include <algorithm>
#include <mutex>
#include <set>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace {

// A file as it is now: the same file charged again after it changed is
// another read.
struct SChargedFile {
    dev_t device;
    ino_t inode;
    off_t size;
    std::int64_t changedNanoseconds;

    // The defaulted comparison orders by device, inode, size, then time, as std::set needs. A file
    // rewritten with a new size or change time is a new entry and is charged again.
    auto operator<=>(const SChargedFile&) const = default;
};

// The bytes charged since it started, and the files they were.
struct SAccount {
    std::int64_t bytes = 0;
    bool told = false; // the log has said that a file was refused
    std::set<SChargedFile> charged;
};

struct SSaveReads {
    std::mutex lock;
    // A single limit serves every account, the preview's and set-aside ones included.
    std::int64_t most = kMostLevelSaveReadBytes;
    SAccount level;
    // The accounts that checks have set aside, the latest last.
    std::vector<SAccount> aside;
    // The preview standing: its files (device and inode) and its account.
    std::set<std::pair<dev_t, ino_t>> previewFiles;
    SAccount preview;
};

constexpr std::string_view kPreviewFiles[] = {"screenshot.rs", "screenshot.tga"};

SSaveReads& Reads() {
    // A function-local static is built on first use, and that first use is safe across threads.
    static SSaveReads reads;
    return reads;
}

} // namespace

void StartSaveReads() {
    SSaveReads& reads = Reads();
    const std::lock_guard lock(reads.lock);
    reads.level = {};
}

CSaveReadCheck::CSaveReadCheck() {
    SSaveReads& reads = Reads();
    const std::lock_guard lock(reads.lock);
    // The current level account moves onto the stack and a fresh one takes its place.
    reads.aside.push_back(std::exchange(reads.level, {}));
}

CSaveReadCheck::~CSaveReadCheck() {
    SSaveReads& reads = Reads();
    const std::lock_guard lock(reads.lock);
    // The latest account set aside comes back, so checks must end in reverse order of creation.
    reads.level = std::move(reads.aside.back());
    reads.aside.pop_back();
}

void StartPreviewReads(std::string_view slotFolder) {
    std::set<std::pair<dev_t, ino_t>> files;
    for (const std::string_view name : kPreviewFiles) {
        // Files are identified when the preview starts, by device and inode, so another spelling
        // of the same file still matches. A screenshot missing at this moment is charged to the
        // level account later.
        const SFileStamp stamp = StampFile(std::string(slotFolder) + "/" + std::string(name));
        if (stamp.present)
            files.emplace(static_cast<dev_t>(stamp.device), static_cast<ino_t>(stamp.inode));
    }
    SSaveReads& reads = Reads();
    const std::lock_guard lock(reads.lock);
    reads.previewFiles = std::move(files);
    reads.preview = {};
}

void EndPreviewReads() {
    SSaveReads& reads = Reads();
    const std::lock_guard lock(reads.lock);
    reads.previewFiles.clear();
    reads.preview = {};
}

bool ChargeSaveRead(std::FILE* file, std::string_view path) {
    struct stat status {};
    if (!file || ::fstat(::fileno(file), &status) != 0)
        return false;
    // The change time in nanoseconds: 2 s and 5 ns give 2000000005.
    const SChargedFile charged{status.st_dev, status.st_ino, status.st_size,
                               static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 +
                                   status.st_mtim.tv_nsec};
    // A 100-byte file is charged 4096; a 10 MB file is charged its size.
    const std::int64_t bytes = std::max<std::int64_t>(status.st_size, kLeastSaveReadBytes);
    std::int64_t most = 0, read = 0;
    bool preview = false;
    {
        SSaveReads& reads = Reads();
        const std::lock_guard lock(reads.lock);
        preview = reads.previewFiles.count({status.st_dev, status.st_ino}) > 0;
        SAccount& account = preview ? reads.preview : reads.level;
        // The same file in the same state was charged already: it is allowed again at no cost.
        if (account.charged.count(charged))
            return true;
        // Subtracting keeps the sum from growing past the limit. With a limit of 134217728 and
        // 134215000 charged, 2728 bytes remain, so a 4096-byte charge is refused.
        if (bytes <= reads.most - account.bytes) {
            account.bytes += bytes;
            account.charged.insert(charged);
            return true;
        }
        // Only the first refusal logs. The numbers are copied under the lock so the log line is
        // written after it is released.
        if (account.told)
            return false;
        account.told = true;
        most = reads.most;
        read = account.bytes;
    }
    // Later refusals in the account are not logged: they have this cause.
    LogPrintf("Error: %.*s not read (%lld bytes): a %s reads at most %lld bytes from save/, and %lld are "
              "read\n",
              static_cast<int>(path.size()), path.data(), static_cast<long long>(status.st_size),
              preview ? "preview" : "level", static_cast<long long>(most), static_cast<long long>(read));
    return false;
}

void CountHeldSaveRead(const SFileStamp& file) {
    if (!file.present)
        return;
    // Nothing is compared with the limit here. insert().second adds the bytes only the first time
    // this file state is met.
    const SChargedFile charged{static_cast<dev_t>(file.device), static_cast<ino_t>(file.inode),
                               static_cast<off_t>(file.size), file.changedNanoseconds};
    SSaveReads& reads = Reads();
    const std::lock_guard lock(reads.lock);
    const bool preview = reads.previewFiles.count({charged.device, charged.inode}) > 0;
    SAccount& account = preview ? reads.preview : reads.level;
    if (account.charged.insert(charged).second)
        account.bytes += std::max<std::int64_t>(file.size, kLeastSaveReadBytes);
}

std::int64_t GetSaveReadBytes() {
    SSaveReads& reads = Reads();
    const std::lock_guard lock(reads.lock);
    // Only the level account is reported; the preview account and set-aside ones are not.
    return reads.level.bytes;
}

std::int64_t SetMostSaveReadBytes(std::int64_t most) {
    SSaveReads& reads = Reads();
    const std::lock_guard lock(reads.lock);
    // Accounts already past a lowered limit keep their bytes; only further charges are refused.
    return std::exchange(reads.most, most);
}
