/*
 * Guards OpenAL with one process-wide recursive mutex. AudioContext owns an ALC device and context
 * and tears both down under that lock. SetListener, under a ContextGuard, converts the listener's
 * placement with ToAl and passes it to OpenAL. It then has every registered voice reapply its
 * gain. Voices join and leave voices_ under the same lock.
 */
#include "platform/audio/audio_context.h"

#include <algorithm>

namespace platform::audio_detail {

std::recursive_mutex& AudioLock() {
    // A function-local static is made on first use. Being recursive, the lock can be taken again
    // by a thread that already holds it.
    static std::recursive_mutex lock;
    return lock;
}

AudioContext::AudioContext(ALCdevice* device, ALCcontext* context, bool loopback, int outputRate)
    : device_(device), context_(context), loopback_(loopback), outputRate_(outputRate) {}

AudioContext::~AudioContext() {
    const std::lock_guard<std::recursive_mutex> lock(AudioLock());
    // The context is released as current first, and the context is destroyed before the device it
    // was made on.
    if (alcGetCurrentContext() == context_)
        alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

void AudioContext::MakeCurrent() {
    if (alcGetCurrentContext() != context_)
        alcMakeContextCurrent(context_);
}

void AudioContext::SetListener(const ListenerPlacement& listener) {
    const ContextGuard guard(*this);
    listener_ = listener;
    ALfloat position[3];
    ToAl(listener.position, position);
    ALfloat front[3];
    ALfloat top[3];
    ToAl(listener.front, front);
    ToAl(listener.top, top);
    const ALfloat orientation[6] = {front[0], front[1], front[2], top[0], top[1], top[2]};
    alListenerfv(AL_POSITION, position);
    alListenerfv(AL_ORIENTATION, orientation);
    alListener3f(AL_VELOCITY, 0.0f, 0.0f, 0.0f);
    for (SoundVoice* voice : voices_)
        voice->ApplyGain();
}

void AudioContext::AddVoice(SoundVoice* voice) {
    const std::lock_guard<std::recursive_mutex> lock(AudioLock());
    voices_.push_back(voice);
}

void AudioContext::RemoveVoice(SoundVoice* voice) {
    const std::lock_guard<std::recursive_mutex> lock(AudioLock());
    // Erase-remove drops every copy of the pointer; a voice that was never added leaves the list
    // unchanged.
    voices_.erase(std::remove(voices_.begin(), voices_.end(), voice), voices_.end());
}

} // namespace platform::audio_detail
