// The sound system: the one sound device of the game and the sound objects
// made on it. A sound object (CSoundBuffer) holds one WAVE file's samples
// and one or more voices over them: voice 0 and its duplicates share the
// sample data, so a sound is loaded once however many entities play it.
//
// "Audio present" means that the device opened at start-up; without it
// every sound, music, ambient and movie-audio operation does nothing.
// Main thread only.
#pragma once

#include "core/resources/sound_cache.h"
#include "platform/audio/sound_device.h"
#include "platform/audio/wave_reader.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

// Results of the sound calls: 0 success, negative failure (logged by number).
enum class SoundResult : int {
    Ok = 0,
    NotInitialized = -1,   // no device
    InvalidArgument = -2,  // no name or no buffers asked for
    CannotRead = -3,       // the file is missing or is not a WAVE file
    Unsupported = -4,      // not 8- or 16-bit PCM in one or two channels
    StereoPositional = -5, // two-channel data cannot be placed in 3D
    DeviceFailed = -6,     // the device refused the buffer or a voice
    TooLarge = -7,         // more samples than the caller allows
};

// The loaded sound of a sound-cache record.
class CSoundBuffer : public CSoundObject {
public:
    CSoundBuffer(std::shared_ptr<platform::SoundSample> sample,
                 std::vector<std::unique_ptr<platform::SoundVoice>> voices);
    ~CSoundBuffer() override;
    CSoundBuffer(const CSoundBuffer&) = delete;
    CSoundBuffer& operator=(const CSoundBuffer&) = delete;

    // Voice i (0 is the first made, the others its duplicates); null out of range.
    platform::SoundVoice* GetBuffer(int index) const;
    int GetCount() const { return static_cast<int>(voices_.size()); }
    const std::shared_ptr<platform::SoundSample>& GetSample() const { return sample_; }

    // One more voice over the same samples, for an entity to keep and play
    // on its own. Null (with the reason) when the device has no voice left.
    std::unique_ptr<platform::SoundVoice> Duplicate(SoundResult* result = nullptr) const;

private:
    std::shared_ptr<platform::SoundSample> sample_;
    std::vector<std::unique_ptr<platform::SoundVoice>> voices_;
};

class CSoundSystem {
public:
    CSoundSystem();
    ~CSoundSystem();
    CSoundSystem(const CSoundSystem&) = delete;
    CSoundSystem& operator=(const CSoundSystem&) = delete;

    // Opens the default output (again). False when there is none.
    bool Initialize();
    // Opens an output-less device whose mix is pulled with RenderMix (tests).
    bool InitializeLoopback(int sampleRate);
    bool IsPresent() const { return device_.IsPresent(); }
    platform::SoundDevice& GetDevice() { return device_; }

    // Loads a WAVE file (the path as it is on disk) into a sound object with
    // `count` voices. Nothing is left behind on failure.
    SoundResult CreateSound(std::unique_ptr<CSoundBuffer>& out, std::string_view path,
                            const platform::SampleOptions& options, int count);
    // The same from samples read already (ReadSound), so that a file is read
    // once however many ways of making its buffer are tried.
    SoundResult CreateSound(std::unique_ptr<CSoundBuffer>& out, const platform::WaveData& wave,
                            const platform::SampleOptions& options, int count);

    // The listener of the game: at the origin, facing +z with +y up.
    void PlaceListener();

private:
    platform::SoundDevice device_;
};

// Reads a WAVE file's samples (the path as it is on disk): CannotRead for a
// file that is missing or no WAVE file, Unsupported for one the device
// cannot play, TooLarge past `mostSampleBytes` of samples.
SoundResult ReadSound(std::string_view path, platform::WaveData& wave,
                      std::uint64_t mostSampleBytes = platform::kMostWaveSampleBytes);

// The sound system of the running pass; null while audio is not present.
extern CSoundSystem* g_soundSystem;

bool IsAudioPresent();
// The device of the running pass; null while audio is not present.
platform::SoundDevice* GetSoundDevice();
