// Opening the OpenAL device (default output or loopback) and making sample
// buffers and voices on it.
#include "platform/audio/sound_device.h"

#include "platform/audio/audio_context.h"
#include "platform/audio/wave_reader.h"

namespace platform {

using audio_detail::AudioContext;
using audio_detail::ContextGuard;

namespace {

// Takes ownership of device. A null device gives null, and when no context can be made the device
// is closed here. The output rate is read back from the device rather than assumed, because the
// default device chooses its own.
std::shared_ptr<AudioContext> MakeContext(ALCdevice* device, const ALCint* attributes, bool loopback) {
    if (!device)
        return nullptr;
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context) {
        alcCloseDevice(device);
        return nullptr;
    }
    ALCint rate = 0;
    alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
    auto shared = std::make_shared<AudioContext>(device, context, loopback, rate);
    // Held so that the distance model and listener below apply to the new context, not to
    // whichever context was current before.
    const ContextGuard guard(*shared);
    // The game's attenuation: full volume up to the minimum distance, then
    // minimum / distance, held where the distance passes the maximum.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    alListenerf(AL_GAIN, 1.0f);
    // Stores the default placement, at the origin facing +z with +y up, as the starting listener.
    shared->SetListener(ListenerPlacement{});
    return shared;
}

// Any format that is not mono is taken as stereo, and any depth other than 8 bits as 16, so
// callers must check IsPlayablePcm first.
ALenum AlFormat(const WaveFormat& format) {
    if (format.channels == 1)
        return format.bitsPerSample == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
    return format.bitsPerSample == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
}

void SetError(SoundError* error, SoundError value) {
    if (error)
        *error = value;
}

} // namespace

const char* DescribeSoundError(SoundError error) {
    switch (error) {
    case SoundError::None:
        return "no error";
    case SoundError::NoAudio:
        return "no audio device";
    case SoundError::Unsupported:
        return "unsupported sample format";
    case SoundError::StereoPositional:
        return "stereo sample cannot be placed in 3D";
    case SoundError::DeviceFailed:
        return "sound device refused the request";
    }
    return "unknown error";
}

SoundSample::SoundSample(std::shared_ptr<AudioContext> context, unsigned buffer, const SampleOptions& options,
                         int channels, int sampleRate, std::uint32_t byteCount)
    : context_(std::move(context)), buffer_(buffer), options_(options), channels_(channels),
      sampleRate_(sampleRate), byteCount_(byteCount) {}

SoundSample::~SoundSample() {
    const ContextGuard guard(*context_);
    alDeleteBuffers(1, &buffer_);
}

SoundDevice::SoundDevice() = default;
SoundDevice::~SoundDevice() = default;

// Close first drops this device's hold on any previous context; that context stays alive while
// samples, voices or streams still share it.
bool SoundDevice::OpenDefault() {
    Close();
    const std::lock_guard<std::recursive_mutex> lock(audio_detail::AudioLock());
    context_ = MakeContext(alcOpenDevice(nullptr), nullptr, false);
    return context_ != nullptr;
}

bool SoundDevice::OpenLoopback(int sampleRate) {
    Close();
    const std::lock_guard<std::recursive_mutex> lock(audio_detail::AudioLock());
    // Loopback needs the ALC_SOFT_loopback extension; without it the device stays closed and
    // silent.
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback"))
        return false;
    ALCdevice* device = alcLoopbackOpenDeviceSOFT(nullptr);
    if (!device)
        return false;
    // Only 16-bit stereo is rendered, matching the int16 interleaved buffer that RenderMix fills;
    // a rate the device cannot render is refused here.
    if (!alcIsRenderFormatSupportedSOFT(device, sampleRate, ALC_STEREO_SOFT, ALC_SHORT_SOFT)) {
        alcCloseDevice(device);
        return false;
    }
    // The zero-terminated attribute list turns HRTF off, so the rendered mix is plain stereo
    // panning.
    const ALCint attributes[] = {ALC_FREQUENCY,
                                 sampleRate,
                                 ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_SHORT_SOFT,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 0};
    context_ = MakeContext(device, attributes, true);
    return context_ != nullptr;
}

