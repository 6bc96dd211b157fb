/*
 * Tests the movie decoder against small clips that ffmpeg makes on first use and keeps in one
 * temporary directory for the whole suite, and against shipped movies. Each test opens a file with
 * MovieDecoder::Open, reads GetInfo, calls Start, then polls TakeFrame or TakeFrameDue until
 * IsEnded. The sound track comes from TakeAudioSource and is read alongside the frames. Other
 * tests check that broken, non-local or special files are refused with an error, and that the dawn
 * and dusk movies look as the game needs, measured by mean brightness and the row of the brightest
 * spot.
 */
#include "platform/movie/movie_decoder.h"

#include "platform/ffmpeg/ffmpeg_movies.h"
#include "platform/tests/audio_test_support.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>
#include <thread>

using namespace platform;

namespace {

// Command prefix for every clip: a one-second test pattern of 64x48 at 25 frames a second, which
// is where the 25 frames, the size and the rate the tests expect come from. -y overwrites and the
// output path is appended last by Make.
constexpr const char* kVideo = "ffmpeg -v error -y -f lavfi -i testsrc=size=64x48:rate=25:duration=1 ";
// MPEG-4 video tagged DIVX, with bit-exact flags for encoder and video so the output does not vary
// between runs.
constexpr const char* kDivx = "-c:v mpeg4 -vtag DIVX -fflags +bitexact -flags:v +bitexact ";
// A second input, a one-second 440 Hz sine at 22050 Hz stored as 16-bit PCM, giving the mono 22050
// Hz track DeliversTheSoundTrack checks.
constexpr const char* kSound = "-f lavfi -i sine=frequency=440:sample_rate=22050:duration=1 -c:a pcm_s16le ";

void Make(const std::string& arguments, const std::string& output) {
    // Stdin comes from /dev/null so ffmpeg never waits on the terminal. An ASSERT in a helper only
    // returns from the helper, so the failure is recorded with the output path and the calling
    // test goes on.
    ASSERT_EQ(std::system((std::string(kVideo) + arguments + output + " </dev/null").c_str()), 0) << output;
}

// Takes every frame until the end, as a player would but without waiting
// for presentation times.
std::vector<MovieFrame> DecodeAll(MovieDecoder& movie) {
    std::vector<MovieFrame> frames;
    // The deadline turns a decoder that never ends into a short frame count instead of a hung
    // test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    movie.Start();
    while (!movie.IsEnded() && std::chrono::steady_clock::now() < deadline) {
        MovieFrame frame;
        // False means no frame is ready yet, not the end; the 1 ms sleep keeps the loop from
        // spinning while the decoder works.
        if (movie.TakeFrame(frame))
            frames.push_back(std::move(frame));
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return frames;
}

// The movies are made at first use and kept for the rest of the suite:
// m.avi (25 frames, no sound), b.divX (the same with reordered frames),
// s.avi (with a sound track of one second).
class MovieDecoderTest : public ::testing::Test {
protected:
    static void TearDownTestSuite() {
        // The whole directory goes once the suite is done, and clearing movies_ lets a later run
        // of the suite make a fresh one.
        if (!movies_.empty())
            std::filesystem::remove_all(movies_);
        movies_.clear();
    }

    static std::string Movie(const std::string& name) {
        if (movies_.empty()) {
            // mkdtemp replaces the XXXXXX in place, so pattern holds the new directory's name
            // afterwards.
            char pattern[] = "/tmp/korva-movies-XXXXXX";
            if (::mkdtemp(pattern))
                movies_ = pattern;
        }
        const std::string path = movies_ + "/" + name;
        // Each clip is encoded only once and then shared by every test that asks for it.
        if (!std::filesystem::exists(path)) {
            if (name == "m.avi")
                Make(kDivx, path);
            else if (name == "b.divX")
                Make(std::string(kDivx) + "-bf 2 -f avi ", path);
            else
                Make(std::string(kSound) + kDivx, path);
        }
        return path;
    }

    // Shared by all tests of the suite; empty until the first Movie call.
    static std::string movies_;
    // A scratch directory per test; tests write their own files through it and open them by
    // relative names.
    CTempDir dir;
};

std::string MovieDecoderTest::movies_;

} // namespace

TEST_F(MovieDecoderTest, DecodesEveryFrameInOrderAndEnds) {
    // Seeded with a value other than None so the check below proves Open wrote the error.
    MovieError error = MovieError::NotAMovie;
    auto movie = MovieDecoder::Open(Movie("m.avi"), &error);
    ASSERT_NE(movie, nullptr) << DescribeMovieError(error);
    EXPECT_EQ(error, MovieError::None);
    const MovieInfo& info = movie->GetInfo();
    EXPECT_EQ(info.width, 64);
    EXPECT_EQ(info.height, 48);
    EXPECT_DOUBLE_EQ(info.frameRate, 25.0);
    EXPECT_EQ(info.frameCount, 25);
    EXPECT_FALSE(info.hasAudio);
    EXPECT_EQ(movie->TakeAudioSource(), nullptr);

    const auto frames = DecodeAll(*movie);
    ASSERT_EQ(frames.size(), 25u);
    EXPECT_TRUE(movie->IsEnded());
    // The decoder's own count must match what was taken: no frame dropped or doubled.
    EXPECT_EQ(movie->GetDecodedFrameCount(), 25);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i].index, static_cast<std::int64_t>(i));
        // Presentation time is index over rate, so frame 12 is at 12 / 25 = 0.48 s.
        EXPECT_DOUBLE_EQ(frames[i].time, static_cast<double>(i) / 25.0);
        // Four bytes per pixel: 64 * 48 * 4 = 12288 bytes.
        ASSERT_EQ(frames[i].rgba.size(), 64u * 48u * 4u);
    }
    // The test pattern's frames differ from one another, are opaque and
    // not black.
    EXPECT_NE(frames[0].rgba, frames[12].rgba);
    unsigned long sum = 0;
    for (std::size_t p = 0; p < frames[0].rgba.size(); p += 4) {
        EXPECT_EQ(frames[0].rgba[p + 3], 255);
        sum += frames[0].rgba[p] + frames[0].rgba[p + 1] + frames[0].rgba[p + 2];
    }
    // The bound is an average red plus green plus blue above 100 per pixel over all 3072 pixels.
    EXPECT_GT(sum, 64u * 48u * 100u);
}

