// The real korva program, started as a child process on a virtual display
// of the test's own, in a fresh working folder that sees the repository's
// data/: it opens its window, writes save/, refuses a second copy, ends on a
// close request or Alt+F4, and restarts in the other display mode on
// Alt+Enter. Skipped without a display.
#include "tests/e2e/program_fixture.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

TEST_F(ProgramTest, RunsWindowedWritesItsFilesRefusesASecondCopyAndEndsOnClose) {
    dir_.Write("save/config.ini", "DisplayResolution = 0\nDisplayMode = 0\n");
    dir_.Write("save/session.log", "left from the last run\n");

    CKorvaProcess first;
    ASSERT_TRUE(first.Started());
    const std::optional<X11WindowInfo> window = WaitForWindowOfSize(first, 640, 480);
    ASSERT_TRUE(window) << "no 640x480 window titled Korva appeared";
    // The empty root of a fresh display is a grey weave; the frames are black.
    EXPECT_TRUE(WaitShown(
        [&] { return ReadX11Pixel(window->id, 1, 1) == 0 && ReadX11Pixel(window->id, 320, 240) == 0; }));
    EXPECT_TRUE(std::filesystem::exists(dir_.Path() / "save/session.log"));
    EXPECT_EQ(dir_.Read("save/session.log").find("left from the last run"), std::string::npos);

    CKorvaProcess second;
    EXPECT_EQ(second.WaitForExit(kTimeoutMs), 1);
    EXPECT_EQ(FindX11Windows("Korva").size(), 1u);
    // The refused copy touched nothing: the running copy's log is still there.
    EXPECT_TRUE(std::filesystem::exists(dir_.Path() / "save/session.log"));
    EXPECT_TRUE(first.IsRunning());

    ASSERT_TRUE(SendCloseRequest(window->id));
    EXPECT_EQ(first.WaitForExit(kTimeoutMs), 0);
    const std::string config = dir_.Read("save/config.ini");
    EXPECT_NE(config.find("DisplayMode = 0\n"), std::string::npos) << config;
    EXPECT_NE(config.find("DisplayResolution = 0\n"), std::string::npos) << config;
}

// What the libraries under the game print while it runs (here the sound
// library's start-up lines, asked for by its log level) goes into the
// session log as it is printed, and stays there when the program is
// killed: a crash keeps in the log what led to it.
TEST_F(ProgramTest, TheSessionLogTakesWhatIsPrintedWhileTheGameRunsAndKeepsItWhenKilled) {
    dir_.Write("save/config.ini", "DisplayResolution = 0\nDisplayMode = 0\n");
    setenv("ALSOFT_LOGLEVEL", "3", 1);
    {
        CKorvaProcess program;
        unsetenv("ALSOFT_LOGLEVEL");
        ASSERT_TRUE(program.Started());
        ASSERT_TRUE(WaitForWindowOfSize(program, 640, 480));
        EXPECT_TRUE(WaitForLog("Initializing library")) << Log();
        EXPECT_TRUE(program.IsRunning());
    } // killed
    EXPECT_NE(Log().find("Initializing library"), std::string::npos);
}

TEST_F(ProgramTest, AltEnterRestartsFullscreenAndAltF4Quits) {
    dir_.Write("save/config.ini", "DisplayResolution = 0\nDisplayMode = 0\n");

    CKorvaProcess program({"-qorp"});
    ASSERT_TRUE(program.Started());
    const std::optional<X11WindowInfo> windowed = WaitForWindowOfSize(program, 640, 480);
    ASSERT_TRUE(windowed);

    ASSERT_TRUE(SendKeys(windowed->id, "alt+Return"));
    // The next pass covers the private display's whole screen.
    const std::optional<X11WindowInfo> fullscreen = WaitForWindowOfSize(program, 1024, 768);
    ASSERT_TRUE(fullscreen) << "no fullscreen window after Alt+Enter";
    EXPECT_TRUE(program.IsRunning());

    ASSERT_TRUE(SendKeys(fullscreen->id, "alt+F4"));
    EXPECT_EQ(program.WaitForExit(kTimeoutMs), 0);
    const std::string config = dir_.Read("save/config.ini");
    EXPECT_NE(config.find("DisplayMode = 2\n"), std::string::npos) << config;
    // The restart kept the game; the next pass's game object took it up.
    EXPECT_NE(config.find("noerase_currentgame \"0\""), std::string::npos) << config;
}

