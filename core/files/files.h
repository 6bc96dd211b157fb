// Opening data and save files. Paths are relative to the working directory
// with forward slashes; a backslash in a data path is read as a slash, and a
// file that does not exist as named is looked for again with each path
// component matched regardless of letter case (data made on other systems).
//
// Only regular files are opened: a name in a level, a saved game or a
// renderer may lead to a device, a pipe or a folder, which would be read
// for ever, block the game or mean nothing. Such a path is opened without
// waiting, looked at and closed again. Below save/, where players bring
// folders from anyone, no link is followed (core/files/link_free_open.h), and
// a link or special file at a name is refused without being opened.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct FileCloser {
    void operator()(std::FILE* file) const {
        if (file)
            std::fclose(file);
    }
};
using UniqueFile = std::unique_ptr<std::FILE, FileCloser>;

std::string NormalizePath(std::string_view path);

// Why a path did not open.
enum class EOpenFailure {
    kNone,
    kMissing,    // nothing by that name
    kCannotOpen, // not allowed, not creatable, or taken ("x")
    kNotRegular, // there is something by that name, but not a regular file
                 // (below save/ also a link, there or on the way to it)
    kRefused,    // below save/, past what a level may read there (core/files/save_reads.h)
};

// Opens a regular file with a stdio mode ("r", "wb", "a+", "wx", ...).
// Reading modes retry a case-insensitive match of the path.
UniqueFile OpenFile(std::string_view path, const char* mode, EOpenFailure* failure = nullptr);

// Opens for reading, as OpenFile does, a file that a level, a saved game, a
// renderer or a script names: below save/ it is charged to what the level
// may read there (core/files/save_reads.h), and refused past that
// (kRefused). The loaders' readers below all open their files so; the
// files the game keeps itself are opened with OpenFile.
UniqueFile OpenNamedFile(std::string_view path, const char* mode, EOpenFailure* failure = nullptr);

// Opens a file that the game keeps under a name of its own (its log, its
// lock): a link or a special file standing at the name is removed, never
// followed, and a regular file is made in its place.
UniqueFile OpenOwnFile(std::string_view path, const char* mode);

// Opens a data file for reading the way every loader does: the path as
// given, and while that fails and the player has not quit, the path under
// the disc folder, with the insert-disc prompt between tries (OpenNamedFile,
// AskForMissingFile). Null when the player gave up (the quit flag is then
// set), when outside input named a file that is missing (logged, no
// prompt), or at once and with no prompt when the path names something
// that is not a regular file (logged) or a file past what the level may
// read from save/.
UniqueFile OpenDataFile(std::string_view path, const char* mode = "rb");

// What every loader does with a file that opened neither as named nor under
// the disc folder. A name of the game's own (core/files/origin.h: its data,
// or what this run wrote of a game of its own) is asked for with the
// insert-disc prompt: true when the player chose OK, so that the loader
// looks again, false when he gave up (the quit flag is set). A name that
// outside input brought (a saved game, a script run from there) is not
// asked for: no disc holds it. The file is logged with who named it
// (core/files/file_namers.h), and false tells the loader to go on without
// it.
bool AskForMissingFile(std::string_view path);

// The readers below open the file with OpenNamedFile.

// Whole file as text, with the carriage return of every CR LF pair dropped.
bool ReadTextFile(std::string_view path, std::string& text);
// The same of at most the first `mostBytes` bytes; `whole` says whether
// they were all of the file.
bool ReadTextFileStart(std::string_view path, std::size_t mostBytes, std::string& text, bool& whole);

enum class EFileRead {
    kRead,
    kMissing, // nothing opens by that name
    kRefused, // not a regular file, larger than allowed, past what the level
              // may read from save/, or unreadable
};

// Reads a whole regular file of at most `mostBytes` bytes. A larger file is
// refused by its size before anything is read. `problem` says why a file
// was refused.
EFileRead ReadFileBytes(std::string_view path, std::int64_t mostBytes, std::vector<std::uint8_t>& bytes,
                        std::string& problem);

// Told of every file opened here: the path it was opened by and its
// descriptor. Fuzz targets check with it which files the game touches.
// Set while no other thread opens files; returns the previous watch.
using FileOpenWatch = void (*)(const std::string& path, int descriptor);
FileOpenWatch SetFileOpenWatch(FileOpenWatch watch);
