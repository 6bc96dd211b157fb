// The files the game opens while an object of this class lives: the paths
// they were opened by (core/files/files.h's watch), in their order.
#pragma once

#include "core/files/files.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

class COpenedFiles {
public:
    COpenedFiles() : previous_(SetFileOpenWatch(Note)) { Paths().clear(); }
    ~COpenedFiles() { SetFileOpenWatch(previous_); }
    COpenedFiles(const COpenedFiles&) = delete;
    COpenedFiles& operator=(const COpenedFiles&) = delete;

    // Those opened by a path that begins with the text.
    static std::vector<std::string> Below(std::string_view folder) {
        std::vector<std::string> below;
        std::copy_if(Paths().begin(), Paths().end(), std::back_inserter(below),
                     [folder](const std::string& path) { return path.starts_with(folder); });
        return below;
    }

private:
    static std::vector<std::string>& Paths() {
        static std::vector<std::string> paths;
        return paths;
    }
    static void Note(const std::string& path, int) { Paths().push_back(path); }

    FileOpenWatch previous_;
};
