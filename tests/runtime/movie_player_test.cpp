/*
 * Plays small movies made with ffmpeg through the media thread and a recording screen. It checks
 * frame order, timing, dropped frames, memory, sound, volume and suspension, and the error paths
 * for broken, missing, refused and badly named movies. A test installs a movie and, if needed,
 * starts MediaThreadProc on a std::thread. It then asks the engine to play the movie and calls
 * StartRequestedMovie; after that it polls PresentMovie to hand decoded frames to
 * CRecordingScreen. Shared state lives in globals such as g_moviePlaying, g_resyncPending and
 * g_inputResetPending, which tests clear before the step they check. TearDown quits the engine and
 * joins the media thread before the sound fixture is torn down.
 */
#include "core/files/file_namers.h"
#include "core/files/origin.h"
#include "platform/ffmpeg/ffmpeg_movies.h"
#include "platform/movie/movie_decoder.h"
#include "runtime/media/media_thread.h"
#include "tests/runtime/sound_fixture.h"
#include "tests/support/process_memory.h"

#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

namespace {

// Records what the movie player asks of the graphics side.
class CRecordingScreen : public CMovieScreen {
public:
    // Returns acceptMovies, so a test can make the screen refuse a movie; width and height keep
    // the size of the last movie begun.
    bool BeginMovie(int width, int height) override {
        ++begun;
        this->width = width;
        this->height = height;
        return acceptMovies;
    }
    // Records frame indices in the order shown, so tests can check the ordering and see which
    // frames were skipped; each frame must carry four bytes per pixel.
    bool ShowMovieFrame(const platform::MovieFrame& frame) override {
        indices.push_back(frame.index);
        EXPECT_EQ(frame.rgba.size(), static_cast<std::size_t>(frame.width * frame.height * 4));
        return true;
    }
    void EndMovie() override { ++ended; }

    bool acceptMovies = true;
    int begun = 0;
    int ended = 0;
    int width = 0;
    int height = 0;
    std::vector<std::int64_t> indices;
};

// Movies made once for the suite with ffmpeg: 64x48 test pictures at 25
// frames a second, "short" (1 s, 25 frames), "long" (4 s) and "sound" (1 s
// with a sound track), and "large": five frames of 1024x768.
class MoviePlayerTest : public SoundFixture {
protected:
    // Removes the shared movie folder once, after every test of the suite; the movies are kept
    // between tests so each kind is made only once.
    static void TearDownTestSuite() {
        if (!movies_.empty())
            std::filesystem::remove_all(movies_);
        movies_.clear();
    }

    void SetUp() override {
        SoundFixture::SetUp();
        // Set after the sound fixture's SetUp so the player hands its frames to this test's
        // recording screen.
        SetMovieScreen(&screen);
    }

    void TearDown() override {
        // Quit makes the media thread's loop return; the join comes before the sound fixture's
        // teardown, so the thread never runs on state that is being torn down.
        if (mediaThread_.joinable()) {
            engine->Quit();
            mediaThread_.join();
        }
        SoundFixture::TearDown();
    }

    // Copies a made movie into the game's folder under `name`.
    void Install(const std::string& kind, const std::string& name) {
        // The parent path of name, such as data/movies, is created first; copy_file with default
        // options fails if the target exists, so each name is installed once per test.
        const std::string made = Made(kind);
        std::filesystem::create_directories(std::filesystem::path(name).parent_path());
        std::filesystem::copy_file(made, name);
    }

