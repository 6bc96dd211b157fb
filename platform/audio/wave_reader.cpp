/*
 * Parses a RIFF WAVE image, held in memory or in a local file, into its format record and sample
 * bytes. Both inputs go through one byte-source interface that reads at absolute offsets, so
 * ReadWave walks the chunk headers and checks every size against the RIFF end before reading
 * anything. ReadFormat decodes the format record, and WaveFormat::IsPlayablePcm judges it through
 * PlainTag; only after that is the data chunk copied. The out record is reset first, so a failure
 * never leaves samples from an earlier call.
 */
#include "platform/audio/wave_reader.h"

#include "platform/local_file.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// The most of a format chunk that is read: the common record, the size of
// its extension and the largest extension that size can give.
constexpr std::uint32_t kMostFormatBytes = 18 + 0xFFFF;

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

// Gives the tag the format really stands for. That is the plain tag itself, or, for the extensible
// form, the first two bytes of the sub-format identifier, which starts 6 bytes into the extension.
// Returns 0, which is never PCM, when the extension is shorter than 22 bytes or the identifier's
// other 14 bytes differ from the shared tail.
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

// Decodes the 16 common bytes little-endian. The extension is kept only for non-PCM tags whose
// chunk holds the 2-byte size, and that size must fit the chunk. Example: an extensible chunk of
// 40 bytes with extension size 22 passes, since 18 + 22 = 40; the same chunk cut to 30 bytes is
// BadFormat.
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

// Where the reader takes its bytes from, at offsets: a file image in
// memory or an open file.
class CWaveBytes {
public:
    virtual ~CWaveBytes() = default;
    virtual std::uint64_t Size() const = 0;
    // Copies `count` bytes from `offset`; false when they are not all there.
    virtual bool Read(std::uint64_t offset, std::uint8_t* to, std::size_t count) const = 0;
};

