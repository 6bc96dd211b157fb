// Finding the sound, music, ambient and movie files that data, scripts and
// saved games name. A name is tried as given (relative to the working
// directory, letter case ignored when it does not match), then under the
// disc folder setting. What happens while it stays missing depends on the
// kind of media: see MissingFilePolicy.
//
// The names are outside input. Only relative names that stay inside the
// working directory are looked for: an absolute name, a ".." component or
// an address ("http://...", "pipe:...") is refused without a prompt, and
// only a regular local file counts as found.
#pragma once

#include <string>
#include <string_view>

enum class MissingFilePolicy {
    // Try the disc folder once and give up silently (ambient streams).
    Silent,
    // Keep trying the disc folder, with the insert-disc prompt after each
    // failure, until the file turns up or the player quits (sounds, music);
    // a name outside input brought is not asked for (AskForMissingFile).
    PromptUntilQuit,
};

// True when the name may be looked for at all.
bool IsAcceptableMediaName(std::string_view name);

// The path of the regular file to open, with its real letter case, or "" for
// a file that is not there (plain or under the disc folder), or, below
// save/, one past what the level may read there (core/files/save_reads.h):
// `refused` then tells it apart, and no disc can bring it.
std::string FindLocalFile(std::string_view path, bool* refused = nullptr);

// The file's path, or "" when it was refused, not found, or the player quit
// at the prompt. Refused names are logged; a file past what the level may
// read from save/ is not prompted for, and sets `pastSaveReads`.
std::string FindMediaFile(std::string_view name, MissingFilePolicy policy, bool* pastSaveReads = nullptr);
