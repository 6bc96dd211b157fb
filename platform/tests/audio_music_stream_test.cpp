/*
 * Tests MusicStream on a loopback device, using Ogg Vorbis tones made with sox and copies edited
 * page by page to claim a false length or rate, or to lose a page. The fixture renders the mix in
 * 50 ms steps and calls Service before each step, as the feeder would. Windows gives the level of
 * each step. LongestQuietRun gives the longest near-silent stretch of the left channel. Edited
 * copies go through WriteEdited, which resolves the page layout, applies the edit and reseals the
 * pages before writing.
 */
#include "platform/audio/music_stream.h"
#include "platform/audio/vorbis_source.h"

#include "platform/tests/audio_test_support.h"
#include "tests/support/ogg_pages.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

using namespace platform;
using namespace audio_test;

namespace {

class MusicStreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Every test starts with the loopback device open at kRate and a one-second mono tone at
        // 22050 Hz; if sox fails, the test stops here.
        ASSERT_TRUE(device.OpenLoopback(kRate));
        ASSERT_EQ(std::system("sox -n -r 22050 -c 1 tone.ogg synth 1 sine 440 2>/dev/null"), 0);
    }

    // Levels of consecutive 50 ms windows of the mix, the stream fed
    // between windows as its feeder would be in real time.
    std::vector<double> Windows(MusicStream& stream, int count) {
        std::vector<double> levels;
        for (int i = 0; i < count; ++i) {
            stream.Service();
            levels.push_back(RenderRms(device, 0.05));
        }
        return levels;
    }

    // The longest run of near-silent samples in the next `seconds` of the
    // left channel: a gap between two passes shows as a long run.
    std::size_t LongestQuietRun(MusicStream& stream, double seconds) {
        // 2205 stereo frames at 44100 Hz is 50 ms; stepping j by 2 visits left samples only.
        std::vector<std::int16_t> mix(2 * 2205);
        std::size_t longest = 0;
        std::size_t run = 0;
        // For example, 2.5 seconds gives 50 steps of 50 ms.
        for (int i = 0; i < static_cast<int>(seconds / 0.05); ++i) {
            stream.Service();
            device.RenderMix(mix);
            for (std::size_t j = 0; j < mix.size(); j += 2) {
                // A sample under 200 in magnitude lengthens the run, and any louder one resets it
                // to zero, so the run can span step boundaries.
                run = std::abs(mix[j]) < 200 ? run + 1 : 0;
                longest = std::max(longest, run);
            }
        }
        return longest;
    }

    // A file edited and saved under another name, its pages sealed again.
    template <typename Edit> void WriteEdited(const char* from, const char* name, Edit edit) {
        std::ifstream in(from, std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
        const std::vector<ogg_pages::Page> pages = ogg_pages::FindPages(bytes);
        // A failed assertion here returns from the helper only; the test goes on with the failure
        // recorded.
        ASSERT_GE(pages.size(), 3u);
        edit(bytes, pages);
        ogg_pages::SealPages(bytes);
        dir.Write(name, std::string(bytes.begin(), bytes.end()));
    }

    // The frame count a file claims is the granule position of its last
    // page, counted from its first page of sound: five seconds of tone fill
    // several pages, so the claim is taken as it stands.
    void WriteClaimingFrames(const char* name, std::int64_t frames) {
        // five.ogg is made once and reused by each later claim in the same test.
        if (!std::filesystem::exists("five.ogg")) {
            ASSERT_EQ(std::system("sox -n -r 22050 -c 1 five.ogg synth 5 sine 440 2>/dev/null"), 0);
        }
        WriteEdited("five.ogg", name,
                    [frames](std::vector<std::uint8_t>& bytes, const std::vector<ogg_pages::Page>& pages) {
                        ogg_pages::SetGranule(bytes, pages.back(), frames);
                    });
    }

    // The identification header (the first page's packet) holds the sample
    // rate as 32 unsigned bits at byte 12.
    void WriteWithRate(const char* name, std::uint32_t rate) {
        WriteEdited("tone.ogg", name,
                    [rate](std::vector<std::uint8_t>& bytes, const std::vector<ogg_pages::Page>& pages) {
                        // The rate is stored low byte first: step i writes bits 8i to 8i+7.
                        for (int i = 0; i < 4; ++i)
                            bytes[pages[0].bodyOffset + 12 + static_cast<std::size_t>(i)] =
                                static_cast<std::uint8_t>(rate >> (8 * i));
                    });
    }

    CTempDir dir;
    SoundDevice device;
};

} // namespace

