/*
 * Feeds one flat OpenAL source from a PcmSource through four rotating buffers. The constructor
 * makes the source and buffers, then starts a feeder thread that runs ServiceLocked every 10 ms
 * under mutex_. Play, SetPaused and Service run the same step from the caller's thread. Each step
 * reclaims played buffers, refills them from the decoder outside the audio lock, queues them and
 * restarts the source if its queue ran dry. Wherever both locks are held, mutex_ is taken before
 * the audio lock.
 */
#include "platform/audio/stream_player.h"

#include "platform/audio/audio_context.h"

#include <chrono>

namespace platform {

using audio_detail::ContextGuard;

namespace {

// Long enough for the feeder to keep four buffers of 4096 frames queued
// with room to spare, short enough not to show in a profile.
constexpr auto kFeedInterval = std::chrono::milliseconds(10);

} // namespace

StreamPlayer::StreamPlayer(SoundDevice& device, std::unique_ptr<PcmSource> source)
    : context_(device.GetContext()), pcm_(std::move(source)) {
    if (!context_ || !pcm_)
        return;
    channels_ = pcm_->GetChannels();
    rate_ = pcm_->GetSampleRate();
    // Buffers are filled only as 16-bit mono or stereo; any other layout or a nonpositive rate
    // leaves source_ 0 and the player invalid.
    if ((channels_ != 1 && channels_ != 2) || rate_ <= 0)
        return;
    format_ = channels_ == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    {
        const ContextGuard guard(*context_);
        alGetError();
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR)
            return;
        alGenBuffers(kBufferCount, buffers_);
        if (alGetError() != AL_NO_ERROR) {
            alDeleteSources(1, &source);
            return;
        }
        // Streams play flat, never placed in 3D.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
        alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(source, AL_GAIN, 1.0f);
        // source_ is set last, so every early return above leaves it 0 and IsValid false.
        source_ = source;
    }
    for (int i = 0; i < kBufferCount; ++i)
        freeBuffers_[i] = static_cast<int>(buffers_[i]);
    freeCount_ = kBufferCount;
    // One buffer's worth of interleaved samples: 4096 frames x 2 channels = 8192 values for
    // stereo.
    scratch_.resize(kFramesPerBuffer * static_cast<std::size_t>(channels_));
    // Started last, once every field the feeder reads has been set.
    feeder_ = std::thread([this] { FeedLoop(); });
}

StreamPlayer::~StreamPlayer() {
    if (!source_)
        return;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        // quit_ is set under the mutex, so the feeder cannot miss the wakeup between checking its
        // predicate and waiting.
        quit_ = true;
    }
    wake_.notify_all();
    // Joined before the OpenAL objects are deleted, so no feed step runs against a deleted source.
    feeder_.join();
    const ContextGuard guard(*context_);
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);
    alDeleteSources(1, &source_);
    alDeleteBuffers(kBufferCount, buffers_);
}

void StreamPlayer::FeedLoop() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!quit_) {
        ServiceLocked();
        wake_.wait_for(lock, kFeedInterval, [this] { return quit_.load(); });
    }
}

void StreamPlayer::Play() {
    if (!source_)
        return;
    const std::lock_guard<std::mutex> lock(mutex_);
    // A stopped or run-out stream cannot be started again.
    if (finished_)
        return;
    started_ = true;
    paused_ = false;
    ServiceLocked();
}

void StreamPlayer::Stop() {
    if (!source_)
        return;
    const std::lock_guard<std::mutex> lock(mutex_);
    const ContextGuard guard(*context_);
    alSourceStop(source_);
    // Detaching the buffer unqueues all four buffers at once, so the free list is reset to every
    // buffer.
    alSourcei(source_, AL_BUFFER, 0);
    for (int i = 0; i < kBufferCount; ++i)
        freeBuffers_[i] = static_cast<int>(buffers_[i]);
    freeCount_ = kBufferCount;
    finished_ = true;
}

void StreamPlayer::SetPaused(bool paused) {
    if (!source_)
        return;
    const std::lock_guard<std::mutex> lock(mutex_);
    paused_ = paused;
    const ContextGuard guard(*context_);
    if (paused) {
        alSourcePause(source_);
    } else {
        ServiceLocked();
    }
}

void StreamPlayer::SetVolume(int volume) {
    // Clamped to 0..255 and applied linearly: 128 gives a gain of about 0.5. The value is kept
    // even on an invalid player.
    volume = volume < 0 ? 0 : (volume > 255 ? 255 : volume);
    volume_ = volume;
    if (!source_)
        return;
    const ContextGuard guard(*context_);
    alSourcef(source_, AL_GAIN, static_cast<float>(volume) / 255.0f);
}

void StreamPlayer::Service() {
    if (!source_)
        return;
    const std::lock_guard<std::mutex> lock(mutex_);
    ServiceLocked();
}

void StreamPlayer::ServiceLocked() {
    if (!started_ || finished_)
        return;
    {
        const ContextGuard guard(*context_);
        ALint processed = 0;
        alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
        // Capped at kBufferCount, so the free list cannot overflow whatever count the device
        // reports.
        while (processed-- > 0 && freeCount_ < kBufferCount) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(source_, 1, &buffer);
            freeBuffers_[freeCount_++] = static_cast<int>(buffer);
        }
    }
    if (paused_)
        return;

    // Decoding happens outside the device lock: the main thread's sound
    // calls never wait for a decoder.
    while (freeCount_ > 0) {
        std::size_t filled = 0;
        // Read may return short counts, so it is asked again until the buffer is full or nothing
        // more is available right now.
        while (filled < scratch_.size()) {
            const std::size_t got = pcm_->Read(std::span<std::int16_t>(scratch_).subspan(filled));
            if (got == 0)
                break;
            filled += got;
        }
        // Trims to whole frames, so a stereo buffer never ends on a lone left sample.
        filled -= filled % static_cast<std::size_t>(channels_);
        // Nothing decoded: the remaining buffers stay free until the next step.
        if (filled == 0)
            break;
        const ALuint buffer = static_cast<ALuint>(freeBuffers_[--freeCount_]);
        const ContextGuard guard(*context_);
        alBufferData(buffer, format_, scratch_.data(), static_cast<ALsizei>(filled * sizeof(std::int16_t)),
                     rate_);
        alSourceQueueBuffers(source_, 1, &buffer);
    }

    const ContextGuard guard(*context_);
    ALint queued = 0;
    ALint state = AL_INITIAL;
    alGetSourcei(source_, AL_BUFFERS_QUEUED, &queued);
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    if (queued > 0 && state != AL_PLAYING) {
        // The first start, or a restart after the queue ran dry.
        alSourcePlay(source_);
    } else if (queued == 0 && pcm_->IsEnded()) {
        // Ends only when the source reports its end and every queued buffer has been reclaimed; a
        // source that merely has nothing yet keeps the stream playing.
        finished_ = true;
    }
}

} // namespace platform
