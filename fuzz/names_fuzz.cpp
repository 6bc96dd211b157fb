// Names that reach paths come from outside: slot names from the screens,
// level names from level files, scripts and saved globals, the player's
// name from the keyboard, data paths and media names from scripts and saved
// games. Whatever the bytes, the checks keep their promises, stated here as
// properties of the path the file functions finally see (backslashes read
// as slashes, the name cut at a NUL byte):
//   - an accepted slot, level or character name never leaves save/ (nor,
//     for a level read as shipped, data/levels/);
//   - a contained data path lies below data/ (whose name may be written
//     in any letter case) or save/, and one that begins in data/ never
//     leaves data/; so does a contained data file, below data/;
//   - an acceptable media name lies below data/ or save/ too.
#include "core/files/files.h"
#include "core/variables/letter_case.h"
#include "runtime/media/media_files.h"
#include "core/files/contained_paths.h"
#include "world/game/save_paths.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

namespace fs = std::filesystem;

// True when the path names the folder (a relative one such as
// "save/current", or "" for the working folder) or something in it.
bool StaysIn(std::string_view path, std::string_view folder) {
    const std::string seen = NormalizePath(path.substr(0, path.find('\0')));
    const fs::path normal = fs::path(seen).lexically_normal();
    if (normal.is_absolute())
        return false;
    auto part = normal.begin();
    for (const fs::path& wanted : fs::path(folder)) {
        if (part == normal.end() || *part != wanted)
            return false;
        ++part;
    }
    return part == normal.end() || *part != "..";
}

// The same, for something strictly below the folder.
bool StaysBelow(std::string_view path, std::string_view folder) {
    const std::string seen = NormalizePath(path.substr(0, path.find('\0')));
    const fs::path normal = fs::path(seen).lexically_normal();
    return StaysIn(path, folder) && normal != fs::path(folder).lexically_normal() &&
           normal != fs::path(std::string(folder) + "/").lexically_normal();
}

// The same for the data folder, whose name the file layer finds in any
// letter case ("Data/..." in data made on systems that ignore case): a path
// whose first part is "dAta" opens below data/, also after "./" or "//".
bool StaysInData(std::string_view path) {
    std::string seen =
        fs::path(NormalizePath(path.substr(0, path.find('\0')))).lexically_normal().generic_string();
    const std::size_t slash = std::min(seen.find('/'), seen.size());
    if (EqualsIgnoringCase(std::string_view(seen).substr(0, slash), "data"))
        seen.replace(0, slash, "data");
    return StaysIn(seen, "data");
}

void Require(bool holds, const char* property, std::string_view name) {
    if (holds)
        return;
    std::fprintf(stderr, "%s does not hold for \"%.*s\"\n", property, static_cast<int>(name.size()),
                 name.data());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view name(reinterpret_cast<const char*>(data), size);

    if (IsValidSlotName(name)) {
        Require(StaysBelow(SlotDirectory(name), "save"), "a slot folder lies in save/", name);
        Require(StaysBelow(SlotFilePath(name, "globals.gs"), SlotDirectory(name)),
                "a slot's files lie in its folder", name);
    }
    if (IsValidLevelName(name)) {
        Require(StaysBelow(LevelStatePath("save/current", name), "save/current"),
                "a level's state file lies in save/current/", name);
        Require(StaysBelow(LevelStatePath(SlotDirectory("save1"), name), "save/save1"),
                "a level's state file lies in its slot", name);
        Require(StaysBelow(LevelFilePath(name), "data/levels"), "a level file lies in data/levels/", name);
    }
    const std::string stem = CharacterFileStem(name);
    Require(!stem.empty() && stem.size() <= 64, "a character file's stem has 1 to 64 bytes", name);
    Require(StaysBelow(std::string(kCharactersDirectory) + "/" + stem + "1.korva", kCharactersDirectory),
            "a character file lies in save/characters/", name);

    if (IsContainedDataPath(name)) {
        Require(StaysInData(name) || StaysBelow(name, "save"), "a contained data path lies in data/ or save/",
                name);
        if (NormalizePath(name).starts_with("data/"))
            Require(StaysIn(name, "data"), "a contained data path in data/ stays there", name);
    }
    if (IsContainedDataFile(name))
        Require(StaysInData(name), "a contained data file stays in data/", name);
    if (IsAcceptableMediaName(name))
        Require(StaysInData(name) || StaysBelow(name, "save"),
                "an acceptable media name lies in data/ or save/", name);
    return 0;
}
