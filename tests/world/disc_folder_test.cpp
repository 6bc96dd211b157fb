// The disc folder, the CDPath setting: where the loaders look again for a
// file of the game's data that data/ does not hold. save/config.ini sets
// it, and the save folder, the settings with it, may come from anyone: the
// disc folder may then be a slot's own folder, or any folder of the
// machine. Neither makes a slot's files the game's own: the room a level's
// tables give names besides the game's own comes from the level's file in
// data/, or from the level's own reading of its file under a disc folder
// elsewhere, and a disc folder in save/ is never looked in. Every box is
// answered Cancel, so that a box or a prompt ends the game.
#include "core/files/files.h"
#include "tests/support/opened_files.h"
#include "tests/world/save_slot_fixture.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A folder of the machine outside the game's: the test's working folder
// is the game's.
class CFolderElsewhere {
public:
    CFolderElsewhere() {
        std::random_device seed;
        do
            path_ = fs::temp_directory_path() /
                    ("korva-disc-" + std::to_string(getpid()) + "-" + std::to_string(seed()));
        while (!fs::create_directory(path_));
    }
    ~CFolderElsewhere() {
        std::error_code error;
        fs::remove_all(path_, error);
    }
    CFolderElsewhere(const CFolderElsewhere&) = delete;
    CFolderElsewhere& operator=(const CFolderElsewhere&) = delete;

    // As CDPath names it: with a closing slash.
    std::string Text() const { return path_.string() + "/"; }

private:
    fs::path path_;
};

class DiscFolderTest : public SaveSlotTest {
protected:
    DiscFolderTest() : cancel_("cancel") {}

    // save1, saved in forest and changed by hand: it plays cellar, a level
    // of its own that data/ does not hold, in place of forest. The cellar's
    // state fills the level's variables up to the table's capacity with
    // names of the slot's own, and leaves out the count of ambient sounds,
    // which the level's start makes. A copy of it is the cellar's level
    // file under the folder given, as data/levels/cellar.ls.
    void WriteCellarSlot(const std::string& disc) {
        StartPlaying();
        ASSERT_TRUE(game->SaveGame("save1", "test"));
        CProcess cellar;
        {
            UniqueFile in = OpenFile("save/save1/forest.ls", "r");
            ASSERT_TRUE(in);
            ASSERT_TRUE(cellar.LoadStateFile(in.get()));
        }
        cellar.RemoveVariable("ambient_NumSounds");
        for (int i = 0; cellar.GetVariableCount() < CProcess::kVariableCapacity; ++i)
            cellar.GetVariable("zslot", i)->SetInt(i);
        {
            UniqueFile out = OpenFile("save/save1/cellar.ls", "w");
            ASSERT_TRUE(out);
            cellar.SaveState(out.get());
        }
        fs::remove("save/save1/forest.ls");
        CVariableTable globals(CGame::kGlobalsCapacity);
        {
            UniqueFile in = OpenFile("save/save1/globals.gs", "r");
            ASSERT_TRUE(in);
            ASSERT_TRUE(globals.ReadVariableBlock(in.get()));
        }
        globals.GetVariable("currentlevel")->SetString("cellar");
        for (int i = 0; const CVariable* entry = globals.FindVariable("ls", i); ++i)
            if (entry->GetString() == std::string("forest"))
                globals.GetVariable("ls", i)->SetString("cellar");
        {
            UniqueFile out = OpenFile("save/save1/globals.gs", "w");
            ASSERT_TRUE(out);
            globals.WriteVariableBlock(out.get());
        }
        CopyFile("save/save1/cellar.ls", disc + "data/levels/cellar.ls");
    }

    static void CopyFile(const std::string& from, const std::string& to) {
        fs::create_directories(fs::path(to).parent_path());
        fs::copy_file(from, to, fs::copy_options::overwrite_existing);
    }

    // The program's next pass, started with save/config.ini naming the
    // disc folder.
    void StartWithDiscFolder(const std::string& folder) {
        EndPass();
        dir.Write("save/config.ini", "CDPath = \"" + folder + "\"\n");
        StartEngine();
        ASSERT_EQ(engine->GetCdPath(), folder);
        game = std::make_unique<CGame>();
    }

    // The load page's check of save1, then its load, as a player picks it:
    // refused as damaged, with the game going on and no box.
    void ExpectTheCellarSlotRefused() {
        const std::size_t from = dir.Log().size();
        std::string reason;
        EXPECT_FALSE(game->CheckSaveSlot("save1", reason));
        EXPECT_NE(reason.find("save/save1/cellar.ls holds more than a table"), std::string::npos) << reason;
        EXPECT_FALSE(game->LoadGame("save1"));
        engine->EndLoadingScreen();
        for (int tick = 0; tick < 10 && !engine->IsQuitting(); ++tick)
            engine->UpdateProcesses();
        EXPECT_FALSE(engine->IsQuitting()) << dir.Log().substr(from);
        EXPECT_EQ(dir.Log().find("Maximum CList size exceeded", from), std::string::npos)
            << dir.Log().substr(from);
    }

