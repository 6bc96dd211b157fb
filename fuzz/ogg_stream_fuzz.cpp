// Music and ambient streams are files of the data folder, read as they are:
// any bytes must be refused or decoded without faults, once through and
// looping, and what is decoded must fit what was asked for.
#include "platform/audio/vorbis_source.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Enough to pass the end of a small stream and loop back into it.
constexpr std::size_t kMostSamples = 1 << 18;

const std::string& StreamPath() {
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("korva_ogg_fuzz_" + std::to_string(getpid()) + ".ogg"))
            .string();
    return path;
}

void Decode(bool loop) {
    platform::StreamError error = platform::StreamError::None;
    const auto source = platform::audio_detail::VorbisSource::Open(StreamPath(), loop, error);
    if (!source)
        return;
    if (source->GetChannels() < 1 || source->GetChannels() > 2 || source->GetSampleRate() <= 0)
        std::abort();
    std::vector<std::int16_t> block(4096);
    std::size_t total = 0;
    while (total < kMostSamples && !source->IsEnded()) {
        const std::size_t count = source->Read(block);
        if (count > block.size())
            std::abort();
        if (count == 0 && !source->IsEnded())
            break;
        total += block.size();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(StreamPath().c_str(), "wb");
    if (!file)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    Decode(false);
    Decode(true);
    std::remove(StreamPath().c_str());
    return 0;
}
