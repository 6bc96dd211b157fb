// What a level reads from save/ of the files that levels, saved games,
// renderers and scripts name: renderers, pictures, sounds, scripts, music.
// Saved games come from anyone, and a slot folder may bring any number of
// large files for its level's entities to name; each is bounded by its
// reader, but not their number. One account of bytes bounds them all: it
// starts afresh as a level is entered and as it is left, and every such
// file that the file layer opens below save/ (core/files/files.h,
// OpenNamedFile) is charged its size, once per file however often it is
// opened. A file that no longer fits is refused, as a file that cannot be
// read is, and the first refused in an account writes one line to the
// session log.
//
// The files the game keeps itself (its settings, its log, the globals and
// level states of the running game and of the slots, which the copy budget
// bounds) are opened without a charge.
//
// The load page's preview of a slot (its screenshot and the renderer that
// shows it) is charged to an account of its own, started afresh for each
// preview shown: at the main menu no level starts the level's account
// afresh, so a page of previews looked at one after the other would fill
// it. Only those two files of the slot whose preview stands are charged
// there, each file by what it is on the disk however it is named.
//
// Thread-safe: the texture-streaming thread reads pictures.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string_view>

struct SFileStamp;

// The bytes one account holds. A slot's renderer of the most walls a
// renderer holds is about 26 MB of text; the sample's levels read nothing
// from save/ but the load page's previews (a screenshot of 1.4 MB at
// 800 x 600 for each saved game shown).
inline constexpr std::int64_t kMostLevelSaveReadBytes = std::int64_t{128} << 20;
// Every file counts as at least this many bytes, so that the files an
// account remembers are bounded too.
inline constexpr std::int64_t kLeastSaveReadBytes = 4096;

// Starts a fresh account: a level is entered or left.
void StartSaveReads();

// While it lives, what is read from save/ is charged to a fresh account of
// its own, and the account before it stands again once it is gone: a check
// of a level's state before the level is entered, or of a saved game's
// states before it is loaded, reads as the level will, and leaves the
// level being played what it may still read. One check's account bounds
// all the states it reads together. Objects of it nest.
class CSaveReadCheck {
public:
    CSaveReadCheck();
    ~CSaveReadCheck();
    CSaveReadCheck(const CSaveReadCheck&) = delete;
    CSaveReadCheck& operator=(const CSaveReadCheck&) = delete;
};

// Charges the open file, which `path` named, to the account. True when it
// fits, or was charged already in this account; false when it is refused.
bool ChargeSaveRead(std::FILE* file, std::string_view path);

// A renderer from save/ that the cache holds already, read for a level
// before (or for the check of a level's state), counts in the account as if
// it were read now, once however often: a level's account holds what its
// entities show from save/, and reads the same whichever levels or checks
// came before it. It is counted, never refused (nothing is read).
void CountHeldSaveRead(const SFileStamp& file);

// Bytes charged in the current account.
std::int64_t GetSaveReadBytes();

// The preview of the slot in the folder (such as "save/save3") now stands,
// with a fresh account of its own; any preview before it is over.
void StartPreviewReads(std::string_view slotFolder);
// No preview stands: its files are charged as any other.
void EndPreviewReads();

// Sets the bytes an account holds, and returns the number before: tests
// lower it to show what happens past it without files of a hundred
// megabytes.
std::int64_t SetMostSaveReadBytes(std::int64_t most);
