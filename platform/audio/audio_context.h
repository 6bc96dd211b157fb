// Inside the sound device (platform/ only): the OpenAL device and context
// with the lock under which every OpenAL call of this layer is made. The
// current OpenAL context is process-wide state, so one lock serves all
// contexts and each holder makes its own context current.
#pragma once

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include "platform/audio/sound_device.h"

#include <memory>
#include <mutex>
#include <vector>

namespace platform::audio_detail {

std::recursive_mutex& AudioLock();

class AudioContext {
public:
    AudioContext(ALCdevice* device, ALCcontext* context, bool loopback, int outputRate);
    ~AudioContext();
    AudioContext(const AudioContext&) = delete;
    AudioContext& operator=(const AudioContext&) = delete;

    // Called with the lock held: makes this context current.
    void MakeCurrent();

    bool IsLoopback() const { return loopback_; }
    int GetOutputRate() const { return outputRate_; }
    ALCdevice* GetDevice() const { return device_; }

    const ListenerPlacement& GetListener() const { return listener_; }
    // Stores the listener and recomputes the voices muted by distance.
    void SetListener(const ListenerPlacement& listener);

    void AddVoice(SoundVoice* voice);
    void RemoveVoice(SoundVoice* voice);

private:
    ALCdevice* device_;
    ALCcontext* context_;
    bool loopback_;
    int outputRate_;
    ListenerPlacement listener_;
    std::vector<SoundVoice*> voices_;
};

// Holds the audio lock with the context current for the holder's scope.
class ContextGuard {
public:
    explicit ContextGuard(AudioContext& context) : lock_(AudioLock()) { context.MakeCurrent(); }

private:
    std::lock_guard<std::recursive_mutex> lock_;
};

// OpenAL is right-handed, the game left-handed.
inline void ToAl(const SoundVector& v, ALfloat out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

} // namespace platform::audio_detail
