// A save that fails or is cut short at any step of its writing leaves the
// slot holding one whole save, the old one or the new one, and the next
// start leaves no half-swapped slot behind. A load cut short leaves whole
// files in the running game's folder.
#include "core/files/durable_files.h"
#include "tests/world/save_slot_fixture.h"
#include "world/game/slot_swap.h"

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Every file below a folder, by relative path, with its contents.
using FolderContents = std::map<std::string, std::string>;

FolderContents ReadFolder(const fs::path& folder) {
    FolderContents contents;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file())
            continue;
        std::string text;
        ReadTextFile(it->path().string(), text);
        contents[fs::relative(it->path(), folder).string()] = text;
    }
    return contents;
}

// Names in save/ other than the slots and the running game.
std::vector<std::string> LeftoversInSaveFolder() {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator("save")) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with(".new") || name.ends_with(".old") || name.ends_with(".tmp"))
            names.push_back(name);
    }
    for (const auto& [path, text] : ReadFolder("save/current"))
        if (path.ends_with(".tmp"))
            names.push_back("current/" + path);
    return names;
}

// Counts the steps of the durable writes and fails (or stops the program
// at) the chosen one.
class StepCounter {
public:
    explicit StepCounter(int failAt, std::function<void()> onFail = {})
        : failAt_(failAt), onFail_(std::move(onFail)) {
        previous_ = SetFileStepCheck([this] {
            if (++steps_ != failAt_)
                return true;
            if (onFail_)
                onFail_();
            return false;
        });
    }
    ~StepCounter() { SetFileStepCheck(previous_); }
    bool Reached() const { return steps_ >= failAt_; }

private:
    int failAt_;
    int steps_ = 0;
    std::function<void()> onFail_;
    FileStepCheck previous_;
};

class SaveCrashTest : public SaveSlotTest {
protected:
    // A game that has visited town/inn and forest, saved once into save1
    // ("old"), then played on.
    void PlayAndSaveOnce() {
        StartPlaying();
        ASSERT_TRUE(game->SaveGame("save1", "old"));
        oldSave = ReadFolder("save/save1");
        SetGlobal("gold", "7");
        Level()->FindEntity("npc1")->GetVariable("hp")->SetString("2");
    }

    FolderContents oldSave;
};

TEST_F(SaveCrashTest, FailureAtEveryStepKeepsTheOldSaveOrTheNewOne) {
    PlayAndSaveOnce();
    std::vector<FolderContents> afterFailures;
    for (int step = 1;; ++step) {
        SCOPED_TRACE(step);
        bool saved = false;
        bool reached = false;
        {
            const StepCounter counter(step);
            saved = game->SaveGame("save1", "new");
            reached = counter.Reached();
        }
        if (!reached) {
            EXPECT_TRUE(saved);
            break;
        }
        EXPECT_FALSE(saved);
        afterFailures.push_back(ReadFolder("save/save1"));
        EXPECT_EQ(LeftoversInSaveFolder(), std::vector<std::string>{});
        ASSERT_LT(step, 200);
    }
    const FolderContents newSave = ReadFolder("save/save1");
    ASSERT_NE(newSave, oldSave);
    EXPECT_NE(newSave.at("globals.gs").find(" gold \"7\""), std::string::npos);
    EXPECT_EQ(newSave.at("description.txt"), "new");
    EXPECT_GT(afterFailures.size(), 10u);
    for (const FolderContents& slot : afterFailures)
        EXPECT_TRUE(slot == oldSave || slot == newSave);
}

TEST_F(SaveCrashTest, KilledAtEveryStepTheNextStartFindsOneWholeSave) {
    PlayAndSaveOnce();
    std::vector<FolderContents> afterCrashes;
    for (int step = 1;; ++step) {
        SCOPED_TRACE(step);
        constexpr int kCompleted = 3;
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            // The child dies at the chosen step as a killed program would:
            // nothing flushed, nothing cleaned up.
            const StepCounter counter(step, [] { _exit(1); });
            game->SaveGame("save1", "new");
            _exit(kCompleted);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        if (WEXITSTATUS(status) == kCompleted)
            break;
        // The slot's name holds a whole save even before the next start.
        afterCrashes.push_back(ReadFolder("save/save1"));
        RecoverSaveSlots();
        EXPECT_EQ(LeftoversInSaveFolder(), std::vector<std::string>{});
        afterCrashes.push_back(ReadFolder("save/save1"));
        ASSERT_LT(step, 200);
    }
    // The next pass starts with the whole new save.
    NextPass();
    const FolderContents newSave = ReadFolder("save/save1");
    EXPECT_EQ(LeftoversInSaveFolder(), std::vector<std::string>{});
    EXPECT_EQ(newSave.at("description.txt"), "new");
    EXPECT_GT(afterCrashes.size(), 20u);
    for (const FolderContents& slot : afterCrashes)
        EXPECT_TRUE(slot == oldSave || slot == newSave);
}

