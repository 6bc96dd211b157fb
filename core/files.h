// Opening data and save files. Paths are relative to the working directory
// with forward slashes; a backslash in a data path is read as a slash, and a
// file that does not exist as named is looked for again with each path
// component matched regardless of letter case (data made on other systems).
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

struct FileCloser {
    void operator()(std::FILE* file) const {
        if (file)
            std::fclose(file);
    }
};
using UniqueFile = std::unique_ptr<std::FILE, FileCloser>;

std::string NormalizePath(std::string_view path);

// The existing file or folder that the path names when letter case is
// ignored, or an empty text when there is none.
std::string ResolvePathCase(std::string_view path);

// Opens a file. Reading modes retry a case-insensitive match of the path.
UniqueFile OpenFile(std::string_view path, const char* mode);

// Opens a data file for reading the way every loader does: the path as
// given, and while that fails and the player has not quit, the path under
// the disc folder, with the insert-disc prompt between tries. Null when the
// player gave up (the quit flag is then set).
UniqueFile OpenDataFile(std::string_view path, const char* mode = "rb");

// Whole file as text, with the carriage return of every CR LF pair dropped.
bool ReadTextFile(std::string_view path, std::string& text);
