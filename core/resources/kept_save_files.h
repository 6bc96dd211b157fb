// What the resource caches keep of files from below save/, for the whole
// game.
//
// A level reads only so much from save/ (core/files/save_reads.h), but the
// caches keep what was read after the level that read it has gone: a level
// not seen at an angle purges none of them when it is entered, so a game
// that goes round the levels of a saved game whose renderers are its own
// and large would keep every level's. The renderers read from files below
// save/ and the sounds loaded from there are therefore counted together,
// each by the bytes of its file (at least kLeastSaveReadBytes; a renderer
// by its memory estimate where that is more), and once they pass
// kMostKeptSaveBytes the records that nothing holds are let go, the one
// used longest ago first (core/resources/record_use.h). What the entities
// of the levels and screens hold stays: a level's own reads bound that.
// Pictures are not counted: their pixels are let go as soon as nothing
// draws them (the streaming thread's unloading), and their records are
// bounded by their table.
//
// Main thread only, as the renderer and sound caches are.
#pragma once

#include <cstdint>
#include <string_view>

// A level may hold what it reads from save/, 128 MB of files; beside it the
// records it left behind, up to as much again in all.
inline constexpr std::int64_t kMostKeptSaveBytes = std::int64_t{128} << 20;

// A cache that keeps records of files below save/.
class CSaveFileKeeper {
public:
    virtual ~CSaveFileKeeper() = default;
    // The last use of the counted record that nothing holds and that was
    // used longest ago, other than `spare`; 0 when there is none.
    virtual std::uint64_t FindLeastRecentUnheldSaveFile(const void* spare) = 0;
    // Lets that record go, so that its bytes leave the account.
    virtual void LetGoLeastRecentUnheldSaveFile(const void* spare) = 0;
};

// Keepers are told of while they live.
void AddSaveFileKeeper(CSaveFileKeeper& keeper);
void RemoveSaveFileKeeper(CSaveFileKeeper& keeper);

// A record's bytes in the account, counted for as long as the object lives.
class CKeptSaveBytes {
public:
    CKeptSaveBytes() = default;
    explicit CKeptSaveBytes(std::int64_t bytes);
    ~CKeptSaveBytes();
    CKeptSaveBytes(CKeptSaveBytes&& other) noexcept;
    CKeptSaveBytes& operator=(CKeptSaveBytes&& other) noexcept;
    CKeptSaveBytes(const CKeptSaveBytes&) = delete;
    CKeptSaveBytes& operator=(const CKeptSaveBytes&) = delete;

    std::int64_t Get() const { return bytes_; }

private:
    std::int64_t bytes_ = 0;
};

// What a record read from the file at `path` counts, given the file's bytes
// and the record's own estimate: nothing for a file outside save/.
std::int64_t KeptSaveBytesOf(std::string_view path, std::int64_t fileBytes, std::int64_t estimate = 0);

// Lets go of records that nothing holds, the one used longest ago first,
// until the account is within its bound or no such record is left. The
// record `spare` (the one just read) is never let go.
void KeepSaveFilesWithinBound(const void* spare = nullptr);

// The bytes counted now.
std::int64_t GetKeptSaveBytes();

// Sets the bound and returns the one before: tests lower it to show what
// happens past it without files of a hundred megabytes.
std::int64_t SetMostKeptSaveBytes(std::int64_t most);
