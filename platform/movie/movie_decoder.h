// Movies (.avi, .divX: AVI files, recognised by content) decoded on a
// worker thread into CPU memory: RGBA frames for the main thread to upload
// and present, and the sound track as 16-bit PCM for a stream player.
// Frames are timed by their index and the frame rate, since many AVI
// frames carry no time stamp of their own.
//
// Movie names come from scripts and saved games, so they are outside
// input: only a regular local file is read, through the decoder's own file
// access; addresses, pipes and devices are refused, and a container never
// gets to open further files or streams.
#pragma once

#include "platform/audio/stream_player.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace platform {

enum class MovieError {
    None,
    CannotOpen,    // not a regular local file, or a name of another kind
    NotAMovie,     // the contents are not a movie the decoder reads
    NoVideo,       // no picture stream, or its codec is unknown
    DecoderFailed, // the decoder could not be set up
};

const char* DescribeMovieError(MovieError error);

struct MovieInfo {
    int width = 0;
    int height = 0;
    double frameRate = 0.0;      // frames a second
    std::int64_t frameCount = 0; // as the file states; 0 when it does not
    bool hasAudio = false;       // a sound track that will be decoded
    int audioChannels = 0;       // 1 or 2, 16-bit samples
    int audioRate = 0;
};

struct MovieFrame {
    std::int64_t index = -1;
    double time = 0.0; // seconds from the start: index / frame rate
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // top row first, width * 4 bytes a row
};

class MovieDecoder {
public:
    // Null with the reason when the file is not a playable movie. With
    // `withAudio` false the sound track is ignored.
    static std::unique_ptr<MovieDecoder> Open(std::string_view path, MovieError* error = nullptr,
                                              bool withAudio = true);
    ~MovieDecoder();
    MovieDecoder(const MovieDecoder&) = delete;
    MovieDecoder& operator=(const MovieDecoder&) = delete;

    const MovieInfo& GetInfo() const;

    // The sound track as a source for a StreamPlayer (once; null without a
    // sound track). Take it before Start and play it: the decoder waits for
    // a taken sound track that is not consumed. Sound not taken is dropped.
    std::unique_ptr<PcmSource> TakeAudioSource();

    // Starts the worker. It decodes ahead by a few frames and waits.
    void Start();
    // Ends decoding and waits for the worker; the frames still queued stay
    // available.
    void Stop();

    // The next frame in order; false when none is decoded yet.
    bool TakeFrame(MovieFrame& out);
    // The latest frame whose time has come at `seconds`, dropping the ones
    // before it that were not shown; false when the next frame is not due.
    bool TakeFrameDue(double seconds, MovieFrame& out);

    // Decoding has finished (the file's end, a read error or Stop) and
    // every frame has been taken.
    bool IsEnded() const;
    // Frames delivered so far by the decoder, taken or not.
    std::int64_t GetDecodedFrameCount() const;

private:
    struct State;
    explicit MovieDecoder(std::unique_ptr<State> state);

    std::unique_ptr<State> state_;
};

} // namespace platform