TEST_F(MusicStreamTest, LengthIsExact) {
    auto stream = MusicStream::Open(device, "tone.ogg", false);
    ASSERT_NE(stream, nullptr);
    // 22050 frames at 22050 Hz is exactly 1000 ms.
    EXPECT_EQ(stream->GetLengthMs(), 1000);
    EXPECT_EQ(stream->GetSampleRate(), 22050);
    EXPECT_EQ(stream->GetChannels(), 1);
}

TEST_F(MusicStreamTest, PlayedOnceItEnds) {
    auto stream = MusicStream::Open(device, "tone.ogg", false);
    stream->Play();
    // 30 steps cover 1.5 seconds: the first 18 (up to 0.9 s) must sound, and those from 22 on
    // (after 1.1 s) must be silent; the four around the end at 1 s are not checked.
    const auto levels = Windows(*stream, 30);
    for (int i = 0; i < 18; ++i)
        EXPECT_GT(levels[i], 1000.0) << "window " << i;
    for (int i = 22; i < 30; ++i)
        EXPECT_LT(levels[i], kSilence) << "window " << i;
    EXPECT_FALSE(stream->IsPlaying());
}

TEST_F(MusicStreamTest, LoopingStreamsRestartWithoutAGap) {
    auto stream = MusicStream::Open(device, "tone.ogg", true);
    stream->Play();
    Settle(device);
    // At 44100 Hz, 8 samples is under 0.2 ms, so any longer pause where the loop restarts fails.
    EXPECT_LT(LongestQuietRun(*stream, 2.5), 8u);
    EXPECT_TRUE(stream->IsPlaying());
    stream->Stop();
    EXPECT_FALSE(stream->IsPlaying());
    Settle(device);
    EXPECT_LT(RenderRms(device, 0.05), kSilence);
}

TEST_F(MusicStreamTest, VolumeAndPause) {
    auto stream = MusicStream::Open(device, "tone.ogg", true);
    stream->Play();
    const double full = Windows(*stream, 4).back();
    // 51 of 255 is 0.2, so the level should fall to a fifth of full.
    stream->SetVolume(51);
    EXPECT_NEAR(Windows(*stream, 4).back() / full, 0.2, 0.02);
    stream->SetVolume(0);
    EXPECT_LT(Windows(*stream, 4).back(), kSilence);
    stream->SetVolume(300);
    // Volume is clamped to 255.
    EXPECT_EQ(stream->GetVolume(), 255);

    stream->SetPaused(true);
    EXPECT_TRUE(stream->IsPaused());
    // A paused stream still counts as playing.
    EXPECT_TRUE(stream->IsPlaying());
    EXPECT_LT(Windows(*stream, 4).back(), kSilence);
    stream->SetPaused(false);
    EXPECT_GT(Windows(*stream, 4).back(), 1000.0);
}

TEST_F(MusicStreamTest, TheFeederKeepsPlayingOnItsOwn) {
    auto stream = MusicStream::Open(device, "tone.ogg", true);
    stream->Play();
    // Rendered at twice real time with no help from this thread.
    for (int i = 0; i < 16; ++i) {
        // Each 25 ms sleep renders 50 ms of mix, with no Service call here, so only the stream's
        // own feeder can keep 0.8 seconds of mix filled.
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
        EXPECT_GT(RenderRms(device, 0.05), 1000.0) << "window " << i;
    }
}

TEST_F(MusicStreamTest, RefusesWhatItCannotPlay) {
    dir.Write("not.ogg", "this is text, not a stream");
    const struct {
        const char* name;
        StreamError expected;
    } cases[] = {
        {"missing.ogg", StreamError::CannotOpen},
        {"not.ogg", StreamError::NotVorbis},
        {".", StreamError::CannotOpen},
        {"http://localhost/tone.ogg", StreamError::CannotOpen},
        {"file:tone.ogg", StreamError::CannotOpen},
    };
    // Each name must fail with its own error; a directory and URL-like names are treated as file
    // names and fail to open.
    for (const auto& c : cases) {
        StreamError error = StreamError::None;
        EXPECT_EQ(MusicStream::Open(device, c.name, true, &error), nullptr) << c.name;
        EXPECT_EQ(error, c.expected) << c.name;
    }

    SoundDevice silent;
    StreamError error = StreamError::None;
    // A device that was never opened gives NoAudio even for a file that plays elsewhere.
    EXPECT_EQ(MusicStream::Open(silent, "tone.ogg", true, &error), nullptr);
    EXPECT_EQ(error, StreamError::NoAudio);
}

