// What a load or a save copies: the whole operation stays within its
// budget whatever the files' sizes, the globals and the level states are
// copied up to where their reader stops, and a slot's description and
// preview that do not open as files of the game's own are left out while
// its game loads.
#include "tests/support/tree_contents.h"
#include "tests/world/save_slot_fixture.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t kMegabyte = std::uintmax_t{1} << 20;

class SaveCopiesTest : public SaveSlotTest {
protected:
    // Adds levels to the visited-level list of a slot's globals (or of the
    // running game's globals file).
    void ListLevels(const std::string& globals, const std::vector<std::string>& levels) {
        std::string text = dir.Read(globals);
        const std::size_t end = text.rfind('}');
        ASSERT_NE(end, std::string::npos);
        int next = 0;
        while (text.find(" ls" + std::to_string(next) + " ") != std::string::npos)
            ++next;
        std::string entries;
        for (const std::string& level : levels)
            entries += " ls" + std::to_string(next++) + " \"" + level + "\"\n";
        dir.Write(globals, text.insert(end, entries));
    }

    // Sizes of the regular files below a folder, read without reading them.
    static std::map<std::string, std::uintmax_t> FileSizes(const std::string& folder) {
        std::map<std::string, std::uintmax_t> sizes;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file())
                sizes[entry.path().string()] = entry.file_size();
        return sizes;
    }
};

// A slot of a few kilobytes whose four level states are each filled up with
// holes to the most a state file may hold: loading it would write 256 MB.
// It is refused by the sizes of its files before anything is read or
// copied; the running game and the slot stay as they were.
TEST_F(SaveCopiesTest, ALoadThatWouldCopyPastItsBudgetIsRefusedBeforeAnythingIsCopied) {
    StartPlaying();
    ASSERT_TRUE(game->SaveGame("save3", "sparse"));
    // The load of the whole slot as the game saved it copies its files, no more.
    ASSERT_TRUE(game->LoadGame("save3"));
    std::int64_t slotBytes = 0;
    for (const auto& [path, size] : FileSizes("save/save3"))
        slotBytes += static_cast<std::int64_t>(size);
    EXPECT_EQ(game->GetCopiedBytes(), slotBytes);

    dir.Write("save/save3/cave.ls", dir.Read("save/save3/forest.ls"));
    dir.Write("save/save3/hill.ls", dir.Read("save/save3/forest.ls"));
    ListLevels("save/save3/globals.gs", {"cave", "hill"});
    for (const char* state : {"forest.ls", "town/inn.ls", "cave.ls", "hill.ls"})
        fs::resize_file(std::string("save/save3/") + state, 64 * kMegabyte);
    const auto slot = FileSizes("save/save3");

    SetGlobal("gold", "9");
    WriteCurrentGlobals();
    CLevel* const playing = Level();
    const auto current = FileSizes("save/current");
    const std::string globals = dir.Read("save/current/globals.gs");
    EXPECT_FALSE(game->LoadGame("save3"));
    EXPECT_EQ(Global("gold"), "9");
    EXPECT_EQ(Level(), playing);
    EXPECT_EQ(FileSizes("save/current"), current);
    EXPECT_EQ(dir.Read("save/current/globals.gs"), globals);
    EXPECT_EQ(FileSizes("save/save3"), slot);
    EXPECT_EQ(game->GetCopiedBytes(), 0);
    EXPECT_NE(dir.Log().find("Error: saved game save3 could not be read: its files hold more than a load "
                             "may copy"),
              std::string::npos);
    std::string reason;
    EXPECT_FALSE(game->CheckSaveSlot("save3", reason));
}

// The running game's level states, each within a file's bound, together
// more than a save may copy: the save fails, says so, copies no more than
// its budget, and the slot keeps its old save.
TEST_F(SaveCopiesTest, ASaveThatWouldCopyPastItsBudgetFailsAndTheSlotKeepsItsOldSave) {
    StartPlaying();
    ASSERT_TRUE(game->SaveGame("save3", "old"));
    const auto old = TreeContents("save/save3");
    const auto oldSizes = FileSizes("save/save3");

    SetGlobal("ls2", "cave");
    dir.Write("save/current/cave.ls", dir.Read("save/current/town/inn.ls"));
    const std::int64_t most = CGame::kMostCopiedBytes;
    for (const char* state : {"save/current/town/inn.ls", "save/current/cave.ls"})
        fs::resize_file(state, static_cast<std::uintmax_t>(most / 2 + 1));
    EXPECT_FALSE(game->SaveGame("save3", "new"));
    ASSERT_EQ(FileSizes("save/save3"), oldSizes);
    EXPECT_EQ(TreeContents("save/save3"), old);
    EXPECT_FALSE(fs::exists("save/save3.new"));
    EXPECT_GT(game->GetCopiedBytes(), most / 2);
    EXPECT_LE(game->GetCopiedBytes(), most);
    EXPECT_NE(dir.Log().find("Error: saving into save/save3 would copy more than " + std::to_string(most) +
                             " bytes"),
              std::string::npos);
}

