/*
 * Makes one temporary folder per fuzz target and lends it to each input as the working folder.
 * CFuzzFolder builds it once from a mkdtemp pattern, adds save/ and, for sample data, a copy of
 * the source tree's data/. CInFuzzFolder keeps a descriptor of the caller's folder, enters the
 * fuzz folder, and clears all but data/ before making save/ again. Its destructor returns through
 * that descriptor. Failing to make, copy into or enter the folder aborts the run.
 */
#include "fuzz/work_folder.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(const char* what, const fs::path& path) {
    std::fprintf(stderr, "fuzz folder: cannot %s %s\n", what, path.c_str());
    std::abort();
}

} // namespace

fs::path SourceDataFolder() { return fs::path(KORVA_SOURCE_DIR) / "data"; }

CFuzzFolder::CFuzzFolder(std::string_view name, EFuzzData data) {
    std::string pattern = (fs::temp_directory_path() / ("korva-" + std::string(name) + "-XXXXXX")).string();
    // mkdtemp fills in the trailing XXXXXX in place, so afterwards pattern holds the made folder's
    // name.
    if (!mkdtemp(pattern.data()))
        Fail("make", pattern);
    path_ = pattern;
    std::error_code error;
    fs::create_directory(path_ / "save", error);
    if (data == EFuzzData::Sample) {
        fs::copy(SourceDataFolder(), path_ / "data", fs::copy_options::recursive, error);
        if (error)
            Fail("copy the sample data into", path_);
    }
}

CFuzzFolder::~CFuzzFolder() {
    std::error_code error;
    fs::remove_all(path_, error);
}

CInFuzzFolder::CInFuzzFolder(const CFuzzFolder& folder)
    : previous_(open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (previous_ < 0 || chdir(folder.Path().c_str()) != 0)
        Fail("enter", folder.Path());
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(".", error))
        if (entry.path().filename() != "data")
            fs::remove_all(entry.path(), error);
    fs::create_directory("save", error);
}

CInFuzzFolder::~CInFuzzFolder() {
    // Inputs that stayed in the fuzz folder would resolve the caller's relative paths there, so
    // failing to return aborts.
    if (fchdir(previous_) != 0)
        std::abort();
    close(previous_);
}
