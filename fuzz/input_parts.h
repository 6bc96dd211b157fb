// Inputs that stand for several files at once are cut at lines holding only
// "%%"; each part is written where the game will look for it.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

inline std::vector<std::string> SplitInputParts(const std::string& text) {
    std::vector<std::string> parts(1);
    std::size_t start = 0;
    for (;;) {
        const std::size_t cut = text.find("\n%%\n", start);
        if (cut == std::string::npos) {
            parts.back() += text.substr(start);
            return parts;
        }
        parts.back() += text.substr(start, cut + 1 - start);
        parts.emplace_back();
        start = cut + 4;
    }
}

// Writes a file, its folders made first.
inline void WriteInputPart(const std::string& path, const std::string& contents) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << contents;
}
