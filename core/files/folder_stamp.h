// What a folder is at one moment, for those who keep what they learnt of
// its names: the same folder (device and inode) with the same time of
// change holds the same names, since adding, removing or renaming an entry
// changes the time.
//
// A folder changed shortly before it was looked at may change again within
// the same tick of its file system's clock, which its time would not show:
// what is learnt of such a folder serves only the lookup it was made for.
#pragma once

#include <ctime>
#include <sys/stat.h>
#include <sys/types.h>

struct SFolderStamp {
    explicit SFolderStamp(const struct stat& folder)
        : device(folder.st_dev), inode(folder.st_ino), changed(folder.st_mtim) {}

    bool IsOf(const struct stat& folder) const {
        return folder.st_dev == device && folder.st_ino == inode && folder.st_mtim.tv_sec == changed.tv_sec &&
               folder.st_mtim.tv_nsec == changed.tv_nsec;
    }
    // Changed far enough from `now` that a change since would show. A time
    // in the future, as a folder unpacked from an archive may bear, is as
    // good: any change brings it back to the present.
    bool IsSettled(const timespec& now) const {
        return changed.tv_sec + kSettledSeconds <= now.tv_sec ||
               changed.tv_sec > now.tv_sec + kSettledSeconds;
    }

    // File systems keep times to a nanosecond, a second or two.
    static constexpr std::time_t kSettledSeconds = 2;

    dev_t device;
    ino_t inode;
    timespec changed;
};
