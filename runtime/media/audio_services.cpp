#include "runtime/media/audio_services.h"

#include "core/services.h"
#include "core/resources/sound_cache.h"
#include "core/variables/variable.h"
#include "runtime/media/ambient.h"
#include "runtime/engine.h"
#include "runtime/media/media_lock.h"
#include "runtime/media/movie_player.h"
#include "runtime/media/music.h"
#include "runtime/media/positional_sound.h"
#include "runtime/media/sound_system.h"

#include <memory>

namespace {

// Kept from the first pass that opened it to the end of the run: the sound
// cache's records keep their samples across restarts, and samples belong to
// the device that made them.
std::unique_ptr<CSoundSystem> g_ownedSoundSystem;
CSoundFileLoader g_soundLoader;
// Kept across the passes of the restart loop: the box is shown once a run.
bool g_soundErrorShown = false;

void InstallSoundSystem() {
    g_soundSystem = g_ownedSoundSystem.get();
    if (g_soundCache)
        g_soundCache->SetLoader(&g_soundLoader);
}

} // namespace

bool OpenAudioDevice() {
    if (!g_ownedSoundSystem) {
        auto system = std::make_unique<CSoundSystem>();
        if (!system->Initialize())
            return false;
        g_ownedSoundSystem = std::move(system);
    }
    InstallSoundSystem();
    return true;
}

bool StartAudio(CEngine& engine) {
    if (OpenAudioDevice())
        return true;
    if (!g_soundErrorShown) {
        LogPrintf("Error initializing sound card (or sound card not present).\n");
        const CVariable* const text = engine.FindVariable("msg_errorsound");
        engine.AskOkCancel(text ? text->GetString() : "");
        if (engine.IsQuitting())
            return false;
        g_soundErrorShown = true;
    }
    return true;
}

void ShutdownAudio() {
    StopMediaLocked();
    if (g_soundCache && g_soundCache->GetLoader() == &g_soundLoader)
        g_soundCache->SetLoader(nullptr);
    if (g_soundSystem == g_ownedSoundSystem.get())
        g_soundSystem = nullptr;
}

void CloseAudio() {
    {
        const std::lock_guard lock(MediaLock());
        StopMedia();
        StopMusicStream();
    }
    CloseAmbientStream();
    ShutdownAudio();
    g_ownedSoundSystem.reset();
}

void UpdateAudio(CEngine& engine) {
    UpdateMusic(engine);
    UpdateAmbient(engine);
}

void UpdateListener(CEngine& engine) {
    if (IsAudioPresent() && engine.TakeListenerUpdate())
        g_soundSystem->PlaceListener();
}