class CMemoryWaveBytes final : public CWaveBytes {
public:
    explicit CMemoryWaveBytes(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    std::uint64_t Size() const override { return bytes_.size(); }
    bool Read(std::uint64_t offset, std::uint8_t* to, std::size_t count) const override {
        // Checking the offset first keeps size - offset from wrapping below zero.
        if (offset > bytes_.size() || count > bytes_.size() - offset)
            return false;
        if (count > 0)
            std::memcpy(to, bytes_.data() + offset, count);
        return true;
    }

private:
    std::span<const std::uint8_t> bytes_;
};

class CFileWaveBytes final : public CWaveBytes {
public:
    CFileWaveBytes(int descriptor, std::uint64_t size) : descriptor_(descriptor), size_(size) {}
    std::uint64_t Size() const override { return size_; }
    bool Read(std::uint64_t offset, std::uint8_t* to, std::size_t count) const override {
        // pread may return fewer bytes than asked, so this loops; 0 (end of file) or an error
        // fails the read, and the file's own position is not moved.
        while (count > 0) {
            const ssize_t got = ::pread(descriptor_, to, count, static_cast<off_t>(offset));
            if (got <= 0)
                return false;
            to += got;
            offset += static_cast<std::uint64_t>(got);
            count -= static_cast<std::size_t>(got);
        }
        return true;
    }

private:
    int descriptor_;
    std::uint64_t size_;
};

// Walks the chunks by their headers until the format and the data are
// found, then reads the samples of a playable format.
WaveError ReadWave(const CWaveBytes& bytes, WaveData& out, std::uint64_t mostSampleBytes) {
    out = WaveData{};
    const std::uint64_t size = bytes.Size();
    std::uint8_t header[12];
    // A file too short for the RIFF header is Truncated only if it begins with "RIFF". An 8-byte
    // "RIFF...." gives Truncated; 8 other bytes give NotWave.
    if (size < 12)
        return size >= 4 && bytes.Read(0, header, 4) && IsId(header, "RIFF") ? WaveError::Truncated
                                                                             : WaveError::NotWave;
    if (!bytes.Read(0, header, 12) || !IsId(header, "RIFF") || !IsId(header + 8, "WAVE"))
        return WaveError::NotWave;
    const std::uint32_t riffSize = Read32(header + 4);
    // The RIFF size counts the 4-byte form identifier, so a value below 4 is no WAVE. The walk
    // then stays inside end, and bytes after it are ignored.
    if (riffSize < 4)
        return WaveError::NotWave;
    if (riffSize > size - 8)
        return WaveError::Truncated;
    const std::uint64_t end = 8 + static_cast<std::uint64_t>(riffSize);

    bool haveFormat = false;
    bool haveData = false;
    std::uint64_t dataAt = 0;
    std::uint32_t dataSize = 0;
    std::uint64_t pos = 12;
    // The format and data chunks are found in either order. The walk stops as soon as both are
    // seen, and later repeats of either are skipped.
    for (int chunks = 0; end - pos >= 8 && !(haveFormat && haveData) && chunks < kMostWaveChunks; ++chunks) {
        std::uint8_t chunkHeader[8];
        if (!bytes.Read(pos, chunkHeader, sizeof chunkHeader))
            return WaveError::Truncated;
        const std::uint32_t chunkSize = Read32(chunkHeader + 4);
        if (chunkSize > end - pos - 8)
            return WaveError::Truncated;
        if (IsId(chunkHeader, "fmt ") && !haveFormat) {
            // Reading at most kMostFormatBytes is still enough for ReadFormat to see any extension
            // the record's size field can declare.
            std::vector<std::uint8_t> record(std::min(chunkSize, kMostFormatBytes));
            if (!bytes.Read(pos + 8, record.data(), record.size()))
                return WaveError::Truncated;
            const WaveError error =
                ReadFormat(record.data(), static_cast<std::uint32_t>(record.size()), out.format);
            if (error != WaveError::None)
                return error;
            haveFormat = true;
        } else if (IsId(chunkHeader, "data") && !haveData) {
            haveData = true;
            dataAt = pos + 8;
            dataSize = chunkSize;
        }
        // Chunks are padded to an even size; the last pad byte may be missing.
        const std::uint64_t advance = 8 + static_cast<std::uint64_t>(chunkSize) + (chunkSize & 1);
        if (advance > end - pos)
            break;
        pos += advance;
    }
    if (!haveFormat)
        return WaveError::NoFormat;
    if (!haveData)
        return WaveError::NoData;
    // Unsupported and TooLarge return with out.format filled, so the caller can report what it
    // found, but no samples are read.
    if (!out.format.IsPlayablePcm())
        return WaveError::Unsupported;
    if (dataSize > mostSampleBytes)
        return WaveError::TooLarge;
    // A partial sample frame at the end cannot be played.
    out.samples.resize(dataSize - dataSize % out.format.blockAlign);
    if (!bytes.Read(dataAt, out.samples.data(), out.samples.size())) {
        out.samples.clear();
        return WaveError::Truncated;
    }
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
    // A sample frame must hold exactly one sample per channel: 16-bit stereo needs blockAlign 4,
    // and 8-bit mono needs 1.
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
    case WaveError::TooLarge:
        return "too many samples";
    }
    // Reached only for a value outside the enumerators.
    return "unknown error";
}

WaveError ReadWaveMemory(std::span<const std::uint8_t> bytes, WaveData& out, std::uint64_t mostSampleBytes) {
    return ReadWave(CMemoryWaveBytes(bytes), out, mostSampleBytes);
}

// The size comes from fstat on the open file's descriptor. The FILE stays open until return, after
// ReadWave has done all its reads through that descriptor.
WaveError ReadWaveFile(std::string_view path, WaveData& out, std::uint64_t mostSampleBytes) {
    out = WaveData{};
    const FilePtr file = OpenLocalFile(path);
    struct stat status {};
    if (!file || ::fstat(::fileno(file.get()), &status) != 0 || status.st_size < 0)
        return WaveError::CannotOpen;
    return ReadWave(CFileWaveBytes(::fileno(file.get()), static_cast<std::uint64_t>(status.st_size)), out,
                    mostSampleBytes);
}

} // namespace platform
