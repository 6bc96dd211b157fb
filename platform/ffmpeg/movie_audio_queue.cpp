/*
 * Hands a movie's interleaved 16-bit samples from a decoding thread to a player thread through one
 * mutex-guarded deque. The worker pushes, blocking while a consumer is attached and the deque is
 * full, and calls Finish at the end. The player reads whole frames and sees the end once the queue
 * is finished and drained. A MovieAudioSource is the consumer for its lifetime; with none
 * attached, pushed samples are dropped.
 */
#include "platform/ffmpeg/movie_audio_queue.h"

#include <algorithm>

namespace platform::movie_detail {

MovieAudioQueue::MovieAudioQueue(int channels, int rate, double seconds)
    : channels_(channels), rate_(rate),
      capacity_(static_cast<std::size_t>(seconds * rate) * static_cast<std::size_t>(channels)) {}

bool MovieAudioQueue::Push(std::span<const std::int16_t> samples, const std::atomic<bool>& stop) {
    std::unique_lock<std::mutex> lock(mutex_);
    // Only a full queue blocks, so one push may take the queue above capacity by its own size.
    space_.wait(lock, [&] { return stop || !consumer_ || samples_.size() < capacity_; });
    if (stop)
        return false;
    if (consumer_)
        samples_.insert(samples_.end(), samples.begin(), samples.end());
    return true;
}

void MovieAudioQueue::Finish() {
    const std::lock_guard<std::mutex> lock(mutex_);
    finished_ = true;
}

void MovieAudioQueue::Wake() {
    const std::lock_guard<std::mutex> lock(mutex_);
    space_.notify_all();
}

void MovieAudioQueue::SetConsumer(bool present) {
    const std::lock_guard<std::mutex> lock(mutex_);
    consumer_ = present;
    // Dropping the queued sound frees a waiting Push, and a later consumer hears nothing stale.
    if (!present)
        samples_.clear();
    space_.notify_all();
}

std::size_t MovieAudioQueue::Read(std::span<std::int16_t> out) {
    const std::lock_guard<std::mutex> lock(mutex_);
    std::size_t count = std::min(out.size(), samples_.size());
    // Trims to whole frames, so a stereo read of 7 samples takes 6.
    count -= count % static_cast<std::size_t>(channels_);
    std::copy_n(samples_.begin(), count, out.begin());
    samples_.erase(samples_.begin(), samples_.begin() + static_cast<std::ptrdiff_t>(count));
    if (count > 0)
        space_.notify_all();
    return count;
}

bool MovieAudioQueue::IsEnded() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return finished_ && samples_.empty();
}

MovieAudioSource::MovieAudioSource(std::shared_ptr<MovieAudioQueue> queue) : queue_(std::move(queue)) {
    queue_->SetConsumer(true);
}

MovieAudioSource::~MovieAudioSource() { queue_->SetConsumer(false); }

} // namespace platform::movie_detail