// A reader of the globals or of a level state stops at the block's closing
// brace: whatever follows it (blanks, a word, a second block, a NUL, holes
// of a sparse file) is never read, and the slot loads. What the load copies
// into the running game ends at that brace and the line end the game
// writes after it, so the file as the game saved it comes across whole and
// the holes cost nothing.
TEST_F(SaveCopiesTest, TheGlobalsAndLevelStatesAreReadAndCopiedUpToTheirClosingBrace) {
    StartPlaying();
    ASSERT_TRUE(game->SaveGame("save3", "ends"));
    const std::vector<std::string> files = {"globals.gs", "town/inn.ls"};
    std::map<std::string, std::string> saved;
    for (const std::string& file : files)
        saved[file] = dir.Read("save/save3/" + file);
    const auto append = [this](const std::string& text) {
        return [this, text](const std::string& path) { dir.Write(path, dir.Read(path) + text); };
    };
    const std::vector<std::pair<const char*, std::function<void(const std::string&)>>> tails = {
        {"blanks", append(" \t\r\n\n  \r\n")},
        {"a word", append("x\n")},
        {"a second block", append("\n{\n}\n")},
        {"a NUL among blanks", append(std::string(" \0 \n", 4))},
        {"holes", [](const std::string& path) { fs::resize_file(path, 2 * kMegabyte); }},
        {"not even a line end",
         [this](const std::string& path) {
             const std::string text = dir.Read(path);
             dir.Write(path, text.substr(0, text.rfind('}') + 1));
         }},
    };
    for (const std::string& file : files) {
        const std::string path = "save/save3/" + file;
        for (const auto& [what, put] : tails) {
            SCOPED_TRACE(file + " followed by " + what);
            dir.Write(path, saved[file]);
            put(path);
            // The file as the game saved it, or less where it ends sooner.
            const std::string copied = dir.Read(path).substr(0, saved[file].size());
            SetGlobal("gold", "9");
            ASSERT_TRUE(game->LoadGame("save3"));
            EXPECT_EQ(Global("gold"), "1");
            EXPECT_EQ(dir.Read("save/current/" + file), copied);
            EXPECT_LT(game->GetCopiedBytes(), 64 * 1024);
            SetGlobal("currentlevel", "town/inn");
            game->LoadLevel();
            EXPECT_EQ(LevelVariable("marker"), "inn visited");
        }
        dir.Write(path, saved[file]);
    }
}

// A slot's description, screenshot and preview renderer are not its game: one
// that is a link, a folder, a pipe or larger than a saved game's file can be
// is left out (the load page shows no description or preview in its place),
// logged, and the game loads. Nothing the link leads to is read or changed.
TEST_F(SaveCopiesTest, ASlotsDescriptionAndPreviewThatDoNotOpenAreLeftOutAndTheGameLoads) {
    StartPlaying();
    dir.Write("outside/secret.txt", "secret");
    const auto outside = TreeContents("outside");
    const std::vector<std::pair<const char*, std::function<void(const std::string&)>>> kinds = {
        {"a link", [](const std::string& name) { fs::create_symlink("../../outside/secret.txt", name); }},
        {"a folder", [](const std::string& name) { fs::create_directory(name); }},
        {"a pipe", [](const std::string& name) { ASSERT_EQ(::mkfifo(name.c_str(), 0600), 0); }},
        {"a sparse gigabyte",
         [this](const std::string& name) {
             dir.Write(name, "x");
             fs::resize_file(name, std::uintmax_t{1} << 30);
         }},
    };
    for (const char* file : {"description.txt", "screenshot.tga", "screenshot.rs"}) {
        for (const auto& [kind, put] : kinds) {
            SCOPED_TRACE(std::string(file) + " " + kind);
            SetGlobal("gold", "1");
            ASSERT_TRUE(game->SaveGame("save6", "shared"));
            const std::string name = std::string("save/save6/") + file;
            fs::remove(name);
            put(name);
            SetGlobal("gold", "9");
            EXPECT_TRUE(game->LoadGame("save6"));
            EXPECT_EQ(Global("gold"), "1");
            EXPECT_EQ(LevelVariable("marker"), "forest");
            EXPECT_FALSE(fs::exists(fs::symlink_status(std::string("save/current/") + file)));
            EXPECT_NE(dir.Log().find("saved game save6 is loaded without " + name), std::string::npos);
            if (std::string(file) == "description.txt") {
                EXPECT_EQ(game->ReadSaveDescription("save6"), "");
            }
            EXPECT_EQ(TreeContents("outside"), outside);
            fs::remove_all(name);
        }
    }
}

} // namespace