TEST_F(MovieDecoderTest, ReorderedFramesComeOutAtTheFinalFlush) {
    auto movie = MovieDecoder::Open(Movie("b.divX")); // an AVI file, whatever the name
    ASSERT_NE(movie, nullptr);
    // All 25 frames must come out, including those the decoder holds back for reordering until the
    // end of the stream flushes them.
    EXPECT_EQ(DecodeAll(*movie).size(), 25u);
}

TEST_F(MovieDecoderTest, FramesAreDueByTheirIndex) {
    auto movie = MovieDecoder::Open(Movie("m.avi"));
    movie->Start();
    // Waiting for five decoded frames makes the answers below depend only on the due times, not on
    // how far decoding has got.
    while (movie->GetDecodedFrameCount() < 5)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    MovieFrame frame;
    ASSERT_TRUE(movie->TakeFrameDue(0.0, frame));
    EXPECT_EQ(frame.index, 0);
    // Frame 1 is due at 1 / 25 = 0.04 s, so nothing is due just before it.
    EXPECT_FALSE(movie->TakeFrameDue(0.039, frame));
    // A late player skips to the newest frame that is due.
    ASSERT_TRUE(movie->TakeFrameDue(0.125, frame));
    EXPECT_EQ(frame.index, 3);
}

TEST_F(MovieDecoderTest, DeliversTheSoundTrack) {
    auto movie = MovieDecoder::Open(Movie("s.avi"));
    ASSERT_NE(movie, nullptr);
    const MovieInfo& info = movie->GetInfo();
    ASSERT_TRUE(info.hasAudio);
    EXPECT_EQ(info.audioChannels, 1);
    EXPECT_EQ(info.audioRate, 22050);
    auto sound = movie->TakeAudioSource();
    ASSERT_NE(sound, nullptr);
    // The sound source is handed over only once.
    EXPECT_EQ(movie->TakeAudioSource(), nullptr);

    std::size_t samples = 0;
    std::size_t frames = 0;
    std::vector<std::int16_t> buffer(1024);
    movie->Start();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Frames and sound are both drained on each pass until both have ended.
    while (!(movie->IsEnded() && sound->IsEnded()) && std::chrono::steady_clock::now() < deadline) {
        MovieFrame frame;
        frames += movie->TakeFrame(frame) ? 1 : 0;
        samples += sound->Read(buffer);
    }
    EXPECT_EQ(frames, 25u);
    // Tolerance of one buffer's worth of samples around one second at 22050 Hz.
    EXPECT_NEAR(static_cast<double>(samples), 22050.0, 1024.0);
}

