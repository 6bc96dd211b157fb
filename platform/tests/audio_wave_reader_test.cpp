/*
 * Tests the RIFF WAVE reader on files built byte by byte: little-endian writers, a chunk writer
 * that pads odd bodies, and builders for plain PCM and extensible format chunks, whole files, and
 * files with many leading chunks. Memory cases check what is read, kept or refused, and the error
 * returned for each way a file can break. File cases use sparse files and a count of bytes read.
 * They check that the header is judged before any samples are read, and that the sample size bound
 * is kept.
 */
#include "platform/audio/wave_reader.h"

#include "tests/support/process_io.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

using namespace platform;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Low byte first; Put32 writes its low half first, so 0x12345678 comes out as 78 56 34 12.
void Put16(Bytes& out, std::uint32_t v) {
    out.push_back(v & 0xFF);
    out.push_back((v >> 8) & 0xFF);
}

void Put32(Bytes& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

void PutId(Bytes& out, const char* id) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(id[i]));
}

void PutChunk(Bytes& out, const char* id, const Bytes& body) {
    PutId(out, id);
    Put32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    // A chunk with an odd-length body gets one pad byte that its size field does not count.
    if (body.size() % 2)
        out.push_back(0);
}

// A 16-byte format body: tag 1, channels, rate, bytes per second and bytes per frame; stereo
// 16-bit at 22050 gives 88200 and 4.
Bytes PcmFormat(int channels, int bits, int rate = 22050) {
    Bytes f;
    Put16(f, 1);
    Put16(f, channels);
    Put32(f, rate);
    Put32(f, rate * channels * bits / 8);
    Put16(f, channels * bits / 8);
    Put16(f, bits);
    return f;
}

// Tag 0xFFFE with a 22-byte extension whose subformat begins with subTag; the tests use 1 for PCM
// and 3 for floating point.
Bytes ExtensibleFormat(int channels, int bits, std::uint16_t subTag) {
    Bytes f;
    Put16(f, 0xFFFE);
    Put16(f, channels);
    Put32(f, 44100);
    Put32(f, 44100 * channels * bits / 8);
    Put16(f, channels * bits / 8);
    Put16(f, bits);
    Put16(f, 22);
    Put16(f, bits);
    Put32(f, channels == 1 ? 4 : 3);
    Put16(f, subTag);
    const std::uint8_t tail[14] = {0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
    f.insert(f.end(), tail, tail + 14);
    return f;
}

Bytes Riff(const Bytes& chunks) {
    Bytes out;
    PutId(out, "RIFF");
    // The RIFF size counts the four-byte form type and every chunk after it.
    Put32(out, static_cast<std::uint32_t>(chunks.size() + 4));
    PutId(out, "WAVE");
    out.insert(out.end(), chunks.begin(), chunks.end());
    return out;
}

Bytes Wave(const Bytes& format, const Bytes& data) {
    Bytes chunks;
    PutChunk(chunks, "fmt ", format);
    PutChunk(chunks, "data", data);
    return Riff(chunks);
}

// Eight bytes make whole frames at every size tested: 8 mono 8-bit frames down to 2 stereo 16-bit
// frames.
const Bytes kFourSamples = {1, 2, 3, 4, 5, 6, 7, 8};

// A good sound behind `count` empty chunks.
Bytes ManyChunksFirst(int count) {
    Bytes chunks;
    for (int i = 0; i < count; ++i)
        PutChunk(chunks, "junk", {});
    PutChunk(chunks, "fmt ", PcmFormat(1, 16));
    PutChunk(chunks, "data", kFourSamples);
    return Riff(chunks);
}

// A file of `bytes` as given, then a hole up to `size` bytes (zeros that
// take no disk).
void WriteSparse(CTempDir& dir, const std::string& name, const Bytes& bytes, std::uintmax_t size) {
    dir.Write(name, std::string(bytes.begin(), bytes.end()));
    std::filesystem::resize_file(dir.Path() / name, size);
}

// The header of a RIFF WAVE file whose data chunk of `dataBytes` follows
// it to the file's end.
Bytes WaveHeader(const Bytes& format, std::uint32_t dataBytes) {
    Bytes chunks;
    PutChunk(chunks, "fmt ", format);
    PutId(chunks, "data");
    Put32(chunks, dataBytes);
    Bytes out;
    PutId(out, "RIFF");
    // The sizes claim data that the header does not hold; WriteSparse extends the file with zeros
    // to match.
    Put32(out, static_cast<std::uint32_t>(chunks.size() + 4 + dataBytes));
    PutId(out, "WAVE");
    out.insert(out.end(), chunks.begin(), chunks.end());
    return out;
}

} // namespace

TEST(WaveReader, ReadsPcmMonoAndStereoIn8And16Bits) {
    for (const int channels : {1, 2}) {
        for (const int bits : {8, 16}) {
            WaveData wave;
            ASSERT_EQ(ReadWaveMemory(Wave(PcmFormat(channels, bits), kFourSamples), wave), WaveError::None);
            EXPECT_EQ(wave.format.channels, channels);
            EXPECT_EQ(wave.format.bitsPerSample, bits);
            EXPECT_EQ(wave.format.samplesPerSecond, 22050u);
            EXPECT_EQ(wave.samples, kFourSamples);
        }
    }
}