void SoundDevice::Close() { context_.reset(); }

bool SoundDevice::IsLoopback() const { return context_ && context_->IsLoopback(); }

int SoundDevice::GetOutputRate() const { return context_ ? context_->GetOutputRate() : 0; }

bool SoundDevice::RenderMix(std::span<std::int16_t> interleavedStereo) {
    if (!IsLoopback())
        return false;
    const ContextGuard guard(*context_);
    // The span counts samples, so it is halved to frames: 2048 int16 values render 1024 stereo
    // frames, and an odd last value is left untouched.
    alcRenderSamplesSOFT(context_->GetDevice(), interleavedStereo.data(),
                         static_cast<ALCsizei>(interleavedStereo.size() / 2));
    return true;
}

std::shared_ptr<SoundSample> SoundDevice::CreateSample(const WaveData& wave, const SampleOptions& options,
                                                       SoundError* error) {
    // Reset first so that a caller reusing the variable sees None on success.
    SetError(error, SoundError::None);
    if (!context_) {
        SetError(error, SoundError::NoAudio);
        return nullptr;
    }
    // The byte count must be a whole number of blocks: 16-bit stereo has blockAlign 4, so 1002
    // bytes is refused. The || only reaches the modulo once the format has passed IsPlayablePcm.
    if (!wave.format.IsPlayablePcm() || wave.samples.size() % wave.format.blockAlign != 0) {
        SetError(error, SoundError::Unsupported);
        return nullptr;
    }
    // Only mono is accepted for 3D, because OpenAL does not place multichannel buffers in space.
    if (options.positional && wave.format.channels != 1) {
        SetError(error, SoundError::StereoPositional);
        return nullptr;
    }
    const ContextGuard guard(*context_);
    // Clears any stale error so that the check after alGenBuffers sees only this call's failure.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) {
        SetError(error, SoundError::DeviceFailed);
        return nullptr;
    }
    alBufferData(buffer, AlFormat(wave.format), wave.samples.data(),
                 static_cast<ALsizei>(wave.samples.size()),
                 static_cast<ALsizei>(wave.format.samplesPerSecond));
    if (alGetError() != AL_NO_ERROR) {
        // A refused upload deletes the buffer before returning, so no empty buffer is left on the
        // device.
        alDeleteBuffers(1, &buffer);
        SetError(error, SoundError::DeviceFailed);
        return nullptr;
    }
    // The sample holds its own reference to the context, which keeps the device open after Close
    // for as long as the sample exists.
    return std::shared_ptr<SoundSample>(new SoundSample(context_, buffer, options, wave.format.channels,
                                                        static_cast<int>(wave.format.samplesPerSecond),
                                                        static_cast<std::uint32_t>(wave.samples.size())));
}

std::unique_ptr<SoundVoice> SoundDevice::CreateVoice(const std::shared_ptr<SoundSample>& sample,
                                                     SoundError* error) {
    SetError(error, SoundError::None);
    if (!context_) {
        SetError(error, SoundError::NoAudio);
        return nullptr;
    }
    // A sample made on a context this device has since replaced is refused, because its buffer
    // belongs to the other context's device.
    if (!sample || sample->context_ != context_) {
        SetError(error, SoundError::DeviceFailed);
        return nullptr;
    }
    const ContextGuard guard(*context_);
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        SetError(error, SoundError::DeviceFailed);
        return nullptr;
    }
    // The SoundVoice constructor sets up the source under its own guard, which nests inside this
    // one because the audio lock is recursive.
    return std::unique_ptr<SoundVoice>(new SoundVoice(sample, source));
}

void SoundDevice::SetListener(const ListenerPlacement& listener) {
    // Ignored while no device is open.
    if (context_)
        context_->SetListener(listener);
}

} // namespace platform
