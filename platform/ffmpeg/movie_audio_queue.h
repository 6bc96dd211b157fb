// A movie's decoded sound handed from the decoding worker to the stream
// player's feeder (platform/ only). The queue holds a few seconds; the
// worker waits while it is full and someone consumes it, and drops the
// sound when nobody does.
#pragma once

#include "platform/audio/stream_player.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <span>

namespace platform::movie_detail {

class MovieAudioQueue {
public:
    MovieAudioQueue(int channels, int rate, double seconds);

    int GetChannels() const { return channels_; }
    int GetRate() const { return rate_; }

    // Worker side. Push returns false when `stop` was raised while it waited.
    bool Push(std::span<const std::int16_t> samples, const std::atomic<bool>& stop);
    void Finish();
    // Wakes a waiting Push (used when stopping).
    void Wake();

    // Consumer side.
    void SetConsumer(bool present);
    std::size_t Read(std::span<std::int16_t> out);
    bool IsEnded() const;

private:
    const int channels_;
    const int rate_;
    const std::size_t capacity_;
    mutable std::mutex mutex_;
    std::condition_variable space_;
    std::deque<std::int16_t> samples_;
    bool finished_ = false;
    bool consumer_ = false;
};

// The consumer: a PCM source for a StreamPlayer.
class MovieAudioSource final : public PcmSource {
public:
    explicit MovieAudioSource(std::shared_ptr<MovieAudioQueue> queue);
    ~MovieAudioSource() override;

    int GetChannels() const override { return queue_->GetChannels(); }
    int GetSampleRate() const override { return queue_->GetRate(); }
    std::size_t Read(std::span<std::int16_t> out) override { return queue_->Read(out); }
    bool IsEnded() const override { return queue_->IsEnded(); }

private:
    std::shared_ptr<MovieAudioQueue> queue_;
};

} // namespace platform::movie_detail