    static std::string Made(const std::string& kind) {
        // The temporary folder is made on first use and shared by the whole suite through the
        // static movies_.
        if (movies_.empty()) {
            char pattern[] = "/tmp/korva-runtime-movies-XXXXXX";
            if (::mkdtemp(pattern))
                movies_ = pattern;
        }
        const std::string path = movies_ + "/" + kind + ".avi";
        // Each kind is made at most once; later calls return the file already there.
        if (!std::filesystem::exists(path)) {
            std::string command = "ffmpeg -v error -y -f lavfi -i testsrc=size=";
            // The large kind lasts 0.2 s at 25 frames a second, which is five frames of 1024x768;
            // the others are 64x48, lasting 4 s for long and 1 s otherwise.
            command += kind == "large" ? "1024x768:rate=25:duration=0.2 " : "64x48:rate=25:duration=";
            if (kind != "large")
                command += kind == "long" ? "4 " : "1 ";
            // A second input, a one-second 440 Hz sine at 22050 Hz stored as 16-bit PCM, gives the
            // movie its sound track.
            if (kind == "sound")
                command += "-f lavfi -i sine=frequency=440:sample_rate=22050:duration=1 -c:a pcm_s16le ";
            // The bit-exact flags keep the output the same from run to run, and stdin is closed so
            // ffmpeg cannot wait on the terminal.
            command += "-c:v mpeg4 -vtag DIVX -fflags +bitexact -flags:v +bitexact " + path + " </dev/null";
            EXPECT_EQ(std::system(command.c_str()), 0);
        }
        return path;
    }

    void StartMediaThread() {
        // Set on this thread before the thread starts; the quit test expects the media thread to
        // clear it when it ends.
        g_mediaThreadRunning = true;
        mediaThread_ = std::thread([this] { MediaThreadProc(*engine); });
    }

    // The main loop's part while a movie plays: show what the media thread
    // hands over until the movie ends (or the time runs out).
    void RunMainThreadUntilTheMovieEnds(double seconds) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (g_moviePlaying && std::chrono::steady_clock::now() < deadline) {
            PresentMovie();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A final call after g_moviePlaying drops hands over what is still pending, such as the
        // end of the movie and its last frame.
        PresentMovie();
    }

    std::string Log() const { return dir.Log(); }

    CRecordingScreen screen;
    std::thread mediaThread_;
    static std::string movies_;
};

std::string MoviePlayerTest::movies_;

} // namespace

TEST_F(MoviePlayerTest, AMoviePlaysToItsEndAtOneFrameATick) {
    Install("short", "data/movies/intro.divX");
    StartMediaThread();
    engine->PlayMovie("data/movies/intro.divX");
    // Cleared before the start so the expectation after playback shows that the movie's end sets
    // it.
    g_resyncPending = false;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(StartRequestedMovie(*engine));
    // Starting the movie consumes the pending request.
    EXPECT_EQ(engine->GetPendingMovie(), "");
    EXPECT_TRUE(g_moviePlaying);
    EXPECT_EQ(screen.begun, 1);
    EXPECT_EQ(screen.width, 64);
    EXPECT_EQ(screen.height, 48);

    RunMainThreadUntilTheMovieEnds(10.0);
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_FALSE(g_moviePlaying);
    EXPECT_TRUE(g_inputResetPending);
    EXPECT_TRUE(g_resyncPending);
    EXPECT_EQ(screen.ended, 1);
    // 25 frames over a second; a frame that came too late may be dropped,
    // but the order holds and the last frame is shown.
    ASSERT_FALSE(screen.indices.empty());
    EXPECT_GE(screen.indices.size(), 10u);
    EXPECT_LE(screen.indices.size(), 25u);
    EXPECT_EQ(screen.indices.back(), 24);
    for (std::size_t i = 1; i < screen.indices.size(); ++i)
        EXPECT_LT(screen.indices[i - 1], screen.indices[i]);
    // 25 frames at 25 a second take about a second; 0.9 leaves room for the clock's granularity.
    EXPECT_GE(took, 0.9);
    // The player's own count of frames shown matches what reached the screen.
    EXPECT_EQ(GetMovieFramesShown(), static_cast<long>(screen.indices.size()));
    // A movie that plays out does not quit the game, unlike the failed starts below.
    EXPECT_FALSE(engine->IsQuitting());
}

