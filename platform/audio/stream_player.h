// Streamed playback: 16-bit PCM pulled from a source (a music file, a
// movie's sound track) and queued on one OpenAL source by a feeder thread
// of its own, so that the sound goes on while the main loop is blocked by
// a load or a message box. Volume is linear on a 0 to 255 scale.
#pragma once

#include "platform/audio/sound_device.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

namespace platform {

class PcmSource {
public:
    virtual ~PcmSource() = default;
    virtual int GetChannels() const = 0; // 1 or 2
    virtual int GetSampleRate() const = 0;
    // Fills the start of `out` (interleaved samples, a whole number of
    // frames) and returns the number of samples written. 0 means nothing is
    // available yet, unless IsEnded() says the source is finished.
    virtual std::size_t Read(std::span<std::int16_t> out) = 0;
    virtual bool IsEnded() const = 0;
};

class StreamPlayer {
public:
    // A player on a silent device, or with a source of an unusable format,
    // is not valid: every call then does nothing.
    StreamPlayer(SoundDevice& device, std::unique_ptr<PcmSource> source);
    ~StreamPlayer();
    StreamPlayer(const StreamPlayer&) = delete;
    StreamPlayer& operator=(const StreamPlayer&) = delete;

    bool IsValid() const { return source_ != 0; }

    void Play();
    // Stops for good: queued sound is dropped and the stream counts as ended.
    void Stop();
    void SetPaused(bool paused);
    bool IsPaused() const { return paused_; }
    // Started, not stopped and not run out (a paused stream is playing).
    bool IsPlaying() const { return started_ && !finished_; }

    void SetVolume(int volume); // 0 to 255
    int GetVolume() const { return volume_; }

    // Decodes into the buffers the device has finished with and queues
    // them. The feeder thread calls this every few milliseconds; a test
    // that renders a loopback device faster than real time calls it
    // between renders.
    void Service();

    PcmSource* GetSource() const { return pcm_.get(); }

private:
    static constexpr int kBufferCount = 4;
    static constexpr std::size_t kFramesPerBuffer = 4096;

    void FeedLoop();
    // With the player's lock held.
    void ServiceLocked();

    std::shared_ptr<audio_detail::AudioContext> context_;
    std::unique_ptr<PcmSource> pcm_;
    unsigned source_ = 0;
    unsigned buffers_[kBufferCount] = {};
    int format_ = 0;
    int channels_ = 0;
    int rate_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::atomic<bool> quit_{false};
    std::atomic<bool> started_{false};
    std::atomic<bool> paused_{false};
    std::atomic<bool> finished_{false};
    std::atomic<int> volume_{255};
    int freeBuffers_[kBufferCount] = {};
    int freeCount_ = 0;
    std::vector<std::int16_t> scratch_;
    std::thread feeder_;
};

} // namespace platform
