// Voices: OpenAL sources over a shared sample buffer.
#include "platform/audio/audio_context.h"

#include <cmath>

namespace platform {

using audio_detail::ContextGuard;
using audio_detail::ToAl;

// Worked values: -2000 gives 0.1, -600 about 0.5 and -6000 gives 0.001. The limits return exactly
// 0 and 1 without calling pow.
float GainFromHundredthsDb(int volume) {
    if (volume <= -10000)
        return 0.0f;
    if (volume >= 0)
        return 1.0f;
    return static_cast<float>(std::pow(10.0, volume / 2000.0));
}

// The voice starts at full volume (volume_ 0) with looping off. A positional voice starts at the
// origin with distances 1 and 1e9, the member defaults.
SoundVoice::SoundVoice(std::shared_ptr<SoundSample> sample, unsigned source)
    : sample_(std::move(sample)), source_(source) {
    const ContextGuard guard(*sample_->context_);
    alSourcei(source_, AL_BUFFER, static_cast<ALint>(sample_->buffer_));
    alSourcei(source_, AL_LOOPING, AL_FALSE);
    if (sample_->IsPositional()) {
        alSourcei(source_, AL_SOURCE_RELATIVE, AL_FALSE);
        alSourcef(source_, AL_ROLLOFF_FACTOR, 1.0f);
        alSourcef(source_, AL_REFERENCE_DISTANCE, minDistance_);
        alSourcef(source_, AL_MAX_DISTANCE, maxDistance_);
        alSource3f(source_, AL_POSITION, 0.0f, 0.0f, 0.0f);
        // Registered so that moving the listener can recompute this voice's distance mute; the
        // destructor unregisters it under the same condition.
        if (sample_->options_.muteBeyondMaxDistance)
            sample_->context_->AddVoice(this);
    } else {
        // Flat: at the listener, never attenuated by distance.
        alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(source_, AL_ROLLOFF_FACTOR, 0.0f);
        alSource3f(source_, AL_POSITION, 0.0f, 0.0f, 0.0f);
    }
    ApplyGain();
}

SoundVoice::~SoundVoice() {
    const ContextGuard guard(*sample_->context_);
    if (sample_->IsPositional() && sample_->options_.muteBeyondMaxDistance)
        sample_->context_->RemoveVoice(this);
    alSourceStop(source_);
    // The buffer is detached before the source is deleted, because OpenAL refuses to delete a
    // buffer still attached to a source, and the sample deletes its buffer later.
    alSourcei(source_, AL_BUFFER, 0);
    alDeleteSources(1, &source_);
}

void SoundVoice::Play(bool loop) {
    const ContextGuard guard(*sample_->context_);
    alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    ALint state = AL_INITIAL;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    // A voice that is already playing is not restarted, so Play on it only changes looping.
    if (state != AL_PLAYING)
        alSourcePlay(source_);
}

void SoundVoice::Stop() {
    const ContextGuard guard(*sample_->context_);
    // Pausing keeps the position, as a stopped buffer does.
    alSourcePause(source_);
}

void SoundVoice::Rewind() {
    const ContextGuard guard(*sample_->context_);
    ALint state = AL_INITIAL;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    // Setting the offset jumps a playing source back to the start without stopping it;
    // alSourceRewind would leave it in the initial state, silent.
    if (state == AL_PLAYING) {
        alSourcei(source_, AL_SAMPLE_OFFSET, 0);
    } else {
        alSourceRewind(source_);
    }
}

bool SoundVoice::IsPlaying() const {
    const ContextGuard guard(*sample_->context_);
    ALint state = AL_INITIAL;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void SoundVoice::SetVolume(int hundredthsDb) {
    const ContextGuard guard(*sample_->context_);
    // Clamped to -10000..0: 500 becomes 0 and -12000 becomes -10000.
    volume_ = hundredthsDb < -10000 ? -10000 : (hundredthsDb > 0 ? 0 : hundredthsDb);
    ApplyGain();
}

void SoundVoice::SetPosition(const SoundVector& position) {
    if (!sample_->IsPositional())
        return;
    const ContextGuard guard(*sample_->context_);
    position_ = position;
    ALfloat p[3];
    ToAl(position, p);
    alSourcefv(source_, AL_POSITION, p);
    ApplyGain();
}

void SoundVoice::SetDistances(float minimum, float maximum) {
    if (!sample_->IsPositional())
        return;
    // Distances must be positive, the maximum not below the minimum.
    if (!(minimum > 0.0f))
        minimum = 1.0e-6f;
    // Written as negated comparisons so that NaN, which fails every comparison, is also replaced.
    if (!(maximum >= minimum))
        maximum = minimum;
    const ContextGuard guard(*sample_->context_);
    minDistance_ = minimum;
    maxDistance_ = maximum;
    alSourcef(source_, AL_REFERENCE_DISTANCE, minimum);
    alSourcef(source_, AL_MAX_DISTANCE, maximum);
    ApplyGain();
}

void SoundVoice::ApplyGain() {
    float gain = GainFromHundredthsDb(volume_);
    if (sample_->IsPositional() && sample_->options_.muteBeyondMaxDistance) {
        const SoundVector& listener = sample_->context_->GetListener().position;
        const float dx = position_.x - listener.x;
        const float dy = position_.y - listener.y;
        const float dz = position_.z - listener.z;
        // Squared distances avoid a square root: with a maximum of 10 and a voice offset 6, 8, 1
        // from the listener, 101 > 100 gives gain 0.
        if (dx * dx + dy * dy + dz * dz > maxDistance_ * maxDistance_)
            gain = 0.0f;
    }
    alSourcef(source_, AL_GAIN, gain);
}

} // namespace platform