// With the start-up movies seen, the main menu fades in and opens its doors;
// choosing Exit with the keys ends the program and clears the movie flags,
// so that the next run plays the movies again.
TEST_F(ProgramTest, StartsAtTheMainMenuAndItsExitButtonEndsTheProgram) {
    dir_.Write("save/config.ini",
               "DisplayResolution = 0\nDisplayMode = 0\n{\n vid_logo \"1\"\n vid_prologue \"1\"\n}\n");

    CKorvaProcess program;
    ASSERT_TRUE(program.Started());
    const std::optional<X11WindowInfo> window = WaitForWindowOfSize(program, 640, 480);
    ASSERT_TRUE(window);
    ASSERT_TRUE(WaitForOpenMainMenu(window->id)) << "the main menu did not open";

    // One key a pass of the game's loop, as a player types them; the doors
    // close before the program ends.
    ASSERT_TRUE(SendKeysOneByOne(window->id, "Right Down Down Return"));
    EXPECT_EQ(program.WaitForExit(kLongTimeoutMs), 0);
    const std::string config = dir_.Read("save/config.ini");
    EXPECT_NE(config.find("vid_logo \"0\""), std::string::npos) << config;
    EXPECT_NE(config.find("vid_prologue \"0\""), std::string::npos) << config;
}

// New game from the main menu: character creation, the seven points spent,
// Start, and the game begins on the sample level with its running game in
// save/current.
TEST_F(ProgramTest, ANewGameStartsFromCharacterCreation) {
    dir_.Write("save/config.ini",
               "DisplayResolution = 0\nDisplayMode = 0\n{\n vid_logo \"1\"\n vid_prologue \"1\"\n}\n");

    CKorvaProcess program;
    ASSERT_TRUE(program.Started());
    const std::optional<X11WindowInfo> window = WaitForWindowOfSize(program, 640, 480);
    ASSERT_TRUE(window);
    ASSERT_TRUE(WaitForOpenMainMenu(window->id)) << "the main menu did not open";
    EXPECT_TRUE(StartNewGame(window->id)) << "no game was started";
    ASSERT_TRUE(SendCloseRequest(window->id));
    EXPECT_EQ(program.WaitForExit(kTimeoutMs), 0);
    // Quitting ends the running game.
    EXPECT_FALSE(std::filesystem::exists(dir_.Path() / "save/current"));
}

// The sample's data but for the game's own character map, which the game
// then asks for on the disc: the data folder becomes one of links to the
// sample's files but that one. PutTheDataBack undoes it.
void LeaveOutTheCharacterMap(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    fs::remove(root / "data");
    fs::create_directories(root / "data/misc");
    for (const fs::directory_entry& entry : fs::directory_iterator(SourcePath("data")))
        if (entry.path().filename() != "misc")
            fs::create_directory_symlink(entry.path(), root / "data" / entry.path().filename());
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(SourcePath("data")) / "misc"))
        if (entry.path().filename() != "english.ini")
            fs::create_symlink(entry.path(), root / "data/misc" / entry.path().filename());
}

void PutTheDataBack(const std::filesystem::path& root) {
    std::filesystem::remove_all(root / "data");
    std::filesystem::create_directory_symlink(SourcePath("data"), root / "data");
}

