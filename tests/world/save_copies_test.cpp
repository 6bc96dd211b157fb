// What a load or a save copies: the whole operation stays within its
// budget whatever the files' sizes, a level state holds nothing but blanks
// after its entities, and a slot's description and preview that do not
// open as files of the game's own are left out while its game loads.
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

// The game writes a state's entities, a closing brace and a newline: blanks
// after them (a file from another system, an editor's last line) are read
// past, anything else is refused, holes of a sparse file among it.
TEST_F(SaveCopiesTest, ALevelStateWithAnythingButBlanksAfterItsEntitiesIsRefused) {
    StartPlaying();
    ASSERT_TRUE(game->SaveGame("save3", "ends"));
    const std::string inn = dir.Read("save/save3/town/inn.ls");
    const std::vector<std::pair<const char*, std::function<void()>>> refused = {
        {"holes", [] { fs::resize_file("save/save3/town/inn.ls", 2 * kMegabyte); }},
        {"a word", [&] { dir.Write("save/save3/town/inn.ls", inn + "x\n"); }},
        {"a second block", [&] { dir.Write("save/save3/town/inn.ls", inn + "\n{\n}\n"); }},
        {"a NUL among blanks", [&] { dir.Write("save/save3/town/inn.ls", inn + std::string(" \0 \n", 4)); }},
    };
    SetGlobal("gold", "9");
    for (const auto& [what, put] : refused) {
        SCOPED_TRACE(what);
        dir.Write("save/save3/town/inn.ls", inn);
        put();
        EXPECT_FALSE(game->LoadGame("save3"));
        EXPECT_EQ(Global("gold"), "9");
        EXPECT_NE(
            dir.Log().find("Error: saved game save3 could not be read: save/save3/town/inn.ls holds more "
                           "than blanks after its entities"),
            std::string::npos);
    }
    dir.Write("save/save3/town/inn.ls", inn + " \t\r\n\n  \r\n");
    EXPECT_TRUE(game->LoadGame("save3"));
    EXPECT_EQ(Global("gold"), "1");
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
