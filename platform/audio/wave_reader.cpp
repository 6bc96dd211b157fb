#include "platform/audio/wave_reader.h"

#include "platform/local_file.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace platform {

namespace {

// Larger files are not sound effects; refusing them keeps a lying file
// system entry from asking for any amount of memory.
constexpr long kMaxWaveFileBytes = 256L * 1024 * 1024;

// The tail shared by the sub-format identifiers of the extensible form;
// the first two bytes hold the plain format tag (1 for PCM).
constexpr std::array<std::uint8_t, 14> kSubFormatTail = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                                         0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

std::uint16_t Read16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

std::uint32_t Read32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

bool IsId(const std::uint8_t* p, const char* id) { return std::memcmp(p, id, 4) == 0; }

std::uint16_t PlainTag(const WaveFormat& format) {
    if (format.formatTag != kWaveFormatExtensible)
        return format.formatTag;
    // Extension: valid bits (2), channel mask (4), sub-format identifier (16).
    if (format.extra.size() < 22)
        return 0;
    const std::uint8_t* guid = format.extra.data() + 6;
    if (!std::equal(kSubFormatTail.begin(), kSubFormatTail.end(), guid + 2))
        return 0;
    return Read16(guid);
}

WaveError ReadFormat(const std::uint8_t* chunk, std::uint32_t size, WaveFormat& format) {
    if (size < 16)
        return WaveError::BadFormat;
    format.formatTag = Read16(chunk);
    format.channels = Read16(chunk + 2);
    format.samplesPerSecond = Read32(chunk + 4);
    format.averageBytesPerSecond = Read32(chunk + 8);
    format.blockAlign = Read16(chunk + 12);
    format.bitsPerSample = Read16(chunk + 14);
    format.extra.clear();
    if (format.formatTag != kWaveFormatPcm && size >= 18) {
        const std::uint16_t extraSize = Read16(chunk + 16);
        if (18u + extraSize > size)
            return WaveError::BadFormat;
        format.extra.assign(chunk + 18, chunk + 18 + extraSize);
    }
    if (format.channels == 0 || format.blockAlign == 0 || format.samplesPerSecond == 0)
        return WaveError::BadFormat;
    return WaveError::None;
}

} // namespace

bool WaveFormat::IsPlayablePcm() const {
    if (PlainTag(*this) != kWaveFormatPcm)
        return false;
    if (bitsPerSample != 8 && bitsPerSample != 16)
        return false;
    if (channels != 1 && channels != 2)
        return false;
    return blockAlign == channels * bitsPerSample / 8;
}

const char* DescribeWaveError(WaveError error) {
    switch (error) {
    case WaveError::None:
        return "no error";
    case WaveError::CannotOpen:
        return "file cannot be opened";
    case WaveError::NotWave:
        return "not a RIFF WAVE file";
    case WaveError::Truncated:
        return "file is truncated";
    case WaveError::NoFormat:
        return "no format chunk";
    case WaveError::BadFormat:
        return "invalid format chunk";
    case WaveError::NoData:
        return "no data chunk";
    case WaveError::Unsupported:
        return "unsupported sample format";
    }
    return "unknown error";
}

WaveError ReadWaveMemory(std::span<const std::uint8_t> bytes, WaveData& out) {
    out = WaveData{};
    const std::uint8_t* const base = bytes.data();
    const std::size_t size = bytes.size();
    if (size < 12)
        return size >= 4 && IsId(base, "RIFF") ? WaveError::Truncated : WaveError::NotWave;
    if (!IsId(base, "RIFF") || !IsId(base + 8, "WAVE"))
        return WaveError::NotWave;
    const std::uint32_t riffSize = Read32(base + 4);
    if (riffSize < 4)
        return WaveError::NotWave;
    if (riffSize > size - 8)
        return WaveError::Truncated;
    const std::size_t end = 8 + static_cast<std::size_t>(riffSize);

    bool haveFormat = false;
    const std::uint8_t* data = nullptr;
    std::uint32_t dataSize = 0;
    std::size_t pos = 12;
    while (end - pos >= 8) {
        const std::uint8_t* header = base + pos;
        const std::uint32_t chunkSize = Read32(header + 4);
        if (chunkSize > end - pos - 8)
            return WaveError::Truncated;
        const std::uint8_t* chunk = header + 8;
        if (IsId(header, "fmt ") && !haveFormat) {
            const WaveError error = ReadFormat(chunk, chunkSize, out.format);
            if (error != WaveError::None)
                return error;
            haveFormat = true;
        } else if (IsId(header, "data") && !data) {
            data = chunk;
            dataSize = chunkSize;
        }
        // Chunks are padded to an even size; the last pad byte may be missing.
        const std::size_t advance = 8 + static_cast<std::size_t>(chunkSize) + (chunkSize & 1);
        if (advance > end - pos)
            break;
        pos += advance;
    }
    if (!haveFormat)
        return WaveError::NoFormat;
    if (!data)
        return WaveError::NoData;
    out.samples.assign(data, data + dataSize);
    if (!out.format.IsPlayablePcm())
        return WaveError::Unsupported;
    // A partial sample frame at the end cannot be played.
    out.samples.resize(dataSize - dataSize % out.format.blockAlign);
    return WaveError::None;
}

WaveError ReadWaveFile(std::string_view path, WaveData& out) {
    out = WaveData{};
    const FilePtr file = OpenLocalFile(path);
    if (!file)
        return WaveError::CannotOpen;
    if (std::fseek(file.get(), 0, SEEK_END) != 0)
        return WaveError::CannotOpen;
    const long length = std::ftell(file.get());
    if (length < 0 || length > kMaxWaveFileBytes || std::fseek(file.get(), 0, SEEK_SET) != 0)
        return WaveError::CannotOpen;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
    if (!bytes.empty() && std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size())
        return WaveError::Truncated;
    return ReadWaveMemory(bytes, out);
}

} // namespace platform
