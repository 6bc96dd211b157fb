/*
 * Owns the sound system and drives the music and ambient streams. StartAudio installs the system
 * in g_soundSystem when it initializes. On failure it reports the error once per run and still
 * returns true, so the game runs without sound unless the engine is quitting after the box is
 * answered.
 */
#include "runtime/audio_services.h"

#include "core/services.h"
#include "core/variable.h"
#include "runtime/ambient.h"
#include "runtime/engine.h"
#include "runtime/media_lock.h"
#include "runtime/movie_player.h"
#include "runtime/music.h"
#include "runtime/sound_system.h"

#include <memory>

namespace {

std::unique_ptr<CSoundSystem> g_ownedSoundSystem;
// Kept across the passes of the restart loop: the box is shown once a run.
bool g_soundErrorShown = false;

} // namespace

bool StartAudio(CEngine& engine) {
    auto system = std::make_unique<CSoundSystem>();
    if (system->Initialize()) {
        g_ownedSoundSystem = std::move(system);
        g_soundSystem = g_ownedSoundSystem.get();
        return true;
    }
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
    g_ownedSoundSystem.reset();
}

void CloseStreams() {
    {
        // Media and music stop together under the media lock, and the ambient stream is closed
        // only after the lock is released.
        const std::lock_guard lock(MediaLock());
        StopMedia();
        StopMusicStream();
    }
    CloseAmbientStream();
}

void UpdateAudio(CEngine& engine) {
    UpdateMusic(engine);
    UpdateAmbient(engine);
}

void UpdateListener(CEngine& engine) {
    // The listener is placed only when audio is present and the engine hands over a pending
    // listener update.
    if (IsAudioPresent() && engine.TakeListenerUpdate())
        g_soundSystem->PlaceListener();
}
