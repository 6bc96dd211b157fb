// Fuzz targets whose code reads the sample data or writes files work in a
// temporary folder of their own: made on the first input under the system's
// temporary folder, emptied (but for its data/) before each input so that
// no input sees what an earlier one wrote, and removed when the program
// ends. The folder is the working folder only while an input runs: the
// caller's is given back after each one, so that a relative corpus folder
// on the command line keeps its meaning for libFuzzer.
//
//     static const CFuzzFolder folder("level", EFuzzData::Sample);
//     const CInFuzzFolder in(folder);
#pragma once

#include <filesystem>
#include <string_view>

enum class EFuzzData {
    None,   // an empty folder with save/ in it
    Sample, // and a copy of the sample data as data/, which inputs may change
};

class CFuzzFolder {
public:
    CFuzzFolder(std::string_view name, EFuzzData data);
    ~CFuzzFolder();
    CFuzzFolder(const CFuzzFolder&) = delete;
    CFuzzFolder& operator=(const CFuzzFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The folder as the working folder for one input, emptied but for data/
// with a fresh save/ in it; the previous working folder comes back at the end.
class CInFuzzFolder {
public:
    explicit CInFuzzFolder(const CFuzzFolder& folder);
    ~CInFuzzFolder();
    CInFuzzFolder(const CInFuzzFolder&) = delete;
    CInFuzzFolder& operator=(const CInFuzzFolder&) = delete;

private:
    int previous_ = -1;
};

// The sample data of the source tree the targets were built from.
std::filesystem::path SourceDataFolder();
