/*
 * Gives each entity at most one voice, a duplicate of a sound-cache record's buffer held as the
 * entity's sound buffer, and starts, places and stops it. PlayEntitySound and UpdateEntitySound
 * run the same steps. They stop the current voice, keep it if it was made for the same record or
 * else duplicate a new one, place it with distances, then start it at the effects or voice volume.
 * Only PlayEntitySound throttles by the record's last start time.
 */
#include "runtime/media/entity_sound.h"

#include "core/entities/entity.h"
#include "core/entities/process.h"
#include "core/resources/renderer.h"
#include "core/resources/renderer_data.h"
#include "core/resources/sound_cache.h"
#include "core/services.h"
#include "platform/timer.h"
#include "runtime/media/sound_system.h"
#include "runtime/media/sound_volumes.h"
#include "runtime/shell/tick_scheduler.h"

#include <cstdint>
#include <string>

namespace {

std::int64_t Now() { return static_cast<std::int64_t>(platform::GetPerformanceCounter()); }

std::int64_t TickLength() {
    // The throttle window passed to StartedTooRecently is measured in these counter units.
    return static_cast<std::int64_t>(platform::GetPerformanceFrequency()) / CTickScheduler::kTicksPerSecond;
}

// Stops the entity's voice, and lets go of it when it was made for another sound.
void StopForNext(CEntity& entity, std::string_view name) {
    platform::SoundVoice* const voice = GetEntityVoice(entity);
    if (!voice)
        return;
    voice->Stop();
    // A voice made for the same name is kept, so the next start replays it without a new
    // duplicate. Any other voice is released, so MakeEntityVoice builds a new one.
    if (entity.GetCurrentSoundName() != name) {
        entity.SetSoundBuffer(nullptr);
        entity.SetCurrentSoundName("");
    }
}

// Gives the entity a duplicate of the record's first voice, loading the
// record first. False when it cannot be loaded, or false with the device's
// reason in `result` when no duplicate could be made.
bool MakeEntityVoice(CEntity& entity, CSound& record, SoundResult& result) {
    result = SoundResult::Ok;
    if (g_soundCache)
        record.Load(g_soundCache->GetLoader());
    const CSoundBuffer* const sound = GetSoundBuffer(record);
    if (!sound) {
        // Reported as unreadable when loading left no buffer; otherwise Duplicate writes its own
        // reason into result.
        result = SoundResult::CannotRead;
        return false;
    }
    std::unique_ptr<platform::SoundVoice> voice = sound->Duplicate(&result);
    if (!voice)
        return false;
    entity.SetSoundBuffer(std::make_unique<CEntityVoice>(std::move(voice)));
    entity.SetCurrentSoundName(record.GetName());
    return true;
}

bool IsLoaded(const CSound& record) { return GetSoundBuffer(record) != nullptr; }

// The sound number the renderer gives the entity's current frame, or -1.
int FrameSound(const CEntity& entity) {
    const CRendererAnimation* const animation = entity.GetRenderer()->GetAnimation(entity.GetAnimation());
    // A frame outside the animation, or an animation the renderer does not have, gives no sound.
    if (!animation || entity.GetFrame() < 0 || entity.GetFrame() >= animation->GetFrameCount())
        return -1;
    return animation->frames[entity.GetFrame()].value;
}

} // namespace

platform::SoundVoice* GetEntityVoice(const CEntity& entity) {
    // A sound buffer of another type counts as no voice.
    auto* const voice = dynamic_cast<CEntityVoice*>(entity.GetSoundBuffer());
    return voice ? &voice->Get() : nullptr;
}

SoundOwner SoundOwnerOf(const CEntity& entity) {
    SoundOwner owner;
    if (const CProcess* const process = entity.GetOwner()) {
        owner.position = {process->GetPositionX(), process->GetPositionY(), process->GetPositionZ()};
        owner.rotation = {process->GetRotationX(), process->GetRotationY(), process->GetRotationZ()};
        owner.distanceFactor = process->GetSoundDistanceFactor();
        owner.minDistance = process->GetSoundMinDistance();
        owner.maxDistance = process->GetSoundMaxDistance();
    }
    return owner;
}

void UpdateEntitySoundPosition(CEntity& entity, bool withDistances) {
    platform::SoundVoice* const voice = GetEntityVoice(entity);
    if (!voice)
        return;
    const Vector3 point{entity.GetPositionX(), entity.GetPositionY(), entity.GetPositionZ()};
    UpdateSoundPosition(*voice, point, SoundOwnerOf(entity), withDistances);
}