// A data file that is missing: the insert-disc prompt answered with Cancel
// ends the program with status 1 and names the file in the log. The game's
// own character map is missing here (data/ is the sample's but for it);
// the language file the configuration names, missing too, is not asked
// for: the default is.
TEST_F(ProgramTest, CancelOnTheMissingFilePromptEndsWithStatus1) {
    LeaveOutTheCharacterMap(dir_.Path());
    dir_.Write("save/config.ini",
               "DisplayResolution = 0\nDisplayMode = 0\nLanguage = \"data/misc/missing.ini\"\n");
    setenv("KORVA_MSGBOX", "cancel", 1);
    CKorvaProcess program;
    ASSERT_TRUE(program.Started());
    EXPECT_EQ(program.WaitForExit(kTimeoutMs), 1);
    const std::string log = dir_.Read("save/session.log");
    EXPECT_NE(log.find("Please insert game disc in drive D:."), std::string::npos) << log;
    EXPECT_NE(log.find("Error reading file: data/misc/english.ini\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("Error reading file: data/misc/missing.ini"), std::string::npos) << log;
}

// SIGTERM and SIGINT (Ctrl+C in the terminal) end the program at any time:
// while the insert-disc prompt stands, a real box that waits for a player
// who is not there, it ends at once by the signal; in play it ends in order
// (its settings written) with the status a shell gives a signal's end.
TEST_F(ProgramTest, QuitSignalsEndTheProgramWhileABoxStandsAndInPlay) {
    struct SCase {
        const char* name;
        int signal;
        bool box;
    };
    for (const SCase& c :
         {SCase{"SIGTERM over the prompt", SIGTERM, true}, SCase{"SIGINT in play", SIGINT, false}}) {
        SCOPED_TRACE(c.name);
        dir_.Write("save/config.ini", "DisplayResolution = 0\nDisplayMode = 0\n");
        // The box: the prompt for the game's own character map.
        if (c.box)
            LeaveOutTheCharacterMap(dir_.Path());
        std::filesystem::remove(dir_.Path() / "save/session.log");
        // As a player runs it: real boxes, and the window library free to
        // take the signals.
        if (c.box)
            unsetenv("KORVA_MSGBOX");
        unsetenv("SDL_NO_SIGNAL_HANDLERS");
        CKorvaProcess program;
        setenv("KORVA_MSGBOX", "ok", 1);
        setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);
        ASSERT_TRUE(program.Started());
        // The box is a window of its own over the game's, with its caption.
        const auto shown = [&] { return FindX11Windows("Korva").size() == (c.box ? 2u : 1u); };
        ASSERT_TRUE(WaitUntil(shown, kLongTimeoutMs)) << (c.box ? "no box came up" : "no window");
        program.Signal(c.signal);
        const std::optional<int> status = program.WaitForExit(kTimeoutMs);
        if (c.box) {
            EXPECT_EQ(program.EndingSignal(), c.signal) << "status " << status.value_or(-1);
        } else {
            EXPECT_EQ(status, 128 + c.signal);
            EXPECT_NE(dir_.Read("save/config.ini").find("DisplayMode = 0\n"), std::string::npos);
        }
        // Nothing of it stays on the screen, the box neither.
        EXPECT_TRUE(WaitUntil([] { return FindX11Windows("Korva").empty(); }, kTimeoutMs));
        if (c.box)
            PutTheDataBack(dir_.Path());
    }
}

TEST(ProgramWithoutDisplay, SaysItCannotOpenAWindowAndEndsWithStatus1) {
    CTempDir dir;
    std::string previous;
    if (const char* display = std::getenv("DISPLAY"))
        previous = display;
    setenv("DISPLAY", ":9999", 1); // no server there
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("KORVA_MSGBOX", "ok", 1);
    std::optional<int> status;
    {
        CKorvaProcess program;
        status = program.WaitForExit(kTimeoutMs);
    }
    if (previous.empty())
        unsetenv("DISPLAY");
    else
        setenv("DISPLAY", previous.c_str(), 1);
    EXPECT_EQ(status, 1);
    EXPECT_NE(dir.Read("save/session.log").find("The game will now exit."), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "save/config.ini"));
}

} // namespace