// The states a swap by two renames passes through, as a crash leaves them.
TEST_F(SaveCrashTest, NextStartFinishesOrRollsBackAnInterruptedSwap) {
    struct Case {
        const char* name;
        std::vector<const char*> folders; // each holds globals.gs naming itself
        const char* slotHolds;            // "" when the slot stays empty
    };
    const Case cases[] = {
        {"build cut short", {"save1", "save1.new"}, "save1"},
        {"old moved aside", {"save1.old", "save1.new"}, "save1.new"},
        {"new in place", {"save1", "save1.old"}, "save1"},
        {"only the old save", {"save1.old"}, "save1.old"},
        {"first save cut short", {"save1.new"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all("save");
        for (const char* folder : c.folders)
            dir.Write(std::string("save/") + folder + "/globals.gs", folder);
        dir.Write("save/current/globals.gs.tmp", "half");
        dir.Write("save/current/town/inn.ls.tmp", "half");
        dir.Write("save/current/globals.gs", "whole");
        RecoverSaveSlots();
        EXPECT_EQ(LeftoversInSaveFolder(), std::vector<std::string>{});
        if (*c.slotHolds)
            EXPECT_EQ(dir.Read("save/save1/globals.gs"), c.slotHolds);
        else
            EXPECT_FALSE(fs::exists("save/save1"));
        EXPECT_EQ(dir.Read("save/current/globals.gs"), "whole");
    }
}

TEST_F(SaveCrashTest, RunningGameFilesAreReplacedWhole) {
    PlayAndSaveOnce();
    const std::string globalsBefore = dir.Read("save/current/globals.gs");
    const std::string levelBefore = dir.Read("save/current/forest.ls");
    // The level state and the globals are written first, a step at a time.
    std::vector<std::pair<std::string, std::string>> seen;
    for (int step = 1; step <= 10; ++step) {
        const StepCounter counter(step);
        EXPECT_FALSE(game->SaveGame("save2", "x"));
        seen.emplace_back(dir.Read("save/current/globals.gs"), dir.Read("save/current/forest.ls"));
    }
    EXPECT_FALSE(game->SaveSlotExists("save2"));
    ASSERT_TRUE(game->SaveGame("save2", "x"));
    const std::string globalsAfter = dir.Read("save/current/globals.gs");
    const std::string levelAfter = dir.Read("save/current/forest.ls");
    ASSERT_NE(globalsAfter, globalsBefore);
    ASSERT_NE(levelAfter, levelBefore);
    for (const auto& [globals, level] : seen) {
        EXPECT_TRUE(globals == globalsBefore || globals == globalsAfter);
        EXPECT_TRUE(level == levelBefore || level == levelAfter);
    }
    EXPECT_EQ(LeftoversInSaveFolder(), std::vector<std::string>{});
}

// The running game's folder after a load that fails or is killed at any
// step: every file under its own name is whole, the running game's or the
// slot's; a load that reports failure changed nothing.
TEST_F(SaveCrashTest, ALoadCutShortAtAnyStepLeavesWholeFiles) {
    PlayAndSaveOnce();
    ASSERT_TRUE(game->SaveGame("save2", "running"));
    const FolderContents running = ReadFolder("save/current");
    ASSERT_EQ(running.size(), 3u);
    const auto restoreRunning = [&running, this] {
        fs::remove_all("save/current");
        for (const auto& [path, text] : running)
            dir.Write("save/current/" + path, text);
    };
    const auto expectWholeFiles = [&running, this] {
        for (const auto& [path, text] : ReadFolder("save/current")) {
            SCOPED_TRACE(path);
            const auto before = running.find(path);
            const auto saved = oldSave.find(path);
            EXPECT_TRUE((before != running.end() && before->second == text) ||
                        (saved != oldSave.end() && saved->second == text));
        }
        EXPECT_EQ(LeftoversInSaveFolder(), std::vector<std::string>{});
    };

    int failures = 0;
    for (int step = 1;; ++step) {
        SCOPED_TRACE(step);
        restoreRunning();
        bool loaded = false;
        bool reached = false;
        {
            const StepCounter counter(step);
            loaded = game->LoadGame("save1");
            reached = counter.Reached();
        }
        if (!reached) {
            ASSERT_TRUE(loaded);
            break;
        }
        ++failures;
        if (!loaded) {
            EXPECT_EQ(ReadFolder("save/current"), running);
        }
        expectWholeFiles();
        ASSERT_LT(step, 200);
    }
    // A whole load puts the slot's globals, description and level states
    // in place of the running game's.
    const FolderContents loaded = ReadFolder("save/current");
    for (const char* path : {"globals.gs", "forest.ls", "town/inn.ls", "description.txt"})
        EXPECT_EQ(loaded.at(path), oldSave.at(path)) << path;
    EXPECT_GT(failures, 10);

    int crashes = 0;
    for (int step = 1;; ++step) {
        SCOPED_TRACE(step);
        constexpr int kCompleted = 3;
        restoreRunning();
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            const StepCounter counter(step, [] { _exit(1); });
            game->LoadGame("save1");
            _exit(kCompleted);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        if (WEXITSTATUS(status) == kCompleted)
            break;
        ++crashes;
        RecoverSaveSlots();
        expectWholeFiles();
        ASSERT_LT(step, 200);
    }
    EXPECT_GT(crashes, 10);
}

} // namespace
