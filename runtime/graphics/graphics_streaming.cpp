#include "runtime/graphics/graphics_streaming.h"

#include "core/resources/texture_cache.h"
#include "core/services.h"
#include "platform/timer.h"

std::atomic<bool> g_streamingBoost{false};

namespace {

// The wanted priority of the streaming thread: normal while a loading
// screen preloads, the lowest otherwise. Linux schedules the threads of a
// process alike under the normal policy, and a thread's nice value once
// raised cannot be lowered again without privileges, so the thread keeps
// the process's priority; the 1 ms pause between steps keeps it from
// crowding the main thread.
void ApplyStreamingPriority(bool /*boosted*/) {}

void StreamOneStep() {
    std::lock_guard lock(GetStreamingLock());
    ApplyStreamingPriority(g_streamingBoost);
    if (!g_textureCache || !g_textureCache->GetDevice())
        return;
    g_textureCache->LoadOnePending();
    g_textureCache->UnloadOneUnused();
}

} // namespace

void TextureThreadProc() {
    while (!GetCoreHost().IsQuitting()) {
        StreamOneStep();
        platform::SleepMs(1);
    }
}
