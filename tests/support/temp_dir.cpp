#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

CTempDir::CTempDir() : previous_(fs::current_path()) {
    std::random_device seed;
    for (;;) {
        path_ = fs::temp_directory_path() /
                ("korva-test-" + std::to_string(getpid()) + "-" + std::to_string(seed()));
        if (fs::create_directory(path_))
            break;
    }
    fs::current_path(path_);
}

CTempDir::~CTempDir() {
    std::error_code error;
    fs::current_path(previous_, error);
    fs::remove_all(path_, error);
}

// A test's file is the test's own: a link to the sample data at that place
// is replaced, never written through, and a folder that leads out of the
// test's folder (a linked data folder) is refused.
void CTempDir::Write(std::string_view relative, std::string_view contents) const {
    const fs::path file = path_ / relative;
    fs::create_directories(file.parent_path());
    const fs::path folder = fs::weakly_canonical(file.parent_path());
    const fs::path root = fs::weakly_canonical(path_);
    if (std::mismatch(root.begin(), root.end(), folder.begin(), folder.end()).first != root.end()) {
        ADD_FAILURE() << "A test may not write " << relative << " through a link out of its folder";
        return;
    }
    std::error_code error;
    if (fs::is_symlink(file, error))
        fs::remove(file);
    std::ofstream out(file, std::ios::binary);
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
}

std::string CTempDir::Read(std::string_view relative) const {
    std::ifstream in(path_ / relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string SourcePath(std::string_view relative) {
    std::string path(KORVA_SOURCE_DIR);
    path.append("/").append(relative);
    return path;
}
