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

// A movie being decoded. The decoder behind it is installed by the program
// at start (SetMovieOpener); with none installed no movie opens.
class MovieDecoder {
public:
    // Null with the reason when the file is not a playable movie, or
    // MovieError::CannotOpen when no decoder is installed. With `withAudio`
    // false the sound track is ignored.
    static std::unique_ptr<MovieDecoder> Open(std::string_view path, MovieError* error = nullptr,
                                              bool withAudio = true);
    virtual ~MovieDecoder() = default;
    MovieDecoder(const MovieDecoder&) = delete;
    MovieDecoder& operator=(const MovieDecoder&) = delete;

    virtual const MovieInfo& GetInfo() const = 0;

    // The sound track as a source for a StreamPlayer (once; null without a
    // sound track). Take it before Start and play it: the decoder waits for
    // a taken sound track that is not consumed. Sound not taken is dropped.
    virtual std::unique_ptr<PcmSource> TakeAudioSource() = 0;

    // Starts the worker. It decodes ahead by a few frames and waits.
    virtual void Start() = 0;
    // Ends decoding and waits for the worker; the frames still queued stay
    // available.
    virtual void Stop() = 0;

    // The next frame in order; false when none is decoded yet.
    virtual bool TakeFrame(MovieFrame& out) = 0;
    // The latest frame whose time has come at `seconds`, dropping the ones
    // before it that were not shown; false when the next frame is not due.
    virtual bool TakeFrameDue(double seconds, MovieFrame& out) = 0;

    // Decoding has finished (the file's end, a read error or Stop) and
    // every frame has been taken.
    virtual bool IsEnded() const = 0;
    // Frames delivered so far by the decoder, taken or not.
    virtual std::int64_t GetDecodedFrameCount() const = 0;

protected:
    MovieDecoder() = default;
};

// What MovieDecoder::Open calls. Installed once at start, before any movie
// is opened; null removes it.
using MovieOpener = std::unique_ptr<MovieDecoder> (*)(std::string_view path, MovieError* error,
                                                      bool withAudio);
void SetMovieOpener(MovieOpener opener);

} // namespace platform