TEST(WaveReader, ReadsExtensiblePcmAndKeepsItsExtension) {
    WaveData wave;
    ASSERT_EQ(ReadWaveMemory(Wave(ExtensibleFormat(2, 16, 1), kFourSamples), wave), WaveError::None);
    EXPECT_EQ(wave.format.formatTag, kWaveFormatExtensible);
    // All 22 extension bytes are kept in the format's extra bytes.
    EXPECT_EQ(wave.format.extra.size(), 22u);
    EXPECT_EQ(wave.samples, kFourSamples);

    // Floating-point samples in the same wrapping are read but not playable.
    EXPECT_EQ(ReadWaveMemory(Wave(ExtensibleFormat(2, 32, 3), kFourSamples), wave), WaveError::Unsupported);
}

TEST(WaveReader, KeepsTheExtraBytesOfOtherFormats) {
    Bytes adpcm;
    Put16(adpcm, 2);
    Put16(adpcm, 1);
    Put32(adpcm, 22050);
    Put32(adpcm, 11100);
    Put16(adpcm, 512);
    Put16(adpcm, 4);
    Put16(adpcm, 4);
    for (const std::uint8_t b : {0xF4, 0x01, 0x07, 0x00})
        adpcm.push_back(b);
    WaveData wave;
    // The format is refused, yet its tag and the bytes after the extension size are still filled
    // in.
    EXPECT_EQ(ReadWaveMemory(Wave(adpcm, kFourSamples), wave), WaveError::Unsupported);
    EXPECT_EQ(wave.format.formatTag, 2);
    EXPECT_EQ(wave.format.extra, (Bytes{0xF4, 0x01, 0x07, 0x00}));
}

TEST(WaveReader, SkipsOtherChunksAndFindsDataBeforeFormat) {
    Bytes chunks;
    // A 3-byte body gets one pad byte, which the reader must skip to find the next chunk.
    PutChunk(chunks, "LIST", Bytes{'a', 'b', 'c'}); // odd size, padded
    PutChunk(chunks, "data", kFourSamples);
    PutChunk(chunks, "fmt ", PcmFormat(1, 16));
    WaveData wave;
    ASSERT_EQ(ReadWaveMemory(Riff(chunks), wave), WaveError::None);
    EXPECT_EQ(wave.samples, kFourSamples);
    // As many chunks as are walked, the format and the data the last two.
    ASSERT_EQ(ReadWaveMemory(ManyChunksFirst(kMostWaveChunks - 2), wave), WaveError::None);
    EXPECT_EQ(wave.samples, kFourSamples);
}

TEST(WaveReader, DropsAPartialSampleFrameAtTheEnd) {
    WaveData wave;
    // Stereo 16-bit frames are 4 bytes, so of 7 bytes one whole frame is kept and the last 3
    // dropped.
    ASSERT_EQ(ReadWaveMemory(Wave(PcmFormat(2, 16), Bytes{1, 2, 3, 4, 5, 6, 7}), wave), WaveError::None);
    EXPECT_EQ(wave.samples.size(), 4u);
}

TEST(WaveReader, RefusesBrokenFiles) {
    const Bytes good = Wave(PcmFormat(1, 16), kFourSamples);
    auto withByte = [&](std::size_t at, std::uint8_t value) {
        Bytes b = good;
        b[at] = value;
        return b;
    };
    Bytes shortFormat;
    PutChunk(shortFormat, "fmt ", Bytes(14, 1));
    PutChunk(shortFormat, "data", kFourSamples);
    Bytes noFormat;
    PutChunk(noFormat, "data", kFourSamples);
    Bytes noData;
    PutChunk(noData, "fmt ", PcmFormat(1, 16));
    Bytes zeroChannels = PcmFormat(1, 16);
    // Byte 2 is the low byte of the channel count, so mono becomes zero channels.
    zeroChannels[2] = 0;
    Bytes lyingExtra = ExtensibleFormat(1, 16, 1);
    // Byte 16 is the low byte of the extension size, raised from 22 to 200, well past the
    // extension bytes in the chunk.
    lyingExtra[16] = 200; // extension larger than the chunk

    // In the good file, bytes 4 to 7 are the RIFF size, 8 to 11 the form type, 16 to 19 the format
    // chunk's size and 40 to 43 the data chunk's size; each one-byte edit pushes one of these past
    // the end.
    const struct {
        const char* name;
        Bytes bytes;
        WaveError expected;
    } cases[] = {
        {"empty", {}, WaveError::NotWave},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, WaveError::NotWave},
        {"riff header only", Bytes(good.begin(), good.begin() + 8), WaveError::Truncated},
        {"not a wave form", withByte(8, 'X'), WaveError::NotWave},
        {"riff size past the end", withByte(5, 0x10), WaveError::Truncated},
        {"riff size below the form",
         [&] {
             Bytes b = good;
             b[4] = 2;
             b[5] = b[6] = b[7] = 0;
             return b;
         }(),
         WaveError::NotWave},
        {"format chunk size past the end", withByte(16 + 3, 0x7F), WaveError::Truncated},
        {"data chunk size past the end", withByte(40 + 1, 0x01), WaveError::Truncated},
        {"file cut inside the data", Bytes(good.begin(), good.end() - 3), WaveError::Truncated},
        {"format chunk too short", Riff(shortFormat), WaveError::BadFormat},
        {"zero channels", Wave(zeroChannels, kFourSamples), WaveError::BadFormat},
        {"extension past its chunk", Wave(lyingExtra, kFourSamples), WaveError::BadFormat},
        {"no format", Riff(noFormat), WaveError::NoFormat},
        {"no data", Riff(noData), WaveError::NoData},
        {"24-bit pcm", Wave(PcmFormat(1, 24), Bytes(6, 0)), WaveError::Unsupported},
        {"six channels", Wave(PcmFormat(6, 16), Bytes(12, 0)), WaveError::Unsupported},
        {"more chunks than are walked before the format", ManyChunksFirst(kMostWaveChunks),
         WaveError::NoFormat},
    };
    for (const auto& c : cases) {
        WaveData wave;
        EXPECT_EQ(ReadWaveMemory(c.bytes, wave), c.expected) << c.name;
    }
}