TEST_F(MovieDecoderTest, TheSoundTrackPlaysThroughAStreamPlayer) {
    auto movie = MovieDecoder::Open(Movie("s.avi"));
    SoundDevice device;
    ASSERT_TRUE(device.OpenLoopback(audio_test::kRate));
    // The player pulls its samples from the movie's sound source.
    StreamPlayer player(device, movie->TakeAudioSource());
    ASSERT_TRUE(player.IsValid());
    movie->Start();
    player.Play();
    // Decoding is under way before the player is serviced.
    while (movie->GetDecodedFrameCount() < 3)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    player.Service();
    // An RMS above 1000 over 0.1 s of loopback output means the sine reached the device, not
    // silence.
    EXPECT_GT(audio_test::RenderRms(device, 0.1), 1000.0);
}

TEST_F(MovieDecoderTest, AnUntakenSoundTrackIsDroppedAndAStoppedMovieEnds) {
    auto movie = MovieDecoder::Open(Movie("s.avi"));
    // The sound track is never taken here, and decoding must still reach all 25 frames and the
    // end.
    EXPECT_EQ(DecodeAll(*movie).size(), 25u);

    auto stopped = MovieDecoder::Open(Movie("s.avi"));
    // Taken but never read, so its samples pile up while the video decodes.
    auto sound = stopped->TakeAudioSource(); // taken, never read
    stopped->Start();
    while (stopped->GetDecodedFrameCount() < 8)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // After Stop and draining what was queued the movie must count as ended though the file was
    // not played to its end.
    stopped->Stop();
    MovieFrame frame;
    while (stopped->TakeFrame(frame)) {
    }
    EXPECT_TRUE(stopped->IsEnded());
    // The test hangs here if destroying the decoder does not release its worker.
    stopped.reset(); // joins a worker that waited on a full queue
}

TEST_F(MovieDecoderTest, WithoutSoundWhenAskedSo) {
    // The third argument opens the file without its sound track, so hasAudio is false although
    // s.avi has one.
    auto movie = MovieDecoder::Open(Movie("s.avi"), nullptr, false);
    ASSERT_NE(movie, nullptr);
    EXPECT_FALSE(movie->GetInfo().hasAudio);
}

