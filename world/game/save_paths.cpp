/*
 * Checks slot and level names and builds the paths under save/ and data/levels/ from them. The
 * path builders only join strings and check nothing themselves, so a caller must pass a slot
 * through IsValidSlotName and a level through IsValidLevelName first. CharacterFileStem never
 * refuses a name: it rewrites it into a usable stem.
 */
#include "world/game/save_paths.h"

#include <algorithm>

namespace {

// Counted in bytes, not letters.
constexpr std::size_t kMaxStemLength = 64;

bool IsPlainNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

} // namespace

bool IsValidSlotName(std::string_view slot) {
    if (slot.empty() || slot.size() > kMaxSaveNameLength)
        return false;
    for (const char c : slot)
        if (!IsPlainNameCharacter(c))
            return false;
    return true;
}

bool IsValidLevelName(std::string_view level) {
    if (level.empty() || level.size() > kMaxSaveNameLength)
        return false;
    if (level.find('\\') != std::string_view::npos || level.find('\0') != std::string_view::npos)
        return false;
    // Each part between slashes is checked in turn. For "town/inn" the parts are "town" and "inn".
    // "town//inn", a leading or a trailing slash each yield an empty part and are refused.
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = level.find('/', start);
        const std::string_view part =
            level.substr(start, slash == std::string_view::npos ? slash : slash - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        if (slash == std::string_view::npos)
            return true;
        start = slash + 1;
    }
}

std::string CharacterFileStem(std::string_view playerName) {
    std::size_t length = std::min(playerName.size(), kMaxStemLength);
    // A letter of several bytes is kept whole or left out.
    if (length < playerName.size())
        while (length > 0 && (static_cast<unsigned char>(playerName[length]) & 0xC0) == 0x80)
            --length;
    std::string stem(playerName.substr(0, length));
    for (char& c : stem)
        if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '_';
    // A leading dot would hide the file.
    if (!stem.empty() && stem.front() == '.')
        stem.front() = '_';
    // An empty stem or one of spaces only becomes "player".
    if (stem.find_first_not_of(' ') == std::string::npos)
        stem = "player";
    return stem;
}

std::string SlotDirectory(std::string_view slot) { return "save/" + std::string(slot); }

std::string SlotFilePath(std::string_view slot, std::string_view file) {
    return SlotDirectory(slot) + "/" + std::string(file);
}

std::string LevelStatePath(std::string_view base, std::string_view level) {
    return std::string(base) + "/" + std::string(level) + ".ls";
}

std::string LevelFilePath(std::string_view level) { return "data/levels/" + std::string(level) + ".ls"; }
