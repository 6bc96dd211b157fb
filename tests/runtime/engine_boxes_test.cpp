/*
 * Checks the engine's message boxes and missing-file prompts. It covers the insert-disc text with
 * its repeat count, fatal errors that quit, the OK and Cancel answers to a file error, boxes
 * raised on worker threads and shown by the main thread, session log appends, and the fatal-box
 * watch hook. Shown boxes are observed through the session log, where each appears after the
 * program's name and a colon. A CBoxAnswer in scope picks the answer a box gets.
 */
#include "platform/input_device.h"
#include "core/files/file_namers.h"
#include "core/files/files.h"
#include "runtime/engine.h"
#include "runtime/shell/file_error_prompt.h"
#include "tests/runtime/engine_fixture.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

// A folder such as "data2" gives disc 2, plain "data" gives no number, and the drive is the CD
// path without its slash. The same path in a row gets the short text four times and names the file
// on the fifth; a different path restarts the count.
TEST(FileErrorPrompt, SamePathRepeatedGetsTheShortTextFourTimesThenNamesTheFile) {
    ResetFileErrorPrompt();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ComposeFileErrorText("data2/levels/a.ls", "D:/"),
                  "Please insert game disc 2 in drive D:.\n");
    EXPECT_EQ(ComposeFileErrorText("data2/levels/a.ls", "D:/"),
              "Error reading file: data2/levels/a.ls\n\nPlease insert game disc 2 in drive D:.");

    // Another path in between restarts the count.
    EXPECT_EQ(ComposeFileErrorText("data/x.rs", "E:/"), "Please insert game disc in drive E:.");
    EXPECT_EQ(ComposeFileErrorText("data2/levels/a.ls", "D:/"), "Please insert game disc 2 in drive D:.\n");

    // Outside "data" the file is named at once.
    EXPECT_EQ(ComposeFileErrorText("save/x.gs", "D:/"),
              "Error reading file: save/x.gs\n\nPlease insert game disc in drive D:.");
    // These three calls plus the next make four short texts for data/x.rs, so the fifth call names
    // the file.
    for (int i = 0; i < 3; ++i)
        ComposeFileErrorText("data/x.rs", "E:/");
    EXPECT_EQ(ComposeFileErrorText("data/x.rs", "E:/"), "Please insert game disc in drive E:.");
    EXPECT_EQ(ComposeFileErrorText("data/x.rs", "E:/"),
              "Error reading file: data/x.rs\n\nPlease insert game disc in drive E:.");
}

// A fatal error quits and cancels a pending restart. It also releases the device even though a
// mouse hold is still counted.
TEST(EngineBoxes, FatalErrorSetsQuitClearsRestartAndReleasesTheHold) {
    CSaveFolder dir;
    CEngine engine;
    platform::QueuedInputDevice device;
    engine.GetInput().SetInputDevice(&device);
    engine.GetInput().AddMouseHold();
    engine.Restart();
    FatalError("Out of cheese.\n\nThe game will now exit.");
    EXPECT_TRUE(engine.IsQuitting());
    EXPECT_FALSE(engine.IsRestarting());
    EXPECT_FALSE(device.IsAcquired());
    EXPECT_NE(dir.Log().find("Korva: Out of cheese.\n\nThe game will now exit.\n"), std::string::npos);
}

// With no scripted answer the box is answered OK: the engine keeps running and keeps the hold.
// With Cancel in scope it quits, cancels the pending restart and logs the file name.
TEST(EngineBoxes, OkKeepsTheHoldAndCancelQuitsAndLogsTheFile) {
    CSaveFolder dir;
    CEngine engine;
    platform::QueuedInputDevice device;
    engine.GetInput().SetInputDevice(&device);
    engine.GetInput().AddMouseHold();
    engine.GetSettings().SetCdPath("D:/");

    engine.ReportFileError("data3/music/x.ogg");
    EXPECT_FALSE(engine.IsQuitting());
    EXPECT_TRUE(device.IsAcquired());
    EXPECT_EQ(engine.GetInput().GetMouseHoldCount(), 1);
    EXPECT_NE(dir.Log().find("Korva: Please insert game disc 3 in drive D:.\n"), std::string::npos);

    CBoxAnswer cancel("cancel");
    engine.Restart();
    engine.ReportFileError("data3/music/x.ogg");
    EXPECT_TRUE(engine.IsQuitting());
    EXPECT_FALSE(engine.IsRestarting());
    EXPECT_NE(dir.Log().find("Error reading file: data3/music/x.ogg\n"), std::string::npos);
}

