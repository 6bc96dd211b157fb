/*
 * Tests the engine's table of standard processes. Creating them registers thirteen names, with
 * "ui" made by the main-menu screen factory. Each tick first empties the three text processes
 * through the frame services and then updates every process in a fixed order. Each frame draws
 * each process between a begin and an end call, in an order that puts text before smalltext, and
 * draws nothing while a movie is pending. Probes replace the standard processes and write into
 * g_calls, as do the frame services hooked in SetUp. Replacing a process during its own update
 * delays its deletion until that update returns.
 */
#include "core/entities/entity.h"
#include "runtime/engine.h"
#include "runtime/screens/standard_processes.h"
#include "tests/runtime/engine_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

// Record drops calls while this pointer is null. It points at the fixture's vector only between
// SetUp and TearDown.
std::vector<std::string>* g_calls = nullptr;

const std::vector<std::string> kNamesInUpdateOrder = {
    "game", "ui",     "uifader",  "overlay", "examine", "menubuttons", "smalltext",
    "text", "cursor", "allfader", "loading", "console", "consoletext"};
// This order matches the update order except that "text" and "smalltext" trade places.
const std::vector<std::string> kNamesInDrawOrder = {
    "game",      "ui",     "uifader",  "overlay", "examine", "menubuttons", "text",
    "smalltext", "cursor", "allfader", "loading", "console", "consoletext"};

void Record(const std::string& call) {
    if (g_calls)
        g_calls->push_back(call);
}

// A process that writes down its updates and draws under its name.
class Probe : public CGenericProcess {
public:
    explicit Probe(std::string name) : name_(std::move(name)) {}
    void Update() override { Record("update " + name_); }
    void Draw() override { Record("draw " + name_); }

private:
    std::string name_;
};

class MainMenuStandIn : public CGenericProcess {};

class StandardProcesses : public ::testing::Test {
protected:
    void SetUp() override {
        g_calls = &calls;
        // The previous services are kept so that TearDown can put them back.
        previousServices = SetProcessFrameServices({
            [](CProcess& process) { Record("clear " + NameOf(process)); },
            [](CProcess& process) { Record("begin " + NameOf(process)); },
            [] { Record("end"); },
        });
        dir.LinkData();
        engine = std::make_unique<CEngine>();
    }
    // The engine is destroyed before the services are restored, so anything it does while being
    // torn down still goes to the recording hooks.
    void TearDown() override {
        engine.reset();
        SetProcessFrameServices(previousServices);
        g_calls = nullptr;
    }

    // Searches g_engine's table by pointer and returns "?" for a process that is not registered.
    static std::string NameOf(CProcess& process) {
        for (int i = 0; i < g_engine->GetProcessCount(); ++i) {
            if (g_engine->GetProcessAt(i) == &process)
                return g_engine->GetProcessNameAt(i);
        }
        return "?";
    }

    // The standard processes, each then replaced by a probe of its name.
    void CreateProbes() {
        engine->CreateProcesses();
        // Adding under an existing name replaces the standard process. Clearing the record then
        // drops whatever creation and replacement logged.
        for (const std::string& name : kNamesInUpdateOrder)
            engine->AddProcess(name, new Probe(name));
        calls.clear();
    }

    CSaveFolder dir;
    std::vector<std::string> calls;
    CProcessFrameServices previousServices{};
    std::unique_ptr<CEngine> engine;
};

} // namespace

TEST_F(StandardProcesses, CreationRegistersTheThirteenNamesWithAnEmptyOverlay) {
    const CScreenFactories previous =
        SetScreenFactories({.mainMenu = []() -> CProcess* { return new MainMenuStandIn; }});
    // Quitting and moving the mouse beforehand show that creation clears the quit request and
    // centres the mouse at 512, 384.
    engine->Quit();
    engine->GetInput().SetMousePosition(10, 20);
    engine->CreateProcesses();
    SetScreenFactories(previous);

    ASSERT_EQ(engine->GetProcessCount(), kStandardProcessCount);
    for (const std::string& name : kNamesInUpdateOrder)
        EXPECT_NE(engine->FindProcess(name), nullptr) << name;
    CProcess* const overlay = engine->FindProcess("overlay");
    // The overlay is a plain CProcess with no entities.
    EXPECT_EQ(typeid(*overlay), typeid(CProcess));
    EXPECT_EQ(overlay->GetEntityCount(), 0);
    EXPECT_EQ(typeid(*engine->FindProcess("game")), typeid(CProcess));
    EXPECT_EQ(typeid(*engine->FindProcess("ui")), typeid(MainMenuStandIn));
    EXPECT_FALSE(engine->IsQuitting());
    EXPECT_EQ(engine->GetInput().GetMouseX(), 512);
    EXPECT_EQ(engine->GetInput().GetMouseY(), 384);

    // Three more names fit; the table holds sixteen.
    engine->AddProcess("extra1", new CProcess);
    engine->AddProcess("extra2", new CProcess);
    EXPECT_TRUE(engine->AddProcess("extra3", new CProcess));
    EXPECT_EQ(engine->GetProcessCount(), 16);
}

