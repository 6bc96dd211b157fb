// Reading the language file of the text processes (see character_map.h).
#include "runtime/screens/character_map.h"

#include "core/files/file_facts.h"
#include "core/variables/text_scan.h"

namespace {

// One header word: "tooltip" followed by the panel glyph, "cursor" followed
// by the caret glyph; any other word is dropped on its own.
void ReadHeaderWord(std::FILE* file, CCharacterMap& map) {
    std::string word;
    if (!ScanToken(file, word, {}, CCharacterMap::kMaxNameLength))
        return;
    int glyph = CCharacterMap::kNoGlyph;
    if (word == "tooltip") {
        if (ScanInt(file, glyph))
            map.panelGlyph = glyph;
    } else if (word == "cursor") {
        if (ScanInt(file, glyph))
            map.caretGlyph = glyph;
    }
}

} // namespace

bool ReadCharacterMap(std::FILE* file, CCharacterMap& map) {
    map = CCharacterMap{};
    if (!FileFits(file))
        return false;
    ScanToken(file, map.rendererName, {}, CCharacterMap::kMaxNameLength);
    if (!ScanInt(file, map.mode) || (map.mode != 1 && map.mode != 2))
        return false;

    map.table.assign(map.mode == 1 ? CCharacterMap::kSmallTableSize : CCharacterMap::kLargeTableSize,
                     CCharacterMap::kNoGlyph);
    ReadHeaderWord(file, map);
    ReadHeaderWord(file, map);

    int code = 0;
    int glyph = 0;
    while (ScanInt(file, code) && ScanInt(file, glyph)) {
        if (code >= 0 && code < static_cast<int>(map.table.size()))
            map.table[code] = glyph;
    }
    return true;
}
