#include "platform/audio/music_stream.h"

#include "platform/audio/vorbis_source.h"

namespace platform {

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
        stream.reset(new MusicStream());
        stream->channels_ = source->GetChannels();
        stream->sampleRate_ = source->GetSampleRate();
        stream->lengthMs_ = static_cast<int>(source->GetFrameCount() * 1000 / stream->sampleRate_);
        stream->player_ = std::make_unique<StreamPlayer>(device, std::move(source));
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
