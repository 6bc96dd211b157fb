// Sounds placed in the world: loading a sound file for 3D playing, placing
// a voice relative to the camera of the process that owns the sounding
// object, and the guard that keeps one sound from starting again too soon.
// The owner's values are passed in plainly, so that entities, the level's
// ambient sounds and the interface can all use these. Main thread only.
#pragma once

#include "core/maths/matrix.h"
#include "platform/audio/sound_device.h"
#include "runtime/media/sound_system.h"

#include <cstdint>
#include <memory>
#include <string_view>

// What the owning process gives its sounds: its camera (position and
// rotation x, y, z in radians) and how world units become sound distances.
struct SoundOwner {
    Vector3 position;
    Vector3 rotation;
    float distanceFactor = 1.0f;
    float minDistance = 1.0f;
    float maxDistance = 1.0e9f;
};

// The samples a sound that outside input names (a saved game, and what its
// levels, renderers and scripts name; core/files/origin.h) may bring: six
// minutes of a mono voice at 22 kHz, far beyond any sound effect or voice,
// and what a tick can read and hand to the device in some tens of
// milliseconds (a tick reads no more of them than one such file,
// CSound::kMostOutsideBytesInATick). The game's own sounds are bounded only
// by the reader (platform::kMostWaveSampleBytes).
constexpr std::uint64_t kMostOutsideSoundBytes = std::uint64_t{16} << 20;

// Loads a sound file for placing in 3D, with one voice: the file is read
// once, its header first (a file that is no sound costs only that). Null
// without audio, when the file stays missing (after the insert-disc
// prompt; null when the player quits there) or cannot be loaded ("Error
// loading sound" is logged; a two-channel file is among those, as it
// cannot be placed in 3D, and one of outside input past
// kMostOutsideSoundBytes). `fileAtFault`, when given, is set when the file
// itself is at fault (CSoundLoader).
std::unique_ptr<CSoundBuffer> LoadSoundFile(std::string_view name, bool* fileAtFault = nullptr);

// Loads the sound-cache records' files (LoadSoundFile); installed on the
// cache while audio is present.
class CSoundFileLoader : public CSoundLoader {
public:
    std::unique_ptr<CSoundObject> LoadSound(const CSound& sound, bool& fileAtFault) override;
};

// The sound object of a record, when it is loaded.
CSoundBuffer* GetSoundBuffer(const CSound& sound);

// The position of a point in the owner's camera frame, scaled by its
// distance factor.
platform::SoundVector SoundPositionFor(const Vector3& point, const SoundOwner& owner);

// Places the voice at the point. With distances the owner's minimum and
// maximum distance are set as well (when a sound starts).
void UpdateSoundPosition(platform::SoundVoice& voice, const Vector3& point, const SoundOwner& owner,
                         bool withDistances);

// Starts a voice from its beginning at a volume (hundredths of a decibel).
void StartVoice(platform::SoundVoice& voice, int volume, bool loop);

// The same sound is not started again within this many ticks of its last
// start, unless forced.
constexpr int kSoundRepeatTicks = 6;
// True when a sound last started at `lastPlayed` (counter units) may not
// start again at `now`.
bool StartedTooRecently(std::int64_t lastPlayed, std::int64_t now, std::int64_t tickLength);
