// Writes that survive a crash, a kill or a full disk. A new file is written
// whole, flushed and synced to the disk before anything relies on it; a file
// that already holds data is replaced by writing "<path>.tmp" and renaming it
// over the old one, so that at any instant the name holds either the old or
// the new contents, never a part of them. Every step reports failure.
//
// Names are made, renamed and removed without following links below save/
// (core/files/link_free_names.h); a file is written only as a new regular file
// the game makes: whatever stood at its name (a link, an old file) is
// removed first, never written through.
//
// Each step first asks the installed step check: tests use it to stand in
// for a disk that fails, or for a crash, at any chosen step.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string_view>

// The suffix of a file being written in place of another.
constexpr std::string_view kTemporaryFileSuffix = ".tmp";

// Writes the file's contents into an open file; false on its own failure.
using FileWriter = std::function<bool(std::FILE*)>;

// Makes the file anew, writes it, flushes and syncs it.
bool WriteFileDurably(std::string_view path, const FileWriter& write);

// Writes "<path>.tmp" durably, then renames it over the path and syncs the
// folder. On failure the old file stays as it was and the temporary goes.
bool ReplaceFileSafely(std::string_view path, const FileWriter& write);

// What a run of copies (one load or one save of a game) may write in all,
// and what they have written so far.
class CCopyBudget {
public:
    explicit CCopyBudget(std::int64_t mostBytes) : mostBytes_(mostBytes) {}

    std::int64_t GetCopiedBytes() const { return copiedBytes_; }
    // True once a copy was stopped because its bytes did not fit.
    bool WasPassed() const { return passed_; }

    // True when that many more bytes fit in what is left; otherwise the
    // budget counts as passed.
    bool Allows(std::int64_t bytes);
    // Counts the bytes as copied when they fit; false (nothing counted)
    // when they do not.
    bool Take(std::int64_t bytes);

private:
    std::int64_t mostBytes_;
    std::int64_t copiedBytes_ = 0;
    bool passed_ = false;
};

enum class CopyResult { kCopied, kNoSource, kFailed };
// Copies a file durably (the target is made anew). kNoSource when nothing
// stands at the source's name; nothing is written then. A source that is
// there but does not open or read as a regular file fails the copy. With a
// budget, a source larger than what is left of it fails before anything is
// written, and one that grows while it is copied fails at the block that
// would pass it. With `firstBytes` at 0 or more only the file's start up to
// that many bytes is copied (and counted).
CopyResult CopyFileDurably(std::string_view from, std::string_view to, CCopyBudget* budget = nullptr,
                           std::int64_t firstBytes = -1);

// Renames a file or a folder and syncs the folder that holds the new name.
bool RenameDurably(std::string_view from, std::string_view to);

// Swaps two existing names in one step: each then names what the other
// named. kUnsupported when the file system cannot (nothing changed then).
enum class ExchangeResult { kExchanged, kUnsupported, kFailed };
ExchangeResult ExchangeDurably(std::string_view first, std::string_view second);

// Syncs a file written by other code (its contents reach the disk).
bool SyncFile(std::string_view path);

// Makes the folder (and its parents) when it is not there.
bool MakeDirectories(std::string_view path);

// Flushes a folder's entries (names created, renamed or removed) to the disk.
bool SyncDirectory(std::string_view path);

// Asked before every step above; a false answer fails the step. Returns the
// check installed before. An empty check lets every step through.
using FileStepCheck = std::function<bool()>;
FileStepCheck SetFileStepCheck(FileStepCheck check);