TEST_F(MusicStreamTest, TheSampleStreamsOpen) {
    for (const char* name : {"data/music/theme.ogg", "data/music/ambient_wind.ogg"}) {
        auto stream = MusicStream::Open(device, SourcePath(name), true);
        ASSERT_NE(stream, nullptr) << name;
        // Both bundled tracks must report exactly four seconds.
        EXPECT_EQ(stream->GetLengthMs(), 4000) << name;
    }
}

TEST_F(MusicStreamTest, LengthsUpToTwentyFourDaysAreExact) {
    // 2^32 frames at 22050 Hz: 194,783,097 ms, whose product with 1000
    // needs more than 32 bits.
    WriteClaimingFrames("long.ogg", std::int64_t{1} << 32);
    auto stream = MusicStream::Open(device, "long.ogg", false);
    ASSERT_NE(stream, nullptr);
    // 2^32 × 1000 / 22050 is about 194783097.3, rounded down.
    EXPECT_EQ(stream->GetLengthMs(), 194783097);
}

TEST_F(MusicStreamTest, AnImpossibleLengthIsRefusedAsDamaged) {
    // Past INT_MAX milliseconds, up to a claim whose product with 1000
    // overflows 64 bits.
    for (const std::int64_t frames : {std::int64_t{47351} << 20, std::int64_t{1} << 62, INT64_MAX}) {
        WriteClaimingFrames("damaged.ogg", frames);
        StreamError error = StreamError::None;
        EXPECT_EQ(MusicStream::Open(device, "damaged.ogg", true, &error), nullptr) << frames;
        // Each claim must be refused with no stream, never turned into a short or negative length.
        EXPECT_EQ(error, StreamError::Damaged) << frames;
    }
}

TEST_F(MusicStreamTest, ARateBeyondAnIntIsRefusedWhereTheFileOpens) {
    // 0x80000000 is one past INT_MAX and 0xFFFFFFFF the largest 32-bit value; neither fits an int.
    for (const std::uint32_t rate : {0x80000000u, 0xFFFFFFFFu}) {
        WriteWithRate("rate.ogg", rate);
        StreamError error = StreamError::None;
        EXPECT_EQ(MusicStream::Open(device, "rate.ogg", true, &error), nullptr) << rate;
        EXPECT_EQ(error, StreamError::BadRate) << rate;
        EXPECT_STREQ(DescribeStreamError(error), "unsupported sample rate");
    }
}

TEST_F(MusicStreamTest, AStreamEndsAtItsFirstHoleInsteadOfLooping) {
    // Ten seconds in three pages of sound; the middle one is lost, which the
    // decoder reports as a hole in the data.
    ASSERT_EQ(std::system("sox -n -r 22050 -c 1 ten.ogg synth 10 sine 440 2>/dev/null"), 0);
    WriteEdited("ten.ogg", "holed.ogg",
                [](std::vector<std::uint8_t>& bytes, const std::vector<ogg_pages::Page>& pages) {
                    // The tone file must have five pages, and pages[3] is removed whole: header
                    // and body.
                    ASSERT_EQ(pages.size(), 5u);
                    bytes.erase(bytes.begin() + static_cast<long>(pages[3].offset),
                                bytes.begin() + static_cast<long>(pages[3].offset + pages[3].size));
                });
    // 220500 frames is ten seconds of mono at 22050 Hz, one pass of the file.
    constexpr std::size_t kPass = 220500;
    for (const char* name : {"ten.ogg", "holed.ogg"}) {
        StreamError error = StreamError::None;
        const auto source = audio_detail::VorbisSource::Open(name, true, error);
        ASSERT_NE(source, nullptr) << name;
        std::vector<std::int16_t> block(4096);
        std::size_t total = 0;
        // Reads at most two passes. The intact looping file must still be running after them, and
        // the holed one must end before finishing its first pass.
        while (!source->IsEnded() && total < 2 * kPass)
            total += source->Read(block);
        if (std::string(name) == "ten.ogg") {
            EXPECT_FALSE(source->IsEnded()); // it loops on
        } else {
            EXPECT_TRUE(source->IsEnded());
            EXPECT_LT(total, kPass);
        }
    }
}