    bool Logged(const std::string& text) { return dir.Log().find(text) != std::string::npos; }

    void ChangeLevel(const std::string& next) {
        SetGlobal("nextlevel", next);
        game->ChangeLevel();
        engine->EndLoadingScreen();
    }

private:
    const CBoxAnswer cancel_;
};

// A slot that brings its own level's file under the disc folder, which the
// shared settings set to the slot's own folder, is read as the saved game
// it is: its full table is refused before anything loads.
TEST_F(DiscFolderTest, ASlotsLevelFileInADiscFolderBelowSaveGivesItNoRoom) {
    WriteCellarSlot("save/save1/");
    StartWithDiscFolder("save/save1/");
    const COpenedFiles opened;
    ExpectTheCellarSlotRefused();
    EXPECT_TRUE(COpenedFiles::Below("save/save1/data").empty());
}

// The same file in a folder elsewhere on the machine is not even read for
// the room: the slot is refused as damaged all the same.
TEST_F(DiscFolderTest, ALevelFileInADiscFolderElsewhereIsNotReadForTheRoom) {
    const CFolderElsewhere disc;
    WriteCellarSlot(disc.Text());
    StartWithDiscFolder(disc.Text());
    const COpenedFiles opened;
    ExpectTheCellarSlotRefused();
    EXPECT_EQ(COpenedFiles::Below(disc.Text()), std::vector<std::string>{});
}

// The game's own level that data/ does not hold is still read from a disc
// folder elsewhere, as every loader looks there.
TEST_F(DiscFolderTest, TheGamesOwnLevelIsReadFromADiscFolderElsewhere) {
    const CFolderElsewhere disc;
    WriteGlobals({{"currentlevel", "forest"}});
    WriteLevel(disc.Text() + "data/levels/forest.ls", {{"marker", "from the disc"}});
    StartWithDiscFolder(disc.Text());
    game->LoadLevel();
    EXPECT_EQ(LevelVariable("marker"), "from the disc");
    EXPECT_FALSE(engine->IsQuitting()) << dir.Log();
    EXPECT_FALSE(Logged("Please insert game disc")) << dir.Log();
}

// A level that only the disc folder holds, with more variables of its own
// than the room kept beside the game's own names: it is entered, left and
// entered again, its state given the room the level's own reading of the
// disc's file found. Once the disc holds another file of that name, the
// state of more than that file gives is refused, and the game stays where
// it is.
TEST_F(DiscFolderTest, ALevelOnlyTheDiscHoldsIsEnteredAgainWithTheRoomItsFileGave) {
    const CFolderElsewhere disc;
    WriteGlobals({{"currentlevel", "forest"}});
    VariableValues own;
    for (int i = 0; i < 1700; ++i)
        own["zdisc" + std::to_string(i)] = std::to_string(i);
    WriteLevel(disc.Text() + "data/levels/forest.ls", own);
    WriteLevel("data/levels/town.ls", {{"marker", "town"}});
    StartWithDiscFolder(disc.Text());
    ASSERT_NE(game->LoadLevel(), nullptr);
    Level()->StartLevel();
    ChangeLevel("town");
    ASSERT_EQ(Global("currentlevel"), "town");

    ChangeLevel("forest");
    EXPECT_EQ(Global("currentlevel"), "forest");
    EXPECT_EQ(LevelVariable("zdisc1699"), "1699");
    EXPECT_FALSE(Logged("could not be read")) << dir.Log();

    ChangeLevel("town");
    ASSERT_EQ(Global("currentlevel"), "town");
    WriteLevel(disc.Text() + "data/levels/forest.ls", {{"marker", "another disc"}});
    ChangeLevel("forest");
    EXPECT_EQ(Global("currentlevel"), "town");
    EXPECT_TRUE(Logged("Error: level forest could not be read: save/current/forest.ls holds more than a "
                       "table of 2048 entries takes (1648 besides the game's own names"))
        << dir.Log();
    EXPECT_FALSE(engine->IsQuitting()) << dir.Log();
}

// A disc folder below save/ is a player's folder, never the game's data:
// the game's own missing level is asked for on the disc (Cancel ends the
// game), and the slot's file of that name is never read for it.
TEST_F(DiscFolderTest, TheGamesOwnLevelIsNeverReadFromADiscFolderBelowSave) {
    WriteGlobals({{"currentlevel", "forest"}});
    WriteLevel("save/save1/data/levels/forest.ls", {{"marker", "from a slot"}});
    StartWithDiscFolder("save/save1/");
    const COpenedFiles opened;
    game->LoadLevel();
    EXPECT_NE(LevelVariable("marker"), "from a slot");
    EXPECT_TRUE(Logged("Please insert game disc")) << dir.Log();
    EXPECT_TRUE(engine->IsQuitting());
    EXPECT_TRUE(COpenedFiles::Below("save/save1/data").empty());
}

} // namespace