TEST_F(MovieDecoderTest, BrokenFilesFailCleanly) {
    std::ifstream in(Movie("m.avi"), std::ios::binary);
    const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Starts like an AVI file but holds no movie.
    dir.Write("text.avi", "RIFF nonsense that is not a movie at all");
    dir.Write("empty.avi", "");
    // Only the first 200 bytes: the headers are cut short.
    dir.Write("header.avi", good.substr(0, 200));
    std::string scrambled = good;
    // Flips bits in every seventh byte from offset 300 on, leaving the first 300 bytes intact.
    for (std::size_t i = 300; i < scrambled.size(); i += 7)
        scrambled[i] = static_cast<char>(scrambled[i] ^ 0x5A);
    dir.Write("scrambled.avi", scrambled);
    // A valid sound file of 0.1 s with no video, which must be refused as a movie.
    ASSERT_EQ(std::system("sox -n -r 8000 -c 1 tone.wav synth 0.1 sine 440 2>/dev/null"), 0);

    for (const char* name : {"text.avi", "empty.avi", "header.avi", "tone.wav"}) {
        MovieError error = MovieError::None;
        EXPECT_EQ(MovieDecoder::Open(name, &error), nullptr) << name;
        EXPECT_NE(error, MovieError::None) << name;
    }

    // A file that is damaged after its headers opens and plays what it can.
    dir.Write("cut.avi", good.substr(0, good.size() / 2));
    for (const char* name : {"cut.avi", "scrambled.avi"}) {
        // These may or may not open; when one does, decoding must end with no more frames than the
        // file holds instead of hanging.
        if (auto movie = MovieDecoder::Open(name)) {
            EXPECT_LE(DecodeAll(*movie).size(), 25u) << name;
            EXPECT_TRUE(movie->IsEnded()) << name;
        }
    }
}

TEST_F(MovieDecoderTest, OnlyLocalFilesAreOpened) {
    std::filesystem::copy_file(Movie("m.avi"), "m.avi");
    // A named pipe next to the copied movie, to check that only regular files are taken.
    ASSERT_EQ(::mkfifo("fifo.avi", 0600), 0);
    // URLs, protocol prefixes, a device, a pipe, a directory, a missing name and an empty one all
    // fail with CannotOpen; file:m.avi fails although m.avi exists.
    for (const char* name : {"http://x/y.avi", "pipe:0", "file:m.avi", "file://m.avi", "fd:0", "/dev/zero",
                             "fifo.avi", ".", "missing.avi", ""}) {
        MovieError error = MovieError::None;
        EXPECT_EQ(MovieDecoder::Open(name, &error), nullptr) << name;
        EXPECT_EQ(error, MovieError::CannotOpen) << name;
    }
    EXPECT_NE(MovieDecoder::Open("./m.avi"), nullptr);
}

TEST_F(MovieDecoderTest, WithNoDecoderInstalledNoMovieOpens) {
    std::filesystem::copy_file(Movie("m.avi"), "m.avi");
    // With no opener installed nothing opens; the opener is installed again before any check so
    // later tests still have one.
    SetMovieOpener(nullptr);
    MovieError error = MovieError::None;
    const bool opened = MovieDecoder::Open("m.avi", &error) != nullptr;
    InstallFfmpegMovies();
    EXPECT_FALSE(opened);
    EXPECT_EQ(error, MovieError::CannotOpen);
    EXPECT_NE(MovieDecoder::Open("m.avi"), nullptr);
}

TEST_F(MovieDecoderTest, TheSampleMovieDecodesWithItsSound) {
    auto movie = MovieDecoder::Open(SourcePath("data/movies/logo.divX"));
    ASSERT_NE(movie, nullptr);
    EXPECT_TRUE(movie->GetInfo().hasAudio);
    EXPECT_EQ(movie->GetInfo().width, 160);
    // The shipped movie holds 50 frames.
    EXPECT_EQ(DecodeAll(*movie).size(), 50u);
}