TEST(WaveReader, ReadsFilesAndRefusesWhatIsNotARegularFile) {
    CTempDir dir;
    const Bytes bytes = Wave(PcmFormat(1, 8), kFourSamples);
    dir.Write("a.wav", std::string(bytes.begin(), bytes.end()));
    WaveData wave;
    EXPECT_EQ(ReadWaveFile("a.wav", wave), WaveError::None);
    EXPECT_EQ(wave.samples, kFourSamples);
    EXPECT_EQ(ReadWaveFile("missing.wav", wave), WaveError::CannotOpen);
    EXPECT_EQ(ReadWaveFile(".", wave), WaveError::CannotOpen);
    EXPECT_EQ(ReadWaveFile("/dev/zero", wave), WaveError::CannotOpen);
    EXPECT_EQ(ReadWaveFile("file://a.wav", wave), WaveError::CannotOpen);
}

// A file that is no sound was read whole before it was looked at: a slot's
// 120 MB file of zeros, played as an ambient sound on every tick, took half
// a second of each. The header is read first, and the samples only of a
// sound that plays and fits.
TEST(WaveReader, ReadsTheSamplesOnlyOfAPlayableSoundThatFits) {
    constexpr std::uint32_t kLarge = 64u << 20;
    CTempDir dir;
    // All zeros lack the RIFF header; the chunk file has more empty chunks than are walked before
    // a format.
    WriteSparse(dir, "zeros.wav", {}, kLarge);
    WriteSparse(dir, "chunks.wav", ManyChunksFirst(kMostWaveChunks), kLarge);
    const Bytes header = WaveHeader(PcmFormat(1, 16), kLarge);
    WriteSparse(dir, "large.wav", header, header.size() + kLarge);
    const Bytes wideHeader = WaveHeader(PcmFormat(1, 24), kLarge);
    WriteSparse(dir, "wide.wav", wideHeader, wideHeader.size() + kLarge);
    const struct {
        const char* name;
        std::uint64_t mostSampleBytes;
        WaveError expected;
    } cases[] = {
        {"zeros.wav", kMostWaveSampleBytes, WaveError::NotWave},
        {"chunks.wav", kMostWaveSampleBytes, WaveError::NoFormat},
        {"large.wav", kLarge - 1, WaveError::TooLarge},
        {"wide.wav", kMostWaveSampleBytes, WaveError::Unsupported},
    };
    for (const auto& c : cases) {
        WaveData wave;
        const CBytesRead read;
        // Every refusal must leave samples empty and read under 64 KiB of a 64 MiB file.
        EXPECT_EQ(ReadWaveFile((dir.Path() / c.name).string(), wave, c.mostSampleBytes), c.expected)
            << c.name;
        EXPECT_TRUE(wave.samples.empty()) << c.name;
        EXPECT_LT(read.Get(), 64 << 10) << c.name;
    }
    // At its bound the sound is read, once.
    WaveData wave;
    const CBytesRead read;
    ASSERT_EQ(ReadWaveFile((dir.Path() / "large.wav").string(), wave, kLarge), WaveError::None);
    EXPECT_EQ(wave.samples.size(), kLarge);
    // The samples plus under 64 KiB of header reads: reading the data twice would pass this bound.
    EXPECT_LT(read.Get(), kLarge + (64 << 10));
}

TEST(WaveReader, TheSampleSoundsArePlayableMono) {
    // The bundled sound effects must read as mono with samples.
    for (const char* name : {"data/soundfx/beep.wav", "data/soundfx/beep2.wav"}) {
        WaveData wave;
        ASSERT_EQ(ReadWaveFile(SourcePath(name), wave), WaveError::None) << name;
        EXPECT_EQ(wave.format.channels, 1) << name;
        EXPECT_FALSE(wave.samples.empty()) << name;
    }
}
