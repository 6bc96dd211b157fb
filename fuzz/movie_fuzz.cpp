// Movie files are named by scripts and saved games and read as they are:
// any bytes must be refused or decoded to an end without faults, frames of
// the size announced, sound in whole sample frames.
#include "fuzz/work_folder.h"
#include "platform/ffmpeg/ffmpeg_movies.h"
#include "platform/movie/movie_decoder.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const CFuzzFolder folder("movie", EFuzzData::None);
    // The static initialiser installs the decoders once per process, on the first input.
    static const bool installed = (platform::InstallFfmpegMovies(), true);
    (void)installed;
    const CInFuzzFolder in(folder);
    const std::string path = "movie.avi";
    // The file is created in the target's own folder, which CInFuzzFolder enters; if it cannot be
    // created, the input is skipped.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    auto movie = platform::MovieDecoder::Open(path);
    if (movie) {
        const platform::MovieInfo info = movie->GetInfo();
        auto sound = movie->TakeAudioSource();
        std::vector<std::int16_t> samples(4096);
        movie->Start();
        // A wall-clock deadline ends decoding of a movie that never reports an end.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!movie->IsEnded() && std::chrono::steady_clock::now() < deadline) {
            platform::MovieFrame frame;
            bool busy = false;
            if (movie->TakeFrame(frame)) {
                busy = true;
                // Every frame must match the size from GetInfo as RGBA, so a 2×3 movie gives 24
                // bytes.
                if (frame.width != info.width || frame.height != info.height ||
                    frame.rgba.size() != static_cast<std::size_t>(info.width) * info.height * 4)
                    std::abort();
            }
            if (sound) {
                const std::size_t got = sound->Read(samples);
                busy |= got > 0;
                // Samples come interleaved, so with stereo an odd count fails.
                if (got % static_cast<std::size_t>(info.audioChannels) != 0)
                    std::abort();
            }
            // When neither a frame nor sound arrived, the loop sleeps briefly instead of spinning.
            if (!busy)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    return 0;
}
