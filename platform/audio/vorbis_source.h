// An Ogg Vorbis file as a PCM source for the stream player (platform/ only).
#pragma once

#include "platform/audio/music_stream.h"
#include "platform/local_file.h"

#include <vorbis/vorbisfile.h>

namespace platform::audio_detail {

class VorbisSource final : public PcmSource {
public:
    ~VorbisSource() override;
    // Null with the reason when the file is not a playable Vorbis stream.
    static std::unique_ptr<VorbisSource> Open(std::string_view path, bool loop, StreamError& error);

    int GetChannels() const override { return channels_; }
    int GetSampleRate() const override { return rate_; }
    std::size_t Read(std::span<std::int16_t> out) override;
    bool IsEnded() const override { return ended_; }

    // Sample frames in one pass through the file.
    std::int64_t GetFrameCount() const { return frames_; }

private:
    VorbisSource() = default;

    FilePtr file_;
    OggVorbis_File vorbis_{};
    bool opened_ = false;
    bool loop_ = false;
    bool ended_ = false;
    int channels_ = 0;
    int rate_ = 0;
    std::int64_t frames_ = 0;
};

} // namespace platform::audio_detail
