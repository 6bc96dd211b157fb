// Music and ambient streams: Ogg Vorbis files decoded while they play and
// fed to the device by a stream player. A looping stream starts again at
// its first sample with no gap. Only local files are opened.
#pragma once

#include "platform/audio/sound_device.h"
#include "platform/audio/stream_player.h"

#include <memory>
#include <string_view>

namespace platform {

enum class StreamError {
    None,
    NoAudio,      // the device is not open
    CannotOpen,   // no such regular local file
    NotVorbis,    // not an Ogg Vorbis stream
    Unsupported,  // more than two channels
    BadRate,      // a sample rate no device can play
    Damaged,      // the file claims a length no stream can have
    DeviceFailed, // the device refused the source
};

const char* DescribeStreamError(StreamError error);

class MusicStream {
public:
    // Null with the reason when the stream cannot be played.
    static std::unique_ptr<MusicStream> Open(SoundDevice& device, std::string_view path, bool loop,
                                             StreamError* error = nullptr);
    ~MusicStream();

    void Play() { player_->Play(); }
    void Stop() { player_->Stop(); }
    void SetPaused(bool paused) { player_->SetPaused(paused); }
    bool IsPaused() const { return player_->IsPaused(); }
    // A looping stream plays until stopped; one played once until its end.
    bool IsPlaying() const { return player_->IsPlaying(); }

    void SetVolume(int volume) { player_->SetVolume(volume); } // 0 to 255
    int GetVolume() const { return player_->GetVolume(); }

    // Exact length of one pass through the file.
    int GetLengthMs() const { return lengthMs_; }
    int GetChannels() const { return channels_; }
    int GetSampleRate() const { return sampleRate_; }

    // See StreamPlayer::Service.
    void Service() { player_->Service(); }

private:
    MusicStream() = default;

    std::unique_ptr<StreamPlayer> player_;
    int lengthMs_ = 0;
    int channels_ = 0;
    int sampleRate_ = 0;
};

} // namespace platform