// A day or night movie plays now and then through a long game: what it
// decoded must not stay in memory once it is over.
TEST_F(MoviePlayerTest, AFinishedMovieKeepsNoneOfItsFrames) {
    Install("short", "data/movies/night.avi");
    Install("large", "data/movies/day.avi");
    StartMediaThread();
    const auto play = [this](const char* name) {
        engine->PlayMovie(name);
        ASSERT_TRUE(StartRequestedMovie(*engine));
        RunMainThreadUntilTheMovieEnds(10.0);
        ASSERT_FALSE(g_moviePlaying);
    };
    play("data/movies/night.avi"); // the decoder's one-time tables, with small frames
    const std::int64_t before = HeapBytesInUse();
    play("data/movies/day.avi");
    ASSERT_FALSE(screen.indices.empty());
    // A frame of this one is 3 MiB.
    EXPECT_LT(HeapBytesInUse() - before, 1 << 20);
}

TEST_F(MoviePlayerTest, FramesThatComeTooLateAreDropped) {
    Install("short", "data/movies/intro.divX");
    StartMediaThread();
    engine->PlayMovie("data/movies/intro.divX");
    StartRequestedMovie(*engine);
    // A main thread that shows a frame only every 150 ms keeps to the
    // movie's time by skipping frames, and still ends with the last one.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (g_moviePlaying && std::chrono::steady_clock::now() < deadline) {
        PresentMovie();
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
    PresentMovie();
    EXPECT_FALSE(g_moviePlaying);
    ASSERT_FALSE(screen.indices.empty());
    // At one present per 150 ms, a one-second movie sees about seven presents before it ends, so
    // at most 12 frames shown means most of the 25 were skipped.
    EXPECT_LE(screen.indices.size(), 12u) << testing::PrintToString(screen.indices);
    EXPECT_EQ(screen.indices.back(), 24);
    for (std::size_t i = 1; i < screen.indices.size(); ++i)
        EXPECT_LT(screen.indices[i - 1], screen.indices[i]);
}

TEST_F(MoviePlayerTest, AMovieWithSoundStopsTheMusicAndPlaysOut) {
    WriteTone("data/music/tone.ogg", 1.0);
    engine->PlayMusic("data/music/tone.ogg", 0);
    // The music stream exists only after UpdateMusic, as the next assertion checks.
    UpdateMusic(*engine);
    ASSERT_NE(GetMusicStream(), nullptr);

    Install("sound", "data/movies/talk.avi");
    StartMediaThread();
    engine->PlayMovie("data/movies/talk.avi");
    EXPECT_TRUE(StartRequestedMovie(*engine));
    // Starting a movie with a sound track drops the music stream at once.
    EXPECT_EQ(GetMusicStream(), nullptr);
    EXPECT_TRUE(g_moviePlaying);
    RunMainThreadUntilTheMovieEnds(10.0);
    EXPECT_FALSE(g_moviePlaying);
    EXPECT_FALSE(screen.indices.empty());
}

