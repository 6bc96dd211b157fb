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

// The name must begin with data/ or save/ and not climb out of them.
bool IsNamedInGameFolders(const std::string& opened) {
    const fs::path given(opened);
    const fs::path normal = given.lexically_normal();
    if (given.is_absolute() || normal.empty())
        return false;
    const fs::path first = *normal.begin();
    return first == "data" || first == "save";
}

// Where the open file really lies, whatever links its name went through:
// the kernel's own path of the descriptor. It must lie in the working
// folder's data/ or save/, wherever those two lead.
bool LiesInGameFolders(int descriptor) {
    std::error_code openedError, dataError, saveError;
    const fs::path opened = fs::read_symlink("/proc/self/fd/" + std::to_string(descriptor), openedError);
    const fs::path data = fs::canonical("data", dataError);
    const fs::path save = fs::canonical("save", saveError);
    return !openedError && opened.is_absolute() &&
           ((!dataError && IsBelow(opened, data)) || (!saveError && IsBelow(opened, save)));
}

void CheckOpenedFile(const std::string& path, int descriptor) {
    struct stat status {};
    const bool regular = ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
    if (regular && IsNamedInGameFolders(path) && LiesInGameFolders(descriptor))
        return;
    std::fprintf(stderr, "the game opened %s: %s\n",
                 regular ? "a file outside data/ and save/" : "something other than a regular file",
                 path.c_str());
    std::abort();
}

} // namespace

COpenFilesInGameFolders::COpenFilesInGameFolders() : previous_(SetFileOpenWatch(CheckOpenedFile)) {}

COpenFilesInGameFolders::~COpenFilesInGameFolders() { SetFileOpenWatch(previous_); }
