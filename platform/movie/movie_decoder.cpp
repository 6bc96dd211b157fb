/*
 * Holds the one installed movie opener in an atomic pointer, so it can be set and read from
 * different threads, and forwards MovieDecoder::Open to it; also names each MovieError for
 * messages.
 */
#include "platform/movie/movie_decoder.h"

#include <atomic>

namespace platform {

namespace {

std::atomic<MovieOpener> g_opener{nullptr};

} // namespace

const char* DescribeMovieError(MovieError error) {
    switch (error) {
    case MovieError::None:
        return "no error";
    case MovieError::CannotOpen:
        return "file cannot be opened";
    case MovieError::NotAMovie:
        return "not a movie file";
    case MovieError::NoVideo:
        return "no playable video stream";
    case MovieError::DecoderFailed:
        return "decoder could not be set up";
    }
    return "unknown error";
}

void SetMovieOpener(MovieOpener opener) { g_opener = opener; }

std::unique_ptr<MovieDecoder> MovieDecoder::Open(std::string_view path, MovieError* error, bool withAudio) {
    // The opener is loaded once, so the null test and the call use the same opener even if it is
    // replaced meanwhile.
    const MovieOpener opener = g_opener;
    if (!opener) {
        if (error)
            *error = MovieError::CannotOpen;
        return nullptr;
    }
    return opener(path, error, withAudio);
}

} // namespace platform
