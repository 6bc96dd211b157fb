// What a folder holds, read whole: for tests that give the game links to
// files and folders outside its own, to see that those came through byte for
// byte (nothing written, created, truncated or removed there).
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

// Each name below the folder (relative, links not followed) with the file's
// bytes, "<folder>" for a folder, or "-> " and the target for a link.
inline std::map<std::string, std::string> TreeContents(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::map<std::string, std::string> contents;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = fs::relative(it->path(), folder).string();
        if (it->is_symlink())
            contents[name] = "-> " + fs::read_symlink(it->path()).string();
        else if (it->is_directory())
            contents[name] = "<folder>";
        else {
            std::ifstream in(it->path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            contents[name] = bytes.str();
        }
    }
    return contents;
}
