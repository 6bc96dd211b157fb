/*
 * Loads sound files into positional sound objects and places their voices relative to an owner's
 * camera. LoadSoundFile finds the file, reads it once with a size bound chosen by the current
 * origin, then tries the two sample options in order on that one read. CSoundFileLoader calls it
 * under the naming and origin scopes stored on the cache record, so the bound and the log follow
 * whoever named the sound. The placing helpers and the repeat guard use only the values passed in.
 */
#include "runtime/media/positional_sound.h"

#include "core/files/file_namers.h"
#include "core/files/origin.h"
#include "core/services.h"
#include "runtime/media/media_files.h"

#include <array>

namespace {

// Muting beyond the maximum distance first, then without it, as some
// outputs cannot do the former.
constexpr std::array<platform::SampleOptions, 2> kLoadOptions = {{
    {.positional = true, .muteBeyondMaxDistance = true},
    {.positional = true, .muteBeyondMaxDistance = false},
}};

} // namespace

std::unique_ptr<CSoundBuffer> LoadSoundFile(std::string_view name, bool* fileAtFault) {
    bool atFault = false;
    // atFault is captured by reference, so its value at the moment of the call is what is
    // reported, and the pointer may be null.
    const auto failed = [&atFault, fileAtFault] {
        if (fileAtFault)
            *fileAtFault = atFault;
        return nullptr;
    };
    if (!IsAudioPresent())
        return failed();
    if (IsVerbose())
        LogPrintf("Loading: %.*s\n", static_cast<int>(name.size()), name.data());

    bool pastSaveReads = false;
    const std::string path = FindMediaFile(name, MissingFilePolicy::PromptUntilQuit, &pastSaveReads);
    if (path.empty()) {
        // A file that stays missing counts against the file only when the search did not report
        // getting past the save reads.
        atFault = !pastSaveReads;
        return failed();
    }

    platform::WaveData wave;
    // Outside input is held to 16 MiB of samples; the game's own files get the reader's own limit.
    SoundResult result =
        ReadSound(path, wave,
                  IsOutsideInput(CurrentOrigin()) ? kMostOutsideSoundBytes : platform::kMostWaveSampleBytes);
    if (result == SoundResult::Ok) {
        // The result of the last attempt is what remains when both fail, so a device refusing the
        // muting option still gets a second try.
        for (const platform::SampleOptions& options : kLoadOptions) {
            std::unique_ptr<CSoundBuffer> sound;
            result = g_soundSystem->CreateSound(sound, wave, options, 1);
            if (result == SoundResult::Ok)
                return sound;
        }
    }
    // A buffer the device refused may be made another time; a file that is
    // no sound, or one it cannot place, stays so.
    atFault = result != SoundResult::DeviceFailed && result != SoundResult::NotInitialized;
    LogPrintf("Error loading sound: %.*s: %d\n", static_cast<int>(name.size()), name.data(),
              static_cast<int>(result));
    return failed();
}

std::unique_ptr<CSoundObject> CSoundFileLoader::LoadSound(const CSound& sound, bool& fileAtFault) {
    // Read when first played: the log names who named it back then.
    const CNamedBefore namedBy(sound.GetNamedBy());
    const COriginScope origin(sound.GetOrigin(), EOriginScope::kInPlace);
    return LoadSoundFile(sound.GetName(), &fileAtFault);
}

CSoundBuffer* GetSoundBuffer(const CSound& sound) {
    // Null when the record has no sound object or its object is not a CSoundBuffer.
    return dynamic_cast<CSoundBuffer*>(sound.GetSoundObject());
}

platform::SoundVector SoundPositionFor(const Vector3& point, const SoundOwner& owner) {
    // With zero rotation, owner at (1, 0, 0), point (5, 0, 2) and distance factor 0.5, the
    // relative point (4, 0, 2) becomes (2, 0, 1).
    const Vector3 relative{point.x - owner.position.x, point.y - owner.position.y,
                           point.z - owner.position.z};
    const Matrix4 camera = Matrix4::RotationZ(-owner.rotation.x) * Matrix4::RotationX(-owner.rotation.y) *
                           Matrix4::RotationY(-owner.rotation.z);
    const Vector3 p = TransformCoord(relative, camera);
    const float f = owner.distanceFactor;
    return {p.x * f, p.y * f, p.z * f};
}

void UpdateSoundPosition(platform::SoundVoice& voice, const Vector3& point, const SoundOwner& owner,
                         bool withDistances) {
    if (withDistances)
        voice.SetDistances(owner.minDistance, owner.maxDistance);
    voice.SetPosition(SoundPositionFor(point, owner));
}

void StartVoice(platform::SoundVoice& voice, int volume, bool loop) {
    voice.SetVolume(volume);
    // Stopping and rewinding first makes a voice that is already playing restart from its
    // beginning, not carry on.
    voice.Stop();
    voice.Rewind();
    voice.Play(loop);
}

bool StartedTooRecently(std::int64_t lastPlayed, std::int64_t now, std::int64_t tickLength) {
    // With a tick length of 1000 and a last start at 5000, a start is refused until `now` reaches
    // 11000; 10999 is still too soon.
    return now < lastPlayed + kSoundRepeatTicks * tickLength;
}