void PlayEntitySound(CEntity& entity, std::string_view name, bool voice, bool loop, bool force) {
    if (!IsAudioPresent() || name.empty() || !g_soundCache)
        return;
    CSound* const record = g_soundCache->GetSound(name);
    if (!record)
        return;
    PlayEntitySound(entity, *record, voice, loop, force);
    // The record stays while the reference is held: only a record no one
    // names is ever deleted.
    if (g_soundCache)
        g_soundCache->ReleaseSound(*record);
}

void PlayEntitySound(CEntity& entity, CSound& record, bool voice, bool loop, bool force) {
    if (!IsAudioPresent())
        return;
    const std::int64_t now = Now();
    // The stamp lives on the record, so the window applies to every entity playing that record;
    // force skips the check.
    if (!force && StartedTooRecently(record.GetLastPlayed(), now, TickLength()))
        return;

    StopForNext(entity, record.GetName());
    SoundResult result = SoundResult::Ok;
    if (!GetEntityVoice(entity) && !MakeEntityVoice(entity, record, result)) {
        // Logged only when the record did load, meaning the duplicate failed. A record that cannot
        // be read fails silently.
        if (IsLoaded(record))
            LogPrintf("Sound Buffer Duplication Failed: %s! \n", record.GetName().c_str());
        return;
    }
    UpdateEntitySoundPosition(entity, true);

    const SoundVolumes& volumes = GetSoundVolumes();
    // At the lowest setting the voice is placed but not started, and the record is not stamped, so
    // a later request is not throttled.
    if (volumes.fx > kLowestSettingVolume) {
        StartVoice(*GetEntityVoice(entity), voice ? volumes.voice : volumes.fx, loop);
        // The start is stamped when it plays, after a first load that may
        // have taken longer than the six ticks themselves.
        record.SetLastPlayed(Now());
    }
}

void UpdateEntitySound(CEntity& entity) {
    CRenderer* const renderer = entity.GetRenderer();
    if (!renderer || !IsAudioPresent())
        return;
    // With no voice to keep placed and no sounds in the renderer's sets, there is nothing to do.
    if (!GetEntityVoice(entity) && renderer->GetSoundsPerSet() < 1)
        return;

    int sound = -1;
    if (entity.GetFrameTime() == 0 && !entity.IsAnimating())
        sound = FrameSound(entity);
    // A sound starts only at frame time 0, on a tick whose phase is 0 or equal to the speed
    // divisor.
    const bool frameStep = entity.GetTickPhase() == entity.GetSpeedDivisor() || entity.GetTickPhase() == 0;
    // A number past the set's sounds names no record.
    CSound* const record = sound >= 0 && sound < renderer->GetSoundsPerSet()
                               ? renderer->GetSound(entity.GetSoundSet(), sound)
                               : nullptr;
    // Between sound frames, a voice that is still playing follows the entity without resetting its
    // distances.
    if (!record || entity.GetFrameTime() != 0 || !frameStep) {
        platform::SoundVoice* const voice = GetEntityVoice(entity);
        if (voice && voice->IsPlaying())
            UpdateEntitySoundPosition(entity, false);
        return;
    }

    StopForNext(entity, record->GetName());
    SoundResult result = SoundResult::Ok;
    if (!GetEntityVoice(entity) && !MakeEntityVoice(entity, *record, result)) {
        if (IsLoaded(*record))
            LogPrintf("Entity Sound Buffer Duplication Failed: %d! \n", static_cast<int>(result));
        return;
    }
    UpdateEntitySoundPosition(entity, true);
    const SoundVolumes& volumes = GetSoundVolumes();
    const int flags = record->GetFlags();
    // Unlike PlayEntitySound, this starts even at the lowest effects setting, and it neither
    // checks nor stamps the record's last start.
    StartVoice(*GetEntityVoice(entity), (flags & CSound::kVoiceVolume) ? volumes.voice : volumes.fx,
               (flags & CSound::kLooping) != 0);
}

void StopEntitySound(CEntity& entity) {
    if (!IsAudioPresent() || !GetEntityVoice(entity))
        return;
    GetEntityVoice(entity)->Stop();
    // Releases the voice, so the next sound duplicates afresh.
    entity.SetSoundBuffer(nullptr);
    entity.SetCurrentSoundName("");
}
