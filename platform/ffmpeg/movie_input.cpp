/*
 * Opens a movie through the platform's own file handle and feeds FFmpeg from it with a custom
 * AVIOContext, so the demuxer reads only through ReadPacket and Seek. Open limits probing to the
 * listed container, refuses every nested open, and silences FFmpeg's log once per process.
 * GetFormat is meaningful only after Open returns None. The destructor closes the format context
 * and then frees the I/O context itself, because with custom I/O closing the input leaves pb to
 * the caller.
 */
#include "platform/ffmpeg/movie_input.h"

#include <cstdio>
#include <mutex>

namespace platform::movie_detail {

namespace {

constexpr int kIoBufferSize = 32 * 1024;

// Containers the game's movies come in. Others are not probed at all.
constexpr const char* kAllowedFormats = "avi";

int ReadPacket(void* opaque, std::uint8_t* buffer, int size) {
    const std::size_t got =
        std::fread(buffer, 1, static_cast<std::size_t>(size), static_cast<std::FILE*>(opaque));
    // FFmpeg takes AVERROR_EOF, not 0, as the end of the stream.
    return got == 0 ? AVERROR_EOF : static_cast<int>(got);
}

std::int64_t Seek(void* opaque, std::int64_t offset, int whence) {
    std::FILE* file = static_cast<std::FILE*>(opaque);
    // AVSEEK_SIZE asks for the total size without moving, so the position is restored after
    // measuring.
    if (whence & AVSEEK_SIZE) {
        const long here = std::ftell(file);
        if (here < 0 || std::fseek(file, 0, SEEK_END) != 0)
            return -1;
        const long size = std::ftell(file);
        std::fseek(file, here, SEEK_SET);
        return size;
    }
    // AVSEEK_FORCE is only a hint, so it is removed before whence is checked.
    whence &= ~AVSEEK_FORCE;
    if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END)
        return -1;
    if (std::fseek(file, static_cast<long>(offset), whence) != 0)
        return -1;
    return std::ftell(file);
}

// A container that names further files or addresses (playlists, references)
// gets nothing.
int RefuseNestedOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) {
    return AVERROR(EPERM);
}

void QuietenLibraries() {
    static std::once_flag once;
    // The log level is global to FFmpeg, so it is set once for all movies.
    std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

} // namespace

MovieInput::~MovieInput() {
    avformat_close_input(&format_);
    if (io_) {
        // FFmpeg may replace the I/O buffer while reading, so the context's current buffer is
        // freed, not the one allocated in Open.
        av_freep(&io_->buffer);
        avio_context_free(&io_);
    }
}

MovieError MovieInput::Open(std::string_view path) {
    QuietenLibraries();
    file_ = OpenLocalFile(path);
    if (!file_)
        return MovieError::CannotOpen;
    auto* buffer = static_cast<unsigned char*>(av_malloc(kIoBufferSize));
    if (!buffer)
        return MovieError::DecoderFailed;
    io_ = avio_alloc_context(buffer, kIoBufferSize, 0, file_.get(), ReadPacket, nullptr, Seek);
    if (!io_) {
        av_free(buffer);
        return MovieError::DecoderFailed;
    }
    format_ = avformat_alloc_context();
    // If this fails, io_ is already set and the destructor frees it.
    if (!format_)
        return MovieError::DecoderFailed;
    format_->pb = io_;
    // Marks the I/O as the caller's, so avformat_close_input leaves io_ for the destructor.
    format_->flags |= AVFMT_FLAG_CUSTOM_IO;
    format_->io_open = RefuseNestedOpen;
    // The whitelists are duplicated with av_strdup because the format context frees them itself.
    format_->format_whitelist = av_strdup(kAllowedFormats);
    format_->protocol_whitelist = av_strdup("file");
    // avformat_open_input frees the context when it fails.
    if (avformat_open_input(&format_, "", nullptr, nullptr) < 0)
        return MovieError::NotAMovie;
    // Reads packets to fill in each stream's codec parameters; on failure format_ stays open and
    // the destructor closes it.
    if (avformat_find_stream_info(format_, nullptr) < 0)
        return MovieError::NotAMovie;
    return MovieError::None;
}

} // namespace platform::movie_detail
