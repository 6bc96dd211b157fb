// RIFF WAVE reading for sound effects and voices. The whole data chunk is
// read into memory with its format record; a file from the data folder is
// outside input, so every chunk size is checked against what the file holds
// and a truncated or inconsistent file is refused with a reason.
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

enum class WaveError {
    None,
    CannotOpen,  // no such regular local file
    NotWave,     // no "RIFF" header with the "WAVE" form
    Truncated,   // a size points past the end of the file or its RIFF chunk
    NoFormat,    // no "fmt " chunk before the data
    BadFormat,   // the format record is too short or inconsistent
    NoData,      // no "data" chunk
    Unsupported, // a valid file in a format the device cannot play
};

const char* DescribeWaveError(WaveError error);

// Reads a file (a local regular file only) or a file image in memory.
// Formats other than playable PCM are read too and reported as Unsupported
// with `out` filled, so that the caller can log what it found.
WaveError ReadWaveFile(std::string_view path, WaveData& out);
WaveError ReadWaveMemory(std::span<const std::uint8_t> bytes, WaveData& out);

} // namespace platform
