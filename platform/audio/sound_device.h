// The sound device: an OpenAL Soft device and context, sample buffers made
// from WAVE data, and voices (sources) that play them flat or placed in 3D
// around the listener. Positions and directions are given in the game's
// left-handed coordinates. Volumes are in hundredths of a decibel, 0 full
// and -10000 silent.
//
// A device that did not open is silent: it makes no samples or voices, and
// the callers treat the missing objects as "no audio". Samples are shared:
// a voice keeps its sample alive while it exists, so unloading a sample
// record never cuts off a voice that still plays it. The device itself
// stays open until the last sample, voice and stream made from it is gone.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

namespace platform {

struct WaveData;
struct WaveFormat;

namespace audio_detail {
class AudioContext;
}

struct SoundVector {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

struct ListenerPlacement {
    SoundVector position;
    SoundVector front{0.0f, 0.0f, 1.0f};
    SoundVector top{0.0f, 1.0f, 0.0f};
};

struct SampleOptions {
    // Placed in 3D (mono only) or played flat, unattenuated and unpanned.
    bool positional = true;
    // A positional voice falls silent beyond its maximum distance instead
    // of staying at the level it has there.
    bool muteBeyondMaxDistance = true;
};

enum class SoundError {
    None,
    NoAudio,          // the device is not open
    Unsupported,      // the data is not 8- or 16-bit PCM in one or two channels
    StereoPositional, // two-channel samples cannot be placed in 3D
    DeviceFailed,     // the device refused the buffer or the source
};

const char* DescribeSoundError(SoundError error);

// Volume in hundredths of a decibel to linear gain: 10^(v/2000), clamped to
// full at 0 and above, 0 at -10000 and below.
float GainFromHundredthsDb(int volume);

class SoundSample {
public:
    ~SoundSample();
    SoundSample(const SoundSample&) = delete;
    SoundSample& operator=(const SoundSample&) = delete;

    bool IsPositional() const { return options_.positional; }
    const SampleOptions& GetOptions() const { return options_; }
    int GetChannels() const { return channels_; }
    int GetSampleRate() const { return sampleRate_; }
    std::uint32_t GetByteCount() const { return byteCount_; }

private:
    friend class SoundDevice;
    friend class SoundVoice;
    SoundSample(std::shared_ptr<audio_detail::AudioContext> context, unsigned buffer,
                const SampleOptions& options, int channels, int sampleRate, std::uint32_t byteCount);

    std::shared_ptr<audio_detail::AudioContext> context_;
    unsigned buffer_ = 0;
    SampleOptions options_;
    int channels_ = 0;
    int sampleRate_ = 0;
    std::uint32_t byteCount_ = 0;
};

// One playing copy of a sample; several voices share one sample's data.
class SoundVoice {
public:
    ~SoundVoice();
    SoundVoice(const SoundVoice&) = delete;
    SoundVoice& operator=(const SoundVoice&) = delete;

    // Plays from the current position (once, or looping until stopped).
    void Play(bool loop);
    // Stops where it is; Play continues from there unless rewound.
    void Stop();
    void Rewind();
    bool IsPlaying() const;

    void SetVolume(int hundredthsDb);
    int GetVolume() const { return volume_; }

    // Positional voices only (ignored by flat ones).
    void SetPosition(const SoundVector& position);
    void SetDistances(float minimum, float maximum);
    SoundVector GetPosition() const { return position_; }

    const std::shared_ptr<SoundSample>& GetSample() const { return sample_; }

private:
    friend class SoundDevice;
    friend class audio_detail::AudioContext;
    SoundVoice(std::shared_ptr<SoundSample> sample, unsigned source);
    // Sets the source gain from the volume and, for voices muted beyond
    // their maximum distance, the distance to the listener.
    void ApplyGain();

    std::shared_ptr<SoundSample> sample_;
    unsigned source_ = 0;
    int volume_ = 0;
    SoundVector position_;
    float minDistance_ = 1.0f;
    float maxDistance_ = 1.0e9f;
};

class SoundDevice {
public:
    SoundDevice();
    ~SoundDevice();
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;

    // Opens the default output. False when there is none (no sound card):
    // the device then stays silent.
    bool OpenDefault();
    // Opens a device with no output whose mix is pulled by RenderMix, in
    // 16-bit stereo at the given rate, faster than real time.
    bool OpenLoopback(int sampleRate);
    // Lets go of the device; it closes once nothing made from it remains.
    void Close();

    bool IsPresent() const { return context_ != nullptr; }
    bool IsLoopback() const;
    int GetOutputRate() const;

    // Loopback only: mixes the next frames (interleaved left, right) of
    // everything playing. False on a device that is not a loopback device.
    bool RenderMix(std::span<std::int16_t> interleavedStereo);

    // Null with the reason when the device is silent or the data unusable.
    std::shared_ptr<SoundSample> CreateSample(const WaveData& wave, const SampleOptions& options,
                                              SoundError* error = nullptr);
    // A new voice over a shared sample; null when the device is out of
    // sources or the sample belongs to a device that was replaced.
    std::unique_ptr<SoundVoice> CreateVoice(const std::shared_ptr<SoundSample>& sample,
                                            SoundError* error = nullptr);

    void SetListener(const ListenerPlacement& listener);

    // For the streaming classes of this layer.
    const std::shared_ptr<audio_detail::AudioContext>& GetContext() const { return context_; }

private:
    std::shared_ptr<audio_detail::AudioContext> context_;
};

} // namespace platform
