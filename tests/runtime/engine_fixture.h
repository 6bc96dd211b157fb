// A fresh working folder with a save/ folder, for tests that build an engine
// (it reads save/config.ini and appends to save/session.log there).
#pragma once

#include "tests/support/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <string>

class CSaveFolder : public CTempDir {
public:
    CSaveFolder() { std::filesystem::create_directory(Path() / "save"); }
    std::string Log() const { return Read("save/session.log"); }
    // Makes the sample data reachable as data/ (the standard processes load
    // their renderers and the character map from there).
    void LinkData() const { std::filesystem::create_directory_symlink(SourcePath("data"), Path() / "data"); }
};

// Sets KORVA_MSGBOX for the lifetime of the object.
class CBoxAnswer {
public:
    explicit CBoxAnswer(const char* answer) {
        if (const char* old = std::getenv("KORVA_MSGBOX"))
            previous_ = old;
        setenv("KORVA_MSGBOX", answer, 1);
    }
    ~CBoxAnswer() { setenv("KORVA_MSGBOX", previous_.empty() ? "ok" : previous_.c_str(), 1); }
    CBoxAnswer(const CBoxAnswer&) = delete;
    CBoxAnswer& operator=(const CBoxAnswer&) = delete;

private:
    std::string previous_;
};
