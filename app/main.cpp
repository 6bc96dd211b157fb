// The korva program. While the engine runtime is being built this reads the
// sample globals and reports what it found.
#include "core/files.h"
#include "core/services.h"
#include "core/variable_table.h"

#include <cstdio>

int main() {
    std::printf("Korva %s: the engine core is built; the game window comes with the engine runtime.\n",
                KORVA_VERSION);
    UniqueFile globals = OpenFile("data/globals.gs", "rb");
    if (!globals) {
        std::printf("data/globals.gs was not found; run korva from the repository's top folder.\n");
        return 1;
    }
    CVariableTable table(8192);
    table.ReadVariableBlock(globals.get());
    std::printf("data/globals.gs holds %d variables.\n", table.GetVariableCount());
    return 0;
}
