/*
 * Holds the sound system of the running pass and builds sound objects on its device. ReadSound
 * maps the wave reader's result onto SoundResult. CreateSound makes one shared sample and `count`
 * voices over it and hands both to a CSoundBuffer, whose Duplicate adds more voices over the same
 * sample. IsAudioPresent and GetSoundDevice gate the other audio paths on the global pointer being
 * set and its device being open.
 */
#include "runtime/media/sound_system.h"

CSoundSystem* g_soundSystem = nullptr;

bool IsAudioPresent() { return g_soundSystem && g_soundSystem->IsPresent(); }

// Null both when no system is installed and when its device did not open.
platform::SoundDevice* GetSoundDevice() { return IsAudioPresent() ? &g_soundSystem->GetDevice() : nullptr; }

namespace {

// DeviceFailed and any value not listed here both become SoundResult::DeviceFailed.
SoundResult FromDeviceError(platform::SoundError error) {
    switch (error) {
    case platform::SoundError::None:
        return SoundResult::Ok;
    case platform::SoundError::NoAudio:
        return SoundResult::NotInitialized;
    case platform::SoundError::Unsupported:
        return SoundResult::Unsupported;
    case platform::SoundError::StereoPositional:
        return SoundResult::StereoPositional;
    case platform::SoundError::DeviceFailed:
        break;
    }
    return SoundResult::DeviceFailed;
}

} // namespace

// ---- CSoundBuffer ----

CSoundBuffer::CSoundBuffer(std::shared_ptr<platform::SoundSample> sample,
                           std::vector<std::unique_ptr<platform::SoundVoice>> voices)
    : sample_(std::move(sample)), voices_(std::move(voices)) {}

CSoundBuffer::~CSoundBuffer() = default;

platform::SoundVoice* CSoundBuffer::GetBuffer(int index) const {
    // Negative or past-the-end indexes give null rather than reaching the vector.
    if (index < 0 || index >= GetCount())
        return nullptr;
    return voices_[static_cast<std::size_t>(index)].get();
}

std::unique_ptr<platform::SoundVoice> CSoundBuffer::Duplicate(SoundResult* result) const {
    platform::SoundDevice* const device = GetSoundDevice();
    // Starting at NoAudio means that, with no device, the reported result is NotInitialized.
    platform::SoundError error = platform::SoundError::NoAudio;
    std::unique_ptr<platform::SoundVoice> voice;
    if (device)
        voice = device->CreateVoice(sample_, &error);
    if (result)
        *result = voice ? SoundResult::Ok : FromDeviceError(error);
    return voice;
}

// ---- CSoundSystem ----

CSoundSystem::CSoundSystem() = default;

CSoundSystem::~CSoundSystem() {
    // The global is cleared only when it still points at this object, so destroying a system that
    // was never installed leaves the installed one in place.
    if (g_soundSystem == this)
        g_soundSystem = nullptr;
}

bool CSoundSystem::Initialize() {
    // Closing first lets Initialize be called again to reopen the default output.
    device_.Close();
    return device_.OpenDefault();
}

bool CSoundSystem::InitializeLoopback(int sampleRate) {
    device_.Close();
    return device_.OpenLoopback(sampleRate);
}

SoundResult ReadSound(std::string_view path, platform::WaveData& wave, std::uint64_t mostSampleBytes) {
    switch (platform::ReadWaveFile(path, wave, mostSampleBytes)) {
    case platform::WaveError::None:
        // A file read without error but holding no samples is treated as unreadable.
        return wave.samples.empty() ? SoundResult::CannotRead : SoundResult::Ok;
    case platform::WaveError::Unsupported:
        return SoundResult::Unsupported;
    case platform::WaveError::TooLarge:
        return SoundResult::TooLarge;
    // Reader errors with no case of their own, a missing file among them, become CannotRead.
    default:
        return SoundResult::CannotRead;
    }
}

SoundResult CSoundSystem::CreateSound(std::unique_ptr<CSoundBuffer>& out, std::string_view path,
                                      const platform::SampleOptions& options, int count) {
    if (!device_.IsPresent())
        return SoundResult::NotInitialized;
    // The device check comes first, so with no device even an empty path reports NotInitialized.
    if (path.empty() || count < 1)
        return SoundResult::InvalidArgument;
    platform::WaveData wave;
    if (const SoundResult read = ReadSound(path, wave); read != SoundResult::Ok)
        return read;
    return CreateSound(out, wave, options, count);
}

SoundResult CSoundSystem::CreateSound(std::unique_ptr<CSoundBuffer>& out, const platform::WaveData& wave,
                                      const platform::SampleOptions& options, int count) {
    if (!device_.IsPresent())
        return SoundResult::NotInitialized;
    if (count < 1)
        return SoundResult::InvalidArgument;
    platform::SoundError error = platform::SoundError::None;
    std::shared_ptr<platform::SoundSample> sample = device_.CreateSample(wave, options, &error);
    if (!sample)
        return FromDeviceError(error);
    std::vector<std::unique_ptr<platform::SoundVoice>> voices;
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<platform::SoundVoice> voice = device_.CreateVoice(sample, &error);
        // An early return here drops the sample and any voices made so far with the locals and
        // leaves `out` as it was.
        if (!voice)
            return FromDeviceError(error);
        voices.push_back(std::move(voice));
    }
    out = std::make_unique<CSoundBuffer>(std::move(sample), std::move(voices));
    return SoundResult::Ok;
}

void CSoundSystem::PlaceListener() { device_.SetListener(platform::ListenerPlacement{}); }
