// The console's "stats" command: what the renderer, sound and texture
// caches hold, the processes and entities of the engine, the globals, and
// the memory each of them takes. Cache sizes are counted as their tables
// are: 8 bytes per slot of capacity, 128 per entry for its name, plus what
// each entry holds.
#include "core/entities/process.h"
#include "core/resources/renderer_cache.h"
#include "core/resources/sound_cache.h"
#include "core/resources/texture_cache.h"
#include "core/resources/texture_device.h"
#include "core/script/script_scopes.h"
#include "core/services.h"
#include "core/variables/object.h"
#include "runtime/console/console_commands.h"
#include "runtime/engine.h"

namespace {

// For example, a capacity of 1024 slots, 10 entries and 5000 bytes of content give 8192 + 1280 +
// 5000 = 14472 bytes.
long long TableSize(int capacity, int count, long long values) {
    return static_cast<long long>(capacity) * 8 + static_cast<long long>(count) * 128 + values;
}

long long PrintRendererStatistics() {
    const CRendererCache* const cache = g_rendererCache.get();
    // A missing cache is reported as zero entries and zero memory.
    const int count = cache ? cache->GetCount() : 0;
    const long long memory =
        cache ? TableSize(CRendererCache::kCapacity, count, cache->GetTotalMemorySize()) : 0;
    LogPrintf("  Renderer statistics:\n");
    LogPrintf("    Loaded: %d renderers (%d references)\n", count, cache ? cache->CountReferences() : 0);
    LogPrintf("    Memory: %lld  bytes\n\n", memory);
    return memory;
}

long long PrintSoundStatistics() {
    const CSoundCache* const cache = g_soundCache.get();
    const int count = cache ? cache->GetCount() : 0;
    const long long memory =
        cache ? TableSize(CSoundCache::kCapacity, count, static_cast<long long>(count) * CSound::kRecordSize)
              : 0;
    LogPrintf("  Sound statistics:\n");
    // The first figure is CountLoaded out of all entries in the cache.
    LogPrintf("    Loaded: %d/%d sounds (%d references)\n", cache ? cache->CountLoaded() : 0, count,
              cache ? cache->CountReferences() : 0);
    LogPrintf("    Memory: %lld  bytes\n\n", memory);
    return memory;
}

long long PrintTextureStatistics() {
    CTextureCache* const cache = g_textureCache.get();
    LogPrintf("  Texture statistics:\n");
    if (!cache) {
        // Without a texture cache, the same lines are printed with zeros and nothing is added to
        // the total.
        LogPrintf("    Loaded: 0/0 (0 references)\n    Cached: 0/0 \n    Uncached: 0/0\n");
        LogPrintf(
            "    System Memory:      0 bytes \n    Video Memory:       0\n    Free Video Memory:  0\n\n");
        return 0;
    }
    const int count = cache->GetCount();
    // Only this system-memory figure is returned; the video memory printed below is not added to
    // the total.
    const long long memory = TableSize(CTextureCache::kCapacity, count, cache->GetTotalMemorySize());
    const CTextureDevice* const device = cache->GetDevice();
    LogPrintf("    Loaded: %d/%d (%d references)\n", cache->CountLoaded(), count, cache->CountReferences());
    LogPrintf("    Cached: %d/%d \n", cache->CountCached(), cache->CountRequested());
    LogPrintf("    Uncached: %d/%d\n", cache->CountUncached(), cache->CountNotRequested());
    LogPrintf("    System Memory:      %lld bytes \n", memory);
    LogPrintf("    Video Memory:       %lld\n", cache->GetTotalVideoMemorySize());
    // Free video memory shows 0 when the cache has no device.
    LogPrintf("    Free Video Memory:  %lld\n\n", device ? device->GetAvailableTextureMemory() : 0LL);
    return memory;
}

long long PrintEngineStatistics() {
    int entities = 0;
    // Entities are summed over every process, so the game's entities, which are printed
    // separately, are also in this sum.
    for (int i = 0; i < g_engine->GetProcessCount(); ++i)
        entities += g_engine->GetProcessAt(i)->GetEntityCount();
    const CProcess* const game = g_engine->FindProcess("game");
    const auto memory = static_cast<long long>(g_engine->GetMemorySize());
    LogPrintf("  Engine statistics:\n");
    LogPrintf("    Processes: %d \n", g_engine->GetProcessCount());
    LogPrintf("    Entities: %d \n", entities);
    LogPrintf("    Game Entities: %d \n", game ? game->GetEntityCount() : 0);
    LogPrintf("    Memory: %lld bytes\n\n", memory);
    return memory;
}

long long PrintGlobalsStatistics() {
    CVariableTable& globals = g_engine->GetScriptScopes().GetGlobals();
    // The game object's size when there is one; before it exists, the
    // table that stands in for its globals.
    const auto* const game = dynamic_cast<const CObject*>(GetScriptGame());
    const auto memory = static_cast<long long>(game ? game->GetMemorySize() : globals.GetMemorySize());
    LogPrintf("  Globals statistics:\n");
    // The variable count always comes from the globals table, even when the memory figure comes
    // from the game object.
    LogPrintf("    Variables: %d\n", globals.GetVariableCount());
    LogPrintf("    Memory: %lld bytes\n\n", memory);
    return memory;
}

} // namespace

void PrintConsoleStatistics() {
    // The estimate is the sum of the five memory figures returned, taken in the order they are
    // printed.
    long long total = PrintRendererStatistics();
    total += PrintSoundStatistics();
    total += PrintTextureStatistics();
    total += PrintEngineStatistics();
    total += PrintGlobalsStatistics();
    LogPrintf("  Estimated RAM Consumed: %lld bytes\n", total);
}
