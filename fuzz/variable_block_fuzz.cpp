// Variable blocks arrive in globals files, saved games and the configuration
// file: any bytes must read without faults, and what was read must write
// back and read again to the same table.
#include "core/variables/variable_table.h"
#include "fuzz/quiet_host.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string Write(const CVariableTable& table) {
    char* data = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&data, &size);
    table.WriteVariableBlock(out);
    std::fclose(out);
    std::string text(data, size);
    std::free(data);
    return text;
}

void Read(CVariableTable& table, std::string text) {
    if (text.empty())
        text.push_back(' ');
    std::FILE* in = fmemopen(text.data(), text.size(), "r");
    table.ReadVariableBlock(in);
    std::fclose(in);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CQuietHost host(EFatalBoxes::Noted);
    CVariableTable table(64);
    Read(table, std::string(reinterpret_cast<const char*>(data), size));
    const std::string once = Write(table);

    CVariableTable again(64);
    Read(again, once);
    if (Write(again) != once)
        std::abort();
    return 0;
}