namespace {

int PixelLuma(const MovieFrame& frame, int x, int y) {
    // Row-major RGBA: byte offset (y * width + x) * 4.
    const std::uint8_t* const p = &frame.rgba[(static_cast<std::size_t>(y) * frame.width + x) * 4];
    // Weights per thousand with integer division: pure white gives 255, pure red 255 * 299 / 1000
    // = 76.
    return (p[0] * 299 + p[1] * 587 + p[2] * 114) / 1000;
}

double MeanLuma(const MovieFrame& frame, int firstRow, int endRow) {
    double sum = 0.0;
    for (int y = firstRow; y < endRow; ++y)
        for (int x = 0; x < frame.width; ++x)
            sum += PixelLuma(frame, x, y);
    // Averages over rows firstRow up to but not including endRow, across the full width.
    return sum / (static_cast<double>(endRow - firstRow) * frame.width);
}

// The row of the frame's brightest spot: the middle of the rows that hold
// a pixel within a few levels of the brightest.
double BrightestRow(const MovieFrame& frame) {
    int brightest = 0;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            brightest = std::max(brightest, PixelLuma(frame, x, y));
    // Second pass over the same pixels; the brightest pixel itself qualifies, so count is at least
    // 1.
    double rows = 0.0;
    int count = 0;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            if (PixelLuma(frame, x, y) >= brightest - 8) {
                rows += y;
                ++count;
            }
    return rows / count;
}

} // namespace

// The clock plays these at dawn and at dusk over the level, which stands
// still meanwhile, in the middle of a fight as anywhere: a short scene of
// the sun rising and setting that comes in from dark and goes back to
// dark, never a flash of flat colour over the whole screen.
TEST_F(MovieDecoderTest, DawnAndDuskAreShortSoftScenesOfTheSun) {
    const struct {
        const char* path;
        bool rising;
    } movies[] = {{"data/movies/daytime.divX", true}, {"data/movies/nighttime.divX", false}};
    for (const auto& m : movies) {
        SCOPED_TRACE(m.path);
        auto movie = MovieDecoder::Open(SourcePath(m.path), nullptr, false);
        ASSERT_NE(movie, nullptr);
        const double rate = movie->GetInfo().frameRate;
        const std::vector<MovieFrame> frames = DecodeAll(*movie);
        ASSERT_GE(frames.size(), 8u);
        const int height = frames.front().height;

        // Frame count over rate is the length in seconds.
        EXPECT_LE(static_cast<double>(frames.size()) / rate, 2.0) << "short";
        EXPECT_LT(MeanLuma(frames.front(), 0, height), 40.0) << "comes in from dark";
        EXPECT_LT(MeanLuma(frames.back(), 0, height), 40.0) << "goes back to dark";
        double brightest = 0.0;
        for (std::size_t i = 1; i < frames.size(); ++i) {
            const double now = MeanLuma(frames[i], 0, height);
            brightest = std::max(brightest, now);
            // No step of more than 20 levels in mean brightness between neighbouring frames, so no
            // flash.
            EXPECT_LE(std::abs(now - MeanLuma(frames[i - 1], 0, height)), 20.0) << "frame " << i;
        }
        EXPECT_LT(brightest, 150.0) << "no glare";

        // In its middle: a sky over a dark ground, the sky lighter toward
        // the horizon than at its top, and a sun brighter than both.
        const MovieFrame& middle = frames[frames.size() / 2];
        // Bands of eighths of the height; for a height of 120 these are rows 0 to 15, 75 to 90 and
        // 105 to 120.
        const double top = MeanLuma(middle, 0, height / 8);
        const double rim = MeanLuma(middle, height * 5 / 8, height * 6 / 8);
        const double ground = MeanLuma(middle, height * 7 / 8, height);
        EXPECT_GT(rim, top + 10.0) << "the sky above the horizon";
        EXPECT_GT(rim, ground + 40.0) << "the ground dark under it";
        EXPECT_LT(BrightestRow(middle), height * 6.0 / 8.0) << "the sun in the sky";

        // The sun climbs at dawn and sinks at dusk.
        const double early = BrightestRow(frames[frames.size() / 4]);
        const double late = BrightestRow(frames[frames.size() * 3 / 4]);
        // Rows count downward, so a rising sun's row gets smaller between the quarter and
        // three-quarter frames.
        if (m.rising)
            EXPECT_LT(late, early - 10.0) << "the sun rises";
        else
            EXPECT_GT(late, early + 10.0) << "the sun sets";
    }
}
