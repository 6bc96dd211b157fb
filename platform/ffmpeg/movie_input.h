// The container side of a movie (platform/ only): a local file read
// through our own I/O context, so that FFmpeg never resolves the name by
// itself, and a demuxer that may open nothing further.
#pragma once

#include "platform/local_file.h"
#include "platform/ffmpeg/ffmpeg.h"
#include "platform/movie/movie_decoder.h"

#include <string_view>

namespace platform::movie_detail {

class MovieInput {
public:
    MovieInput() = default;
    ~MovieInput();
    MovieInput(const MovieInput&) = delete;
    MovieInput& operator=(const MovieInput&) = delete;

    // Opens and probes the file; MovieError::None on success.
    MovieError Open(std::string_view path);

    AVFormatContext* GetFormat() const { return format_; }

private:
    FilePtr file_;
    AVIOContext* io_ = nullptr;
    AVFormatContext* format_ = nullptr;
};

} // namespace platform::movie_detail
