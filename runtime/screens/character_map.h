// The character map of the text processes: the language file names the
// glyph renderer, the size of the table (mode 1: 256 codes, mode 2: 65536),
// the panel and caret glyphs, then pairs of character code and glyph
// animation. Words are separated by white space:
//
//   data/fonts/mono.rs 1
//   tooltip 94 cursor 95
//   33 0  34 1  ...
#pragma once

#include <cstdio>
#include <string>
#include <vector>

struct CCharacterMap {
    static constexpr int kNoGlyph = -1;
    static constexpr int kSmallTableSize = 256;
    static constexpr int kLargeTableSize = 65536;
    // Renderer names are kept to this many characters, like every name.
    static constexpr std::size_t kMaxNameLength = 127;

    std::string rendererName;
    int mode = 0;
    int panelGlyph = kNoGlyph;
    int caretGlyph = kNoGlyph;
    // Empty when the file gave no valid mode; otherwise 256 or 65536
    // entries, kNoGlyph where the file mapped nothing.
    std::vector<int> table;

    bool HasTable() const { return !table.empty(); }
    // The glyph of a character code, or kNoGlyph.
    int GetGlyph(int code) const {
        return code >= 0 && code < static_cast<int>(table.size()) ? table[code] : kNoGlyph;
    }
};

// Reads a character map from the start of an open file. False (and no
// table) when the mode is not 1 or 2; the renderer name is kept all the
// same. Codes outside the table are ignored, and reading stops at the
// first pair that is not two numbers.
bool ReadCharacterMap(std::FILE* file, CCharacterMap& map);
