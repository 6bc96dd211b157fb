// Process state files are level files and saved games, which players pass
// around: any bytes must read without faults. Whatever was read is ticked,
// drawn and written; the written file must read back and write again to the
// same text, and every renderer reference the entities took must be given
// back. The entities' renderers are the sample ones under data/ (a copy in the
// target's own folder, fuzz/work_folder.h).
#include "core/entities/entity.h"
#include "core/entities/process.h"
#include "core/resources/renderer_cache.h"
#include "core/resources/resource_caches.h"
#include "fuzz/quiet_host.h"
#include "fuzz/work_folder.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string Save(CProcess& process) {
    char* data = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&data, &size);
    process.SaveState(out);
    std::fclose(out);
    std::string text(data, size);
    std::free(data);
    return text;
}

bool Load(CProcess& process, std::string text) {
    if (text.empty())
        text.push_back(' ');
    std::FILE* in = fmemopen(text.data(), text.size(), "r");
    const bool complete = process.LoadStateFile(in);
    std::fclose(in);
    return complete;
}

// Infinite numbers are read (an exponent too large for a float) but have no
// written form that reads back.
bool HasNonFinite(const std::string& text) {
    return text.find("inf") != std::string::npos || text.find("nan") != std::string::npos;
}

void Tick(CProcess& process, int ticks) {
    for (int tick = 0; tick < ticks; ++tick) {
        for (int i = 0; i < process.GetEntityCount(); ++i)
            process.GetEntityAt(i)->Update(tick % 2 == 1);
        process.Update();
        process.Draw();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const CFuzzFolder folder("process", EFuzzData::Sample);
    const CInFuzzFolder in(folder);
    CQuietHost host(EFatalBoxes::Noted);
    CreateResourceCaches();
    {
        CProcess process;
        process.EnableCollisionList();
        Load(process, std::string(reinterpret_cast<const char*>(data), size));
        Tick(process, 6);
        const std::string once = Save(process);

        CProcess again;
        again.EnableCollisionList();
        if ((!Load(again, once) || Save(again) != once) && !HasNonFinite(once))
            std::abort();
        Tick(again, 2);
    }
    PurgeResourceCaches();
    if (g_rendererCache->GetCount() != 0)
        std::abort();
    DestroyResourceCaches();
    return 0;
}
