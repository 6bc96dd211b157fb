// A running game that its check refuses at a resume is the player's game
// all the same: it is moved aside within save/, never deleted, and the log
// and the main menu say where it lies; the game starts afresh.
#include "tests/world/save_slot_fixture.h"

#include <filesystem>
#include <string>

namespace {

class RunningGameAside : public SaveSlotTest {
protected:
    // The state file cut in the middle, as a crash or a careless hand leaves it.
    void CutShort(const std::string& path) {
        const std::string whole = dir.Read(path);
        dir.Write(path, whole.substr(0, whole.size() / 2));
    }
    std::string Notice() { return engine->FindProcess("ui")->GetVariable("notice")->GetString(); }
};

TEST_F(RunningGameAside, ARefusedRunningGameIsMovedAsideAndTheMenuSaysWhere) {
    StartPlaying();
    SetGlobal("gold", "7");
    CutShort("save/current/town/inn.ls");
    const std::string inn = dir.Read("save/current/town/inn.ls");

    RestartKeepingGame();
    EXPECT_EQ(Level(), nullptr);
    EXPECT_EQ(Global("gold"), "1");
    EXPECT_FALSE(game->SaveSlotExists("current"));
    EXPECT_NE(dir.Read("save/current.refused/globals.gs").find("gold \"7\""), std::string::npos);
    EXPECT_EQ(dir.Read("save/current.refused/town/inn.ls"), inn);
    EXPECT_TRUE(Exists("save/current.refused/forest.ls"));
    EXPECT_NE(dir.Log().find("Error: the running game in save/current could not be resumed: "
                             "save/current/town/inn.ls is cut short or damaged"),
              std::string::npos);
    EXPECT_NE(dir.Log().find("The running game is kept in save/current.refused\n"), std::string::npos);
    EXPECT_NE(Notice().find("save/current.refused"), std::string::npos) << Notice();
    EXPECT_GT(engine->FindProcess("ui")->GetVariable("noticecount")->GetInt(), 0);

    // A second one goes beside the first, which stays as it was.
    dir.Write("save/current/town/inn.ls", inn);
    SetGlobal("ls0", "forest");
    SetGlobal("ls1", "town/inn");
    SetGlobal("currentlevel", "forest");
    SetGlobal("gold", "8");
    RestartKeepingGame();
    EXPECT_NE(dir.Read("save/current.refused2/globals.gs").find("gold \"8\""), std::string::npos);
    EXPECT_EQ(dir.Read("save/current.refused/town/inn.ls"), inn);
    EXPECT_NE(Notice().find("save/current.refused2"), std::string::npos) << Notice();
    EXPECT_FALSE(engine->IsQuitting());
}

// A shared save folder may bring every numbered name aside already: the
// refused game takes a name of its own all the same, and says where, and
// nothing of the pass deletes it.
TEST_F(RunningGameAside, ARefusedRunningGameFindsANameWhenEveryNumberedOneIsTaken) {
    namespace fs = std::filesystem;
    for (int n = 1; n <= 100; ++n)
        dir.Write("save/current.refused" + (n > 1 ? std::to_string(n) : std::string()) + "/mark", "shared");
    StartPlaying();
    SetGlobal("gold", "7");
    CutShort("save/current/town/inn.ls");

    RestartKeepingGame();
    std::string aside;
    for (const fs::directory_entry& entry : fs::directory_iterator("save"))
        if (entry.path().filename().string().starts_with("current.refused-"))
            aside = "save/" + entry.path().filename().string();
    ASSERT_FALSE(aside.empty()) << dir.Log();
    EXPECT_NE(dir.Read(aside + "/globals.gs").find("gold \"7\""), std::string::npos);
    EXPECT_NE(dir.Log().find("The running game is kept in " + aside + "\n"), std::string::npos) << dir.Log();
    EXPECT_NE(Notice().find(aside), std::string::npos) << Notice();
    EXPECT_EQ(dir.Read("save/current.refused100/mark"), "shared");

    EndPass();
    EXPECT_NE(dir.Read(aside + "/globals.gs").find("gold \"7\""), std::string::npos);
    EXPECT_TRUE(Exists(aside + "/town/inn.ls"));
}

} // namespace
