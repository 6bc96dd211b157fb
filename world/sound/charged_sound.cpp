#include "world/sound/charged_sound.h"

#include "core/entities/entity.h"
#include "core/files/contained_paths.h"
#include "core/files/file_facts.h"
#include "core/resources/sound_cache.h"
#include "runtime/media/sound_system.h"
#include "world/work/work_prices.h"

std::int64_t SoundReadWork(const CSound& sound) {
    if (sound.IsLoaded())
        return 0;
    // Only files of the game's folders are read; any other name is only
    // looked at.
    const bool contained = IsContainedDataPath(sound.GetName());
    const SFileStamp file = contained ? StampFile(sound.GetName()) : SFileStamp{};
    if (sound.HasFailedFor(file))
        return file.present || !contained ? work_prices::kFailedSoundLook : work_prices::kNameLook;
    if (!contained)
        return work_prices::kSoundFileOpen;
    if (!file.present)
        return work_prices::kSoundFileOpen + work_prices::kMissingFile;
    return work_prices::kSoundFileOpen + file.size / work_prices::kSoundBytesPerStep;
}

bool PlayChargedSound(CEntity& entity, std::string_view name, bool loop, const SoundWorkCharge& charge) {
    if (name.empty())
        return true;
    // Nothing to look up or read: the entity hooks leave it silent.
    if (!IsAudioPresent() || !g_soundCache) {
        entity.PlaySound(name, false, loop, false);
        return true;
    }
    CSound* sound = g_soundCache->GetKnownSound(name);
    if (!sound) {
        if (!charge(work_prices::kNameLook))
            return false;
        sound = g_soundCache->GetSound(name);
        if (!sound)
            return true;
    }
    const bool paid = charge(SoundReadWork(*sound));
    if (paid)
        entity.PlaySound(*sound, false, loop, false);
    // The record lives while the reference taken above is held.
    g_soundCache->ReleaseSound(*sound);
    return paid;
}
