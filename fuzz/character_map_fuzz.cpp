// Language files are data anyone can edit: any bytes must read without
// faults, and what was read must keep to the table's shape.
#include "runtime/screens/character_map.h"
#include "fuzz/quiet_host.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CQuietHost host(EFatalBoxes::Noted);
    std::string text(reinterpret_cast<const char*>(data), size);
    text.push_back(' ');
    std::FILE* file = fmemopen(text.data(), text.size(), "r");
    CCharacterMap map;
    const bool ok = ReadCharacterMap(file, map);
    std::fclose(file);

    if (map.rendererName.size() > CCharacterMap::kMaxNameLength)
        std::abort();
    if (ok != map.HasTable())
        std::abort();
    if (ok && map.table.size() != (map.mode == 1 ? 256u : 65536u))
        std::abort();
    const int tableSize = static_cast<int>(map.table.size());
    for (int code = -1; code <= 256; ++code)
        if (map.GetGlyph(code) != (code >= 0 && code < tableSize ? map.table[code] : CCharacterMap::kNoGlyph))
            std::abort();
    return 0;
}
