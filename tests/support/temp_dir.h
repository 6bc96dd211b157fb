// A fresh folder for one test, made the working directory while the object
// lives (the engine's paths are relative to it) and removed afterwards.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

class CTempDir {
public:
    CTempDir();
    ~CTempDir();
    CTempDir(const CTempDir&) = delete;
    CTempDir& operator=(const CTempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // Writes a file (folders created) relative to the folder. A link in its
    // place is replaced by the file; a path through a linked folder out of
    // this one fails the test and writes nothing.
    void Write(std::string_view relative, std::string_view contents) const;
    std::string Read(std::string_view relative) const;

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

// Path of a file in the repository's own tree (sample data, fixtures).
std::string SourcePath(std::string_view relative);