// The prompt asks the player for a disc; the log tells the designer who
// named the file, once for each file missing in a row.
TEST(EngineBoxes, TheLogNamesWhoNamedAMissingFileOnceForEachFileInARow) {
    CSaveFolder dir;
    CEngine engine;
    ResetFileErrorPrompt();
    {
        const CNamedBy level("level", "grove");
        const CNamedBy entity("entity", "struc_oak");
        // The same file reported twice in a row is logged once, naming the CNamedBy scopes alive
        // at the time. After they end, the next missing file is logged with its path alone.
        engine.ReportFileError("data/models/grove/oak.rs");
        engine.ReportFileError("data/models/grove/oak.rs");
    }
    engine.ReportFileError("data/misc/missing.ini");
    const std::string log = dir.Log();
    const std::string named =
        "Missing file: data/models/grove/oak.rs, named by level grove, entity struc_oak\n";
    EXPECT_EQ(log.find(named), log.rfind(named)) << log;
    EXPECT_NE(log.find(named), std::string::npos) << log;
    EXPECT_NE(log.find("Missing file: data/misc/missing.ini\n"), std::string::npos) << log;
}

TEST(EngineBoxes, WorkerThreadBoxesAreShownByTheMainThread) {
    CSaveFolder dir;
    CEngine engine;
    // The worker's OK/Cancel box and its fatal error are both shown by this thread. Quitting can
    // be set before the fatal box is shown, which is why one more ShowHandedOverBoxes follows the
    // join.
    std::thread worker([&] {
        engine.AskOkCancel("Question from a worker");
        EXPECT_FALSE(engine.IsQuitting()); // answered OK
        FatalError("Worker failed");
    });
    // The main loop's part: show handed-over boxes until the worker is done.
    while (!engine.IsQuitting())
        engine.ShowHandedOverBoxes();
    worker.join();
    engine.ShowHandedOverBoxes(); // what came in after the loop ended
    const std::string log = dir.Log();
    ASSERT_NE(log.find("Korva: Worker failed\n"), std::string::npos);
    EXPECT_LT(log.find("Korva: Question from a worker\n"), log.find("Korva: Worker failed\n"));
}

// Each engine appends to the same session log instead of truncating it.
TEST(EngineBoxes, SessionLogIsAppendedToByEachEngine) {
    CSaveFolder dir;
    {
        CEngine engine;
        LogPrintf("first %d\n", 1);
    }
    {
        CEngine engine;
        LogPrintf("second\n");
    }
    EXPECT_EQ(dir.Log(), "first 1\nsecond\n");
}

// Without a save folder the session log cannot open, and the engine's constructor raises a fatal
// error that sets quitting.
TEST(EngineBoxes, UnopenableSessionLogIsFatal) {
    CTempDir dir; // no save folder
    CEngine engine;
    EXPECT_TRUE(engine.IsQuitting());
}

// A data file missing from the working folder is found under the CD path. A missing one prompts
// until Cancel, which quits and logs the file name.
TEST(EngineBoxes, MissingDataFileIsRetriedUnderTheDiscFolderUntilCancelled) {
    CSaveFolder dir;
    dir.Write("cd/data/found.rs", "x");
    CEngine engine;
    engine.GetSettings().SetCdPath("cd/");
    EXPECT_TRUE(OpenDataFile("data/found.rs"));
    EXPECT_EQ(dir.Log().find("Korva:"), std::string::npos);

    CBoxAnswer cancel("cancel");
    EXPECT_FALSE(OpenDataFile("data/missing.rs"));
    EXPECT_TRUE(engine.IsQuitting());
    const std::string log = dir.Log();
    EXPECT_NE(log.find("Korva: Please insert game disc in drive c:."), std::string::npos);
    EXPECT_NE(log.find("Error reading file: data/missing.rs\n"), std::string::npos);
}

namespace {

// Filled by the watch callback, which can run on the worker thread when that thread raises its
// box, hence the mutex.
std::vector<std::string> g_watched;
std::mutex g_watchedMutex;

void WatchBox(std::string_view text) {
    const std::lock_guard lock(g_watchedMutex);
    g_watched.emplace_back(text);
}

} // namespace

// The core's watch hears of each fatal box the engine shows once, before it
// is shown: one raised in the engine's constructor, one raised directly, and
// one a worker hands over to the main thread (told when raised, not again
// when shown).
TEST(EngineBoxes, TheFatalBoxWatchHearsOfEachBoxOnce) {
    g_watched.clear();
    const FatalBoxWatch before = SetFatalBoxWatch(WatchBox);
    {
        CTempDir dir; // no save folder: the log cannot open
        CEngine engine;
        EXPECT_TRUE(engine.IsQuitting());
    }
    {
        CSaveFolder dir;
        CEngine engine;
        engine.ShowFatalError("Raised here");
        std::thread worker([] { FatalError("Worker failed"); });
        worker.join();
        engine.ShowHandedOverBoxes();
        EXPECT_NE(dir.Log().find("Korva: Worker failed\n"), std::string::npos);
    }
    // SetFatalBoxWatch returns the watch it replaces, so restoring the earlier one hands back
    // WatchBox.
    EXPECT_EQ(SetFatalBoxWatch(before), WatchBox);
    ASSERT_EQ(g_watched.size(), 3u);
    EXPECT_TRUE(g_watched[0].starts_with("Cannot open session log file."));
    EXPECT_EQ(g_watched[1], "Raised here");
    EXPECT_EQ(g_watched[2], "Worker failed");
}
