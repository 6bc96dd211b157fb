/*
 * Opens a music stream over a Vorbis decoder. It checks that the device is present, opens the
 * decoder and derives the length of one pass in milliseconds from the decoder's frame count and
 * rate. It then hands the decoder to a StreamPlayer, which owns it from then on. Channels, rate
 * and length are copied into the stream's own fields, so they can be read without going through
 * the player. A failed open returns null and writes the outcome to *error when a pointer is given.
 */
#include "platform/audio/music_stream.h"

#include "platform/audio/vorbis_source.h"

#include <climits>
#include <cstdint>

namespace platform {

namespace {

// One pass in whole milliseconds, or -1 when that does not fit an int: the
// frame count comes from the file's last page, and a damaged or edited file
// may claim anything up to 2^63 frames.
int LengthMs(std::int64_t frames, int rate) {
    // Splitting into whole seconds and a remainder keeps the multiply by 1000 from overflowing:
    // 66150 frames at 44100 Hz gives 1 s and 22050 frames, so 1000 + 22050 * 1000 / 44100 = 1500
    // ms.
    const std::int64_t seconds = frames / rate;
    // 2147483 seconds is the most whose milliseconds fit an int; one more would pass INT_MAX once
    // multiplied by 1000.
    if (seconds > INT_MAX / 1000)
        return -1;
    const std::int64_t ms = seconds * 1000 + (frames % rate) * 1000 / rate;
    // Even at 2147483 s the remainder can push the total past INT_MAX (2147483000 + 999), so the
    // sum is checked again.
    return ms > INT_MAX ? -1 : static_cast<int>(ms);
}

} // namespace

const char* DescribeStreamError(StreamError error) {
    switch (error) {
    case StreamError::None:
        return "no error";
    case StreamError::NoAudio:
        return "no audio device";
    case StreamError::CannotOpen:
        return "file cannot be opened";
    case StreamError::NotVorbis:
        return "not an Ogg Vorbis stream";
    case StreamError::Unsupported:
        return "unsupported channel count";
    case StreamError::BadRate:
        return "unsupported sample rate";
    case StreamError::Damaged:
        return "damaged stream: impossible length";
    case StreamError::DeviceFailed:
        return "sound device refused the stream";
    }
    return "unknown error";
}

std::unique_ptr<MusicStream> MusicStream::Open(SoundDevice& device, std::string_view path, bool loop,
                                               StreamError* error) {
    StreamError result = StreamError::None;
    std::unique_ptr<MusicStream> stream;
    if (!device.IsPresent()) {
        result = StreamError::NoAudio;
    } else if (auto source = audio_detail::VorbisSource::Open(path, loop, result)) {
        // A negative length means the file claims more than about 24.8 days, which is reported as
        // Damaged before any player is made.
        const int lengthMs = LengthMs(source->GetFrameCount(), source->GetSampleRate());
        if (lengthMs < 0) {
            if (error)
                *error = StreamError::Damaged;
            return nullptr;
        }
        stream.reset(new MusicStream());
        stream->channels_ = source->GetChannels();
        stream->sampleRate_ = source->GetSampleRate();
        stream->lengthMs_ = lengthMs;
        // The player takes ownership of the decoder, so the fields above are read from source
        // before it is moved.
        stream->player_ = std::make_unique<StreamPlayer>(device, std::move(source));
        // A player whose device refused the source or its buffers is discarded whole, so a caller
        // never receives a stream that cannot play.
        if (!stream->player_->IsValid()) {
            stream.reset();
            result = StreamError::DeviceFailed;
        }
    }
    if (error)
        *error = result;
    return stream;
}

MusicStream::~MusicStream() = default;

} // namespace platform
