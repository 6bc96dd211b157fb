#include "fuzz/open_files.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool IsBelow(const fs::path& path, const fs::path& folder) {
    return std::mismatch(folder.begin(), folder.end(), path.begin(), path.end()).first == folder.end();
}

bool IsInGameFolders(const std::string& opened) {
    const fs::path given(opened);
    const fs::path normal = given.lexically_normal();
    if (given.is_absolute() || normal.empty())
        return false;
    const fs::path first = *normal.begin();
    if (first != "data" && first != "save")
        return false;
    std::error_code realError, hereError;
    const fs::path real = fs::canonical(given, realError);
    const fs::path here = fs::canonical(fs::current_path(), hereError);
    return !realError && !hereError && (IsBelow(real, here / "data") || IsBelow(real, here / "save"));
}

void CheckOpenedFile(const std::string& path, int descriptor) {
    struct stat status {};
    const bool regular = ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
    if (regular && IsInGameFolders(path))
        return;
    std::fprintf(stderr, "the game opened %s: %s\n",
                 regular ? "a file outside data/ and save/" : "something other than a regular file",
                 path.c_str());
    std::abort();
}

} // namespace

COpenFilesInGameFolders::COpenFilesInGameFolders() : previous_(SetFileOpenWatch(CheckOpenedFile)) {}

COpenFilesInGameFolders::~COpenFilesInGameFolders() { SetFileOpenWatch(previous_); }
