/*
 * Turns the engine's effect, voice and movie volume settings into volumes in hundredths of a
 * decibel. The results live in one file-wide SoundVolumes, which UpdateSoundVolumes rewrites and
 * GetSoundVolumes returns by reference.
 */
#include "runtime/media/sound_volumes.h"

#include "runtime/engine.h"

namespace {

SoundVolumes g_volumes;

} // namespace

int VolumeFromSetting(int setting) {
    if (setting < 0)
        setting = 0;
    if (setting >= static_cast<int>(kAttenuation.size()))
        setting = static_cast<int>(kAttenuation.size()) - 1;
    // Setting 3 gives -1040; -2 clamps to 0 and gives -4000.
    return -kAttenuation[static_cast<std::size_t>(setting)];
}

const SoundVolumes& GetSoundVolumes() { return g_volumes; }

void UpdateSoundVolumes(const CEngine& engine) {
    g_volumes.fx = VolumeFromSetting(engine.GetSettings().GetSoundVolume());
    g_volumes.voice = VolumeFromSetting(engine.GetSettings().GetVoiceVolume());
    g_volumes.movie = VolumeFromSetting(engine.GetSettings().GetMovieVolume());
}