TEST_F(StandardProcesses, EveryTickEmptiesTheTextThenUpdatesInTheFixedOrder) {
    CreateProbes();
    // The three text processes are emptied before any process updates.
    std::vector<std::string> tick = {"clear smalltext", "clear text", "clear consoletext"};
    for (const std::string& name : kNamesInUpdateOrder)
        tick.push_back("update " + name);

    engine->UpdateProcesses();
    EXPECT_EQ(calls, tick);
    calls.clear();
    engine->UpdateProcesses();
    EXPECT_EQ(calls, tick);
}

TEST_F(StandardProcesses, EveryFrameDrawsEachProcessInItsOwnSceneTextBeforeSmallText) {
    CreateProbes();
    std::vector<std::string> frame;
    for (const std::string& name : kNamesInDrawOrder) {
        frame.push_back("begin " + name);
        frame.push_back("draw " + name);
        frame.push_back("end");
    }
    engine->RenderProcesses();
    EXPECT_EQ(calls, frame);
}

TEST_F(StandardProcesses, NothingIsDrawnWhileAMovieIsPending) {
    CreateProbes();
    // A pending movie suppresses all drawing. Once it is cleared, each of the thirteen processes
    // again records begin, draw and end, 39 calls in all.
    engine->PlayMovie("data/movies/logo.divX");
    engine->RenderProcesses();
    EXPECT_TRUE(calls.empty());
    engine->ClearPendingMovie();
    engine->RenderProcesses();
    EXPECT_EQ(calls.size(), 3u * kStandardProcessCount);
}

TEST_F(StandardProcesses, TheMusicFadeStepsOncePerTick) {
    CreateProbes();
    // Starting from 1.0, a step of 0.25 toward 0 gives 0.75 and then 0.5, one step per
    // UpdateProcesses.
    engine->SetMusicFade(0.0f, 0.25f);
    engine->UpdateProcesses();
    EXPECT_FLOAT_EQ(engine->GetMusicFade(), 0.75f);
    engine->UpdateProcesses();
    EXPECT_FLOAT_EQ(engine->GetMusicFade(), 0.5f);
}

namespace {

// A screen that hands "ui" over to the next screen in its own update and
// then still uses itself, as screens do.
class HandingOverScreen : public CGenericProcess {
public:
    explicit HandingOverScreen(int* deleted) : deleted_(deleted) {}
    // The count gains one for the screen plus one for each entity still held, so a single load
    // makes it 2.
    ~HandingOverScreen() override { *deleted_ += 1 + GetEntityCount(); }
    bool Load() override {
        AddEntity("button", new CEntity(this));
        return true;
    }
    void Update() override {
        // The screen replaces itself here and then goes on to use its variables and the base
        // update. It must therefore not be deleted before Update returns.
        g_engine->AddProcess("ui", new Probe("next"));
        GetVariable("handed_over")->SetInt(1);
        CGenericProcess::Update();
    }

private:
    int* deleted_;
};

} // namespace

TEST_F(StandardProcesses, AScreenReplacedDuringItsOwnUpdateIsDeletedAfterIt) {
    CreateProbes();
    int deleted = 0;
    engine->AddProcess("ui", new HandingOverScreen(&deleted));
    calls.clear();

    engine->UpdateProcesses();
    EXPECT_EQ(deleted, 2); // the screen and its one entity, once its update returned
    ASSERT_NE(engine->FindProcess("ui"), nullptr);
    engine->RenderProcesses();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "draw next"), calls.end());
    // Replacing "ui" leaves the process count unchanged.
    EXPECT_EQ(engine->GetProcessCount(), kStandardProcessCount);
}

TEST_F(StandardProcesses, ReplacingAProcessFromOutsideDeletesItAtOnce) {
    CreateProbes();
    int deleted = 0;
    engine->AddProcess("overlay", new HandingOverScreen(&deleted));
    // Replacing from outside any update deletes the old screen and its one entity at this call,
    // with no tick in between.
    engine->AddProcess("overlay", new CProcess);
    EXPECT_EQ(deleted, 2);
}