TEST_F(MoviePlayerTest, EscapeStopsTheMovieAndResetsInput) {
    Install("long", "data/movies/long.divX");
    StartMediaThread();
    engine->PlayMovie("data/movies/long.divX");
    StartRequestedMovie(*engine);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Waits until three frames have been shown, so the stop comes in the middle of the four-second
    // movie.
    while (screen.indices.size() < 3 && std::chrono::steady_clock::now() < deadline) {
        PresentMovie();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_GE(screen.indices.size(), 3u);
    // Cleared so the expectations after StopMediaLocked show that the stop sets them.
    g_inputResetPending = false;
    g_resyncPending = false;
    StopMediaLocked();
    EXPECT_FALSE(g_moviePlaying);
    EXPECT_TRUE(g_inputResetPending);
    EXPECT_TRUE(g_resyncPending);
    // The screen's EndMovie is checked after a present, the main loop's part.
    PresentMovie();
    EXPECT_EQ(screen.ended, 1);
    // Far fewer than the 100 frames of the four-second movie were shown.
    EXPECT_LT(screen.indices.size(), 100u);
}

TEST_F(MoviePlayerTest, QuittingStopsTheMovieAndEndsTheMediaThread) {
    Install("long", "data/movies/long.divX");
    StartMediaThread();
    engine->PlayMovie("data/movies/long.divX");
    StartRequestedMovie(*engine);
    ASSERT_TRUE(g_moviePlaying);
    // Quit alone, with no stop call, ends both the movie and the media thread's loop, so join
    // returns.
    engine->Quit();
    mediaThread_.join();
    EXPECT_FALSE(g_mediaThreadRunning);
    EXPECT_FALSE(g_moviePlaying);
}

TEST_F(MoviePlayerTest, ABrokenMovieGivesTheLoadErrorAndEndsAsIfPlayed) {
    // 4096 bytes of 'x' under a movie name: the file is found but cannot be decoded.
    dir.Write("data/movies/broken.divX", std::string(4096, 'x'));
    engine->PlayMovie("data/movies/broken.divX");
    // Returns true although nothing plays: the request counts as handled.
    EXPECT_TRUE(StartRequestedMovie(*engine));
    EXPECT_FALSE(g_moviePlaying);
    EXPECT_TRUE(g_inputResetPending);
    EXPECT_TRUE(g_resyncPending);
    EXPECT_NE(
        Log().find("Error Loading Movie File.\nPlease make sure the correct filters have been installed.\n"),
        std::string::npos)
        << Log();
    // A file that exists but cannot be opened as a movie quits the game after the message, unlike
    // a movie a saved game asks for.
    EXPECT_TRUE(engine->IsQuitting());
}

// A program that installs no decoder treats every movie as one it cannot
// open.
TEST_F(MoviePlayerTest, WithNoDecoderInstalledAMovieGivesTheLoadError) {
    Install("short", "data/movies/intro.divX");
    platform::SetMovieOpener(nullptr);
    engine->PlayMovie("data/movies/intro.divX");
    const bool started = StartRequestedMovie(*engine);
    // The decoder is put back before the expectations, so later tests of the suite have it again.
    platform::InstallFfmpegMovies();
    EXPECT_TRUE(started);
    EXPECT_FALSE(g_moviePlaying);
    // The screen is never asked to begin a movie.
    EXPECT_EQ(screen.begun, 0);
    EXPECT_NE(Log().find("Error Loading Movie File."), std::string::npos) << Log();
    EXPECT_TRUE(engine->IsQuitting());
}

TEST_F(MoviePlayerTest, AMissingMovieIsReportedFourTimesBeforeTheLoadError) {
    engine->PlayMovie("data/movies/none.divX");
    StartRequestedMovie(*engine);
    EXPECT_FALSE(g_moviePlaying);
    EXPECT_TRUE(engine->IsQuitting());
    const std::string log = Log();
    // Every box is logged in automated runs: four prompts (the same line
    // again, written once with its count), then the error.
    EXPECT_NE(log.find("Korva: Please insert game disc in drive D:.\nThe line above came 3 more times\n"
                       "Korva: Error Loading Movie File."),
              std::string::npos)
        << log;
}

TEST_F(MoviePlayerTest, AMissingAviMovieEndsWhenThePlayerQuitsAtThePrompt) {
    // Answers the box with cancel, so the player quits at the first prompt and the load error
    // never comes.
    const CBoxAnswer cancel("cancel");
    engine->PlayMovie("data/movies/none.avi");
    StartRequestedMovie(*engine);
    EXPECT_FALSE(g_moviePlaying);
    EXPECT_TRUE(g_inputResetPending);
    EXPECT_TRUE(engine->IsQuitting());
    EXPECT_EQ(Log().find("Error Loading Movie File."), std::string::npos);
}

TEST_F(MoviePlayerTest, OnlyNamesEndingInTheTwoExtensionsPlay) {
    struct Case {
        const char* name;
        bool valid;
    };
    // Only the final extension counts, and case matters: .AVI, .mpg and .divx are refused, while
    // a.avi.divX passes because it ends in .divX.
    for (const Case& c : {Case{"data/movies/a.AVI", false}, Case{"data/movies/a.avi.mpg", false},
                          Case{"data/movies/a.avi.divX", true}, Case{"data/movies/a.divx", false}}) {
        SCOPED_TRACE(c.name);
        const std::string before = Log();
        engine->PlayMovie(c.name);
        // The valid name has no file behind it, so a prompt follows; the cancel answer ends that
        // case.
        const CBoxAnswer cancel("cancel");
        StartRequestedMovie(*engine);
        const std::string added = Log().substr(before.size());
        const std::string invalid = std::string("Error playing video\n") + c.name + "\nInvalid Format\n";
        EXPECT_EQ(added.find(invalid) != std::string::npos, !c.valid) << added;
        EXPECT_FALSE(g_moviePlaying);
    }
}

// A saved game's script may ask for any movie: one that cannot start ends
// as if it had played, with a line in the log, and never ends the game nor
// asks for the disc.
TEST_F(MoviePlayerTest, AMovieASavedGameAsksForThatCannotStartEndsAsIfPlayed) {
    // Fills the file with varying, repeatable bytes that form no movie.
    std::string noise(3000, '\0');
    for (std::size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<char>((i * 2654435761u) >> 13);
    dir.Write("save/save1/x.avi", noise);
    struct Case {
        const char* name;
        const char* logged;
    };
    // Three ways a saved game can name a movie: a name with no extension, a file inside its slot
    // folder, and a missing file; each is logged and left out.
    for (const Case& c :
         {Case{"x", "Error playing video x: Invalid Format, named by saved game save1: left out\n"},
          Case{"save/save1/x.avi", "Error playing video save/save1/x.avi: "},
          Case{"data/movies/none.divX",
               "Missing file: data/movies/none.divX, named by saved game save1: left out\n"}}) {
        SCOPED_TRACE(c.name);
        const std::string before = Log();
        {
            // Both scopes cover only the PlayMovie call; the request is tagged with the slot that
            // named it and with its outside origin, and StartRequestedMovie acts on that tag after
            // the scopes have ended.
            const CNamedBy slot("saved game", "save1");
            const COriginScope outside(EOrigin::kOutside);
            engine->PlayMovie(c.name);
        }
        g_inputResetPending = false;
        EXPECT_TRUE(StartRequestedMovie(*engine));
        const std::string added = Log().substr(before.size());
        EXPECT_NE(added.find(c.logged), std::string::npos) << added;
        // No message-box line appears, so these requests never prompt.
        EXPECT_EQ(added.find("Korva:"), std::string::npos) << added;
        EXPECT_FALSE(g_moviePlaying);
        EXPECT_FALSE(engine->IsQuitting());
    }
}

TEST_F(MoviePlayerTest, AScreenThatCannotShowTheMovieEndsIt) {
    Install("short", "data/movies/intro.divX");
    // A screen that refuses the movie ends it with the texture error but does not quit the game,
    // unlike a file that cannot be decoded.
    screen.acceptMovies = false;
    engine->PlayMovie("data/movies/intro.divX");
    StartRequestedMovie(*engine);
    EXPECT_FALSE(g_moviePlaying);
    EXPECT_TRUE(g_resyncPending);
    EXPECT_NE(Log().find("Error Creating DivX Texture for Video\n"), std::string::npos);
    EXPECT_FALSE(engine->IsQuitting());
}

TEST_F(MoviePlayerTest, MovieNamesOutsideTheGameFolderAreRefused) {
    // A name leading out of the game folder is refused and logged, and the game carries on.
    engine->PlayMovie("../movies/intro.divX");
    StartRequestedMovie(*engine);
    EXPECT_FALSE(g_moviePlaying);
    EXPECT_TRUE(g_inputResetPending);
    EXPECT_NE(Log().find("Refused media file name: ../movies/intro.divX"), std::string::npos);
    EXPECT_FALSE(engine->IsQuitting());
}

TEST_F(MoviePlayerTest, StartingAMoviePausesTheAmbientStream) {
    WriteTone("data/music/wind.ogg", 1.0);
    OpenAmbientStream(*engine, "data/music/wind.ogg");
    ASSERT_NE(GetAmbientStream(), nullptr);
    Install("short", "data/movies/intro.divX");
    engine->PlayMovie("data/movies/intro.divX");
    StartRequestedMovie(*engine);
    // Starting a movie pauses the ambient stream; after the stop, the next UpdateAmbient resumes
    // it.
    EXPECT_TRUE(GetAmbientStream()->IsPaused());
    StopMediaLocked();
    UpdateAmbient(*engine);
    EXPECT_FALSE(GetAmbientStream()->IsPaused());
}

TEST_F(MoviePlayerTest, TheMovieVolumeSettingAppliesByKind) {
    Install("sound", "data/movies/talk.avi");
    Install("sound", "data/movies/talk.divX");
    struct Case {
        const char* name;
        int setting;
        int volume;
    };
    // ".divX": setting x 255 / 10; ".avi": the setting's attenuation as
    // gain, silent at setting 0.
    for (const Case& c : {Case{"data/movies/talk.divX", 7, 178}, Case{"data/movies/talk.avi", 10, 255},
                          Case{"data/movies/talk.avi", 5, 128}, Case{"data/movies/talk.avi", 0, 0}}) {
        SCOPED_TRACE(c.name);
        // For the .divX case, 7 × 255 / 10 = 1785 / 10 = 178 after integer division.
        engine->GetSettings().SetMovieVolume(c.setting);
        engine->PlayMovie(c.name);
        StartRequestedMovie(*engine);
        ASSERT_TRUE(g_moviePlaying);
        EXPECT_EQ(GetMovieSoundVolume(), c.volume) << c.setting;
        // Stopping resets the reported movie volume to −1, which the check after the loop
        // confirms.
        StopMediaLocked();
    }
    EXPECT_EQ(GetMovieSoundVolume(), -1);
}

TEST_F(MoviePlayerTest, AnAviMovieStandsStillWhileTheWindowIsInactive) {
    Install("short", "data/movies/intro.avi");
    StartMediaThread();
    engine->PlayMovie("data/movies/intro.avi");
    const auto start = std::chrono::steady_clock::now();
    StartRequestedMovie(*engine);
    // Suspended straight after starting, so at most the one frame decoded before the suspension
    // can appear.
    SuspendMovie();
    // A frame decoded before the suspension may still be shown; after it the
    // picture stands still.
    PresentMovie();
    const std::size_t shownBeforeSuspension = screen.indices.size();
    EXPECT_LE(shownBeforeSuspension, 1u);
    // 300 ms of presents bring no new frame, which shows the picture holds while suspended.
    for (int i = 0; i < 300; ++i) {
        PresentMovie();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(screen.indices.size(), shownBeforeSuspension);
    EXPECT_TRUE(g_moviePlaying);
    ResumeMovie();
    RunMainThreadUntilTheMovieEnds(10.0);
    EXPECT_FALSE(g_moviePlaying);
    ASSERT_FALSE(screen.indices.empty());
    EXPECT_EQ(screen.indices.back(), 24);
    // The one-second movie took more than 1.2 s in all, so the 300 ms spent suspended were added
    // to its time rather than skipped.
    EXPECT_GE(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 1.2);
}
