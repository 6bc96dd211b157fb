/*
 * Tests the engine's named process table with a screen whose destructor adds its entity count to a
 * counter the test owns, so deletions can be counted from outside. Each test builds the table with
 * CreateProcessTable before it registers anything, and ends with DestroyProcesses or with scope
 * teardown.
 */
#include "core/entities/entity.h"
#include "core/script/script.h"
#include "runtime/engine.h"
#include "runtime/screens/fader_process.h"
#include "runtime/script_scopes_run.h"
#include "tests/runtime/engine_fixture.h"

#include <gtest/gtest.h>

namespace {

// A screen that counts its loads and its entities' deletions.
class CountingScreen : public CGenericProcess {
public:
    explicit CountingScreen(int* deleted, bool loads = true) : deleted_(deleted), loads_(loads) {}
    // Each Load adds one entity, so a screen loaded once adds 1 here when deleted; the first test
    // counts each deleted screen this way.
    ~CountingScreen() override { *deleted_ += GetEntityCount(); }
    bool Load() override {
        ++loadCount;
        AddEntity("widget", new CEntity(this));
        return loads_;
    }
    int loadCount = 0;

private:
    int* deleted_;
    bool loads_;
};

} // namespace

TEST(EngineProcesses, RegisteringLoadsOnceAndReplacingDeletesTheOldProcess) {
    CSaveFolder dir;
    CEngine engine;
    engine.CreateProcessTable();
    int deleted = 0;
    auto* first = new CountingScreen(&deleted);
    EXPECT_TRUE(engine.AddProcess("ui", first));
    EXPECT_EQ(first->loadCount, 1);
    auto* second = new CountingScreen(&deleted, false);
    // Replacing "ui" deletes first (deleted goes from 0 to 1), yet second is still registered even
    // though its Load returned false.
    EXPECT_FALSE(engine.AddProcess("ui", second)); // Load's own answer
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(engine.FindProcess("ui"), second);
    EXPECT_EQ(second->loadCount, 1);
    EXPECT_EQ(engine.GetProcessAt(0), second);
    engine.DestroyProcesses();
    EXPECT_EQ(deleted, 2);
}

TEST(EngineProcesses, StandardProcessesAreHandedOutOnlyWhenOfTheirKind) {
    CSaveFolder dir;
    CEngine engine;
    engine.CreateProcessTable();
    EXPECT_EQ(engine.GetAllFader(), nullptr); // not registered
    auto* const fader = new CFaderProcess;
    engine.AddProcess("allfader", fader);
    int deleted = 0;
    engine.AddProcess("uifader", new CountingScreen(&deleted)); // a stand-in of another kind
    EXPECT_EQ(engine.GetAllFader(), fader);
    // The "uifader" entry is a CountingScreen, so GetUiFader gives nullptr: lookups check the kind
    // as well as the name.
    EXPECT_EQ(engine.GetUiFader(), nullptr);
    EXPECT_EQ(engine.GetText(), nullptr);
    engine.DestroyProcesses();
}

TEST(EngineProcesses, ScriptsReachTheEngineAndItsProcesses) {
    CSaveFolder dir;
    CreateScriptScopes();
    CEngine engine;
    engine.CreateProcessTable();
    auto* level = new CProcess;
    level->AddEntity("door", new CEntity(level));
    engine.AddProcess("game", level);
    // The script sets speed on the engine, then reads it back to set open on entity "door" of
    // process "game"; both read back as the string "3".
    EXPECT_TRUE(engine.RunScriptText("test", "engine.speed = 3; engine.game.door.open = engine.speed;"));
    EXPECT_STREQ(engine.GetVariable("speed")->GetString(), "3");
    EXPECT_STREQ(level->FindEntity("door")->GetVariable("open")->GetString(), "3");
    EXPECT_FALSE(engine.RunScriptText("test", "engine.menu.x = 1;"));
    // The log line carries the script's name and its line in brackets, then the whole dotted path
    // that failed.
    EXPECT_NE(dir.Log().find("test(1):  invalid process \"engine.menu.x\"\n"), std::string::npos);
    DestroyScriptScopes();
}
