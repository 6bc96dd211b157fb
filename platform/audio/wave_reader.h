// RIFF WAVE reading for sound effects and voices. The data chunk is read
// into memory with its format record; a file from the data folder is
// outside input, so every chunk size is checked against what the file holds
// and a truncated or inconsistent file is refused with a reason.
//
// The header comes first: the chunks are walked by their headers alone,
// only the format record and the samples are read, and the samples only
// once the header has shown a playable sound of an allowed size. A file
// that is no sound costs its first bytes, however large it is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace platform {

constexpr std::uint16_t kWaveFormatPcm = 1;
constexpr std::uint16_t kWaveFormatExtensible = 0xFFFE;

// The format record as stored in the "fmt " chunk. Bytes past the common 16
// (the extension of non-PCM formats) are kept in `extra`.
struct WaveFormat {
    std::uint16_t formatTag = 0;
    std::uint16_t channels = 0;
    std::uint32_t samplesPerSecond = 0;
    std::uint32_t averageBytesPerSecond = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
    std::vector<std::uint8_t> extra;

    // PCM in 8 or 16 bits, mono or stereo, plainly or inside the extensible
    // form: the formats the sound device can play.
    bool IsPlayablePcm() const;
};

struct WaveData {
    WaveFormat format;
    std::vector<std::uint8_t> samples; // the data chunk
};

// What a sound's samples may take at most unless the caller says less:
// larger files are not sound effects, and refusing them keeps a lying
// file system entry from asking for any amount of memory.
constexpr std::uint64_t kMostWaveSampleBytes = std::uint64_t{256} << 20;
// The chunks walked to find the format and the samples; a sound has a
// handful.
constexpr int kMostWaveChunks = 1024;

enum class WaveError {
    None,
    CannotOpen,  // no such regular local file
    NotWave,     // no "RIFF" header with the "WAVE" form
    Truncated,   // a size points past the end of the file or its RIFF chunk
    NoFormat,    // no "fmt " chunk before the data
    BadFormat,   // the format record is too short or inconsistent
    NoData,      // no "data" chunk
    Unsupported, // a valid file in a format the device cannot play
    TooLarge,    // more samples than the caller allows
};

const char* DescribeWaveError(WaveError error);

// Reads a file (a local regular file only) or a file image in memory.
// Formats other than playable PCM are reported as Unsupported with the
// format in `out`, so that the caller can log what it found; their samples
// are not read. A data chunk of more than `mostSampleBytes` is TooLarge,
// its samples not read either.
WaveError ReadWaveFile(std::string_view path, WaveData& out,
                       std::uint64_t mostSampleBytes = kMostWaveSampleBytes);
WaveError ReadWaveMemory(std::span<const std::uint8_t> bytes, WaveData& out,
                         std::uint64_t mostSampleBytes = kMostWaveSampleBytes);

} // namespace platform
