#include "platform/audio/vorbis_source.h"

#include <climits>
#include <cstdio>

namespace platform::audio_detail {

namespace {

std::size_t ReadFile(void* out, std::size_t size, std::size_t count, void* file) {
    return std::fread(out, size, count, static_cast<std::FILE*>(file));
}

int SeekFile(void* file, ogg_int64_t offset, int whence) {
    return std::fseek(static_cast<std::FILE*>(file), static_cast<long>(offset), whence);
}

long TellFile(void* file) { return std::ftell(static_cast<std::FILE*>(file)); }

// The file is owned by the source, not closed by the decoder.
const ov_callbacks kCallbacks = {ReadFile, SeekFile, nullptr, TellFile};

} // namespace

VorbisSource::~VorbisSource() {
    if (opened_)
        ov_clear(&vorbis_);
}

std::unique_ptr<VorbisSource> VorbisSource::Open(std::string_view path, bool loop, StreamError& error) {
    std::unique_ptr<VorbisSource> source(new VorbisSource());
    source->file_ = OpenLocalFile(path);
    if (!source->file_) {
        error = StreamError::CannotOpen;
        return nullptr;
    }
    if (ov_open_callbacks(source->file_.get(), &source->vorbis_, nullptr, 0, kCallbacks) != 0) {
        error = StreamError::NotVorbis;
        return nullptr;
    }
    source->opened_ = true;
    const vorbis_info* info = ov_info(&source->vorbis_, -1);
    if (!info || info->rate <= 0 || info->channels < 1) {
        error = StreamError::NotVorbis;
        return nullptr;
    }
    if (info->channels > 2) {
        error = StreamError::Unsupported;
        return nullptr;
    }
    // The header holds the rate in 32 unsigned bits; the device takes an int.
    if (info->rate > INT_MAX) {
        error = StreamError::BadRate;
        return nullptr;
    }
    source->channels_ = info->channels;
    source->rate_ = static_cast<int>(info->rate);
    const ogg_int64_t frames = ov_pcm_total(&source->vorbis_, -1);
    source->frames_ = frames > 0 ? frames : 0;
    source->loop_ = loop;
    error = StreamError::None;
    return source;
}

std::size_t VorbisSource::Read(std::span<std::int16_t> out) {
    if (ended_)
        return 0;
    out = out.first(out.size() - out.size() % static_cast<std::size_t>(channels_));
    std::size_t written = 0;
    bool rewound = false; // a pass that gives nothing right after a rewind ends the stream
    while (written < out.size()) {
        int section = 0;
        const long got =
            ov_read(&vorbis_, reinterpret_cast<char*>(out.data() + written),
                    static_cast<int>((out.size() - written) * sizeof(std::int16_t)), 0, 2, 1, &section);
        // A damaged stream ends at its first error, a hole in the data
        // included: it is never read on, nor sought back to loop. The
        // decoding libraries' state after an error is not to be trusted
        // (crafted files corrupt memory inside libogg on the next pass).
        if (got < 0) {
            ended_ = true;
            break;
        }
        if (got == 0) {
            if (!loop_ || rewound || ov_pcm_seek(&vorbis_, 0) != 0) {
                ended_ = true;
                break;
            }
            rewound = true;
            continue;
        }
        // A chained file may switch to another channel count: stop there.
        const vorbis_info* info = ov_info(&vorbis_, section);
        if (!info || info->channels != channels_ || info->rate != rate_) {
            ended_ = true;
            break;
        }
        rewound = false;
        written += static_cast<std::size_t>(got) / sizeof(std::int16_t);
    }
    return written;
}

} // namespace platform::audio_detail
