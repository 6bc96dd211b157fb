/*
 * Drives the loading screen process through the engine and checks four things: its picture and bar
 * entities, the fade timing, how preloading ends against the texture cache, and the throttled
 * direct draws. The fixture adds a fresh CLoadingProcess under the name "loading", and each test
 * moves it one tick per Update call. CRecordedFrame stands in for the frame services with a clock
 * that moves one unit per reading. CDrawRecorder captures each entity draw through the entity
 * hooks. The fixture's destructor detaches the texture device and clears g_streamingBoost, because
 * both are globals that outlive a single test.
 */
#include "core/entities/entity.h"
#include "core/loading_progress.h"
#include "core/resources/texture.h"
#include "core/resources/texture_cache.h"
#include "runtime/graphics/graphics_streaming.h"
#include "runtime/screens/loading_process.h"
#include "tests/core/fake_texture_device.h"
#include "tests/runtime/screen_process_fixture.h"

#include <string>
#include <vector>

namespace {

// Frame services on a clock the test moves: every reading advances it by
// one unit, and a tick is 33 units (about a millisecond each).
class CRecordedFrame : public CLoadingScreenFrame {
public:
    // Registers itself as the global frame services for its lifetime; the destructor clears the
    // registration so no later test reaches a destroyed object.
    CRecordedFrame() { SetLoadingScreenFrame(this); }
    ~CRecordedFrame() override { SetLoadingScreenFrame(nullptr); }
    void BeginFrame() override { events.push_back("frame"); }
    void BeginScene(CProcess&) override { events.push_back("scene"); }
    void EndScene() override { events.push_back("end"); }
    void Present() override {
        events.push_back("present");
        ++presents;
    }
    // The post-increment makes each call return a later time, so the draw throttle sees time pass
    // between consecutive calls even though the test never sleeps.
    std::uint64_t Now() override { return clock++; }
    std::uint64_t TickLength() override { return 33; }

    std::uint64_t clock = 1000;
    int presents = 0;
    std::vector<std::string> events;
};

// Records the alpha and x of each entity drawn.
class CDrawRecorder : public CEntityHooks {
public:
    // Installs itself as the entity hooks and keeps the hooks it replaced; the destructor puts
    // those back, so nesting with other hook users keeps working.
    CDrawRecorder() : previous_(SetEntityHooks(this)) {}
    ~CDrawRecorder() override { SetEntityHooks(previous_); }
    // Finds the key by scanning the process's entities for this address, so an entity drawn but
    // not listed is not recorded.
    void DrawEntity(CProcess& process, CEntity& entity) override {
        for (int i = 0; i < process.GetEntityCount(); ++i)
            if (process.GetEntityAt(i) == &entity)
                drawn.push_back({process.GetEntityKeyAt(i), entity.GetAlpha(), entity.GetPositionX()});
    }
    struct Draw {
        std::string key;
        float alpha;
        float x;
    };
    std::vector<Draw> drawn;

private:
    CEntityHooks* previous_;
};

class LoadingProcess : public ScreenProcessTest {
protected:
    LoadingProcess() {
        // Reset before the process is made so that draw state left by an earlier test is not seen
        // by this one.
        ResetLastLoadingScreenDraw();
        loading = new CLoadingProcess;
        // The engine is handed the raw pointer; the fixture keeps a copy only to call into the
        // process and never deletes it.
        engine.AddProcess("loading", loading);
    }
    ~LoadingProcess() override {
        // The tests give the cache a fake device that lives on their own stack, so it is detached
        // here before that object is gone.
        if (g_textureCache)
            g_textureCache->SetDevice(nullptr);
        g_streamingBoost = false;
    }
    // Dereferenced without a check, so both entities must exist; the first test asserts this
    // through their renderers.
    CEntity& Picture() { return *loading->FindEntity("loading"); }
    CEntity& Bar() { return *loading->FindEntity("loadingbar"); }
    // One Update is one tick; the fade counts in the tests below are counted this way.
    void Ticks(int count) {
        for (int i = 0; i < count; ++i)
            loading->Update();
    }

    CLoadingProcess* loading = nullptr;
};

} // namespace

TEST_F(LoadingProcess, BarPositionFollowsTheProgress) {
    EXPECT_EQ(Picture().GetRendererName(), "data/misc/loading.rs");
    EXPECT_EQ(Bar().GetRendererName(), "data/misc/loadingbar.rs");
    ASSERT_NE(Picture().GetRenderer(), nullptr);
    ASSERT_NE(Bar().GetRenderer(), nullptr);
    // The bar lies under the picture's window, a full screen wide at most.
    EXPECT_EQ(Bar().GetBoundX1(), -500.0f);
    EXPECT_EQ(Bar().GetBoundX2(), 500.0f);
    EXPECT_EQ(Picture().GetBoundX2(), 512.0f);
    EXPECT_EQ(Picture().GetAlpha(), 0.0f);
    EXPECT_FALSE(loading->IsVisible());

    // The bar's x is −1000 + 1000 × progress, so 0.25 gives −1000 + 250 = −750 and full progress
    // gives 0.
    const struct {
        float progress;
        float x;
    } cases[] = {{0.0f, -1000.0f}, {0.25f, -750.0f}, {0.5f, -500.0f}, {1.0f, 0.0f}};
    for (const auto& c : cases) {
        loading->SetProgress(c.progress);
        EXPECT_EQ(Bar().GetPositionX(), c.x) << c.progress;
    }
    // Setting progress leaves the engine reporting the screen as on, and ResetProgress puts the
    // bar back at the empty position.
    EXPECT_TRUE(engine.IsLoadingScreenOn());
    loading->ResetProgress();
    EXPECT_EQ(Bar().GetPositionX(), -1000.0f);
}

TEST_F(LoadingProcess, WithoutPreloadTheScreenStaysOnAndReportsDone) {
    loading->ResetProgress();
    // The picture fades in at 0.1 a tick, reaching alpha 1 after ten ticks; done is reported only
    // on the eleventh tick, after the fade.
    Ticks(10);
    EXPECT_EQ(Picture().GetAlpha(), 1.0f);
    EXPECT_TRUE(loading->IsVisible());
    EXPECT_FALSE(engine.IsLoadingDone());
    Ticks(1);
    EXPECT_TRUE(engine.IsLoadingDone());
    EXPECT_TRUE(engine.IsLoadingScreenOn());

    // The fade-out takes twenty ticks: after 19 the alpha is still above zero, and the twentieth
    // reaches zero and hides the process.
    engine.EndLoadingScreen();
    Ticks(19);
    EXPECT_GT(Picture().GetAlpha(), 0.0f);
    Ticks(1);
    EXPECT_EQ(Picture().GetAlpha(), 0.0f);
    EXPECT_FALSE(loading->IsVisible());
}

TEST_F(LoadingProcess, PreloadMovesTheBarAsTexturesArriveAndEndsWithTheLast) {
    CFakeTextureDevice device;
    g_textureCache->SetDevice(&device);
    // Forty outstanding requests on a fake device; the test loads them one at a time with
    // LoadOnePending, so it decides when each one arrives.
    for (int i = 0; i < 40; ++i)
        g_textureCache->GetTexture("tex" + std::to_string(i) + ".png")->Request();

    loading->SetProgress(0.5f);
    Ticks(10); // the picture fades in
    EXPECT_FALSE(g_streamingBoost);
    // The boost is turned on only on the tick after the fade-in completes, when the preload
    // begins.
    Ticks(1);
    EXPECT_TRUE(g_streamingBoost);
    EXPECT_EQ(Bar().GetAlpha(), 1.0f);
    // The preload starts from the progress already given, 0.5, so the bar is still at −1000 + 500
    // = −500.
    EXPECT_EQ(Bar().GetPositionX(), -500.0f);

    for (int i = 0; i < 10; ++i)
        g_textureCache->LoadOnePending();
    // Ten of forty loaded fills a quarter of the remaining half: 0.5 + 0.5 × 10/40 = 0.625, so x =
    // −1000 + 625 = −375.
    Ticks(1);
    EXPECT_EQ(Bar().GetPositionX(), -375.0f);
    EXPECT_TRUE(engine.IsLoadingScreenOn());

    for (int i = 0; i < 29; ++i)
        g_textureCache->LoadOnePending();
    // With 39 of 40 loaded the screen is still on; only the last arrival ends it.
    Ticks(1);
    EXPECT_TRUE(engine.IsLoadingScreenOn());
    g_textureCache->LoadOnePending();
    Ticks(1);
    // Ending by preload turns the screen off, clears the boost and leaves loading-done unset,
    // unlike the path without preload; the bar stands at full progress, x 0.
    EXPECT_FALSE(engine.IsLoadingScreenOn());
    EXPECT_FALSE(g_streamingBoost);
    EXPECT_FALSE(engine.IsLoadingDone());
    EXPECT_EQ(Bar().GetPositionX(), 0.0f);
    // Twenty ticks of fade-out hide the process, the same count as in the test without preload.
    Ticks(20);
    EXPECT_FALSE(loading->IsVisible());
}

TEST_F(LoadingProcess, CancelledRequestsStillEndThePreload) {
    CFakeTextureDevice device;
    g_textureCache->SetDevice(&device);
    for (int i = 0; i < 4; ++i)
        g_textureCache->GetTexture("tex" + std::to_string(i) + ".png")->Request();
    loading->SetProgress(0.0f);
    // Ten ticks of fade-in plus one that starts the preload with four requests outstanding.
    Ticks(11);
    g_textureCache->LoadOnePending();
    g_textureCache->ResetUseCounts(); // a new tick: untouched requests can be cancelled
    for (int i = 1; i < 4; ++i)
        g_textureCache->FindTexture("tex" + std::to_string(i) + ".png")->CancelRequest();
    // One request loaded and three cancelled count as all settled, so this tick ends the preload.
    Ticks(1);
    EXPECT_FALSE(engine.IsLoadingScreenOn());
}

TEST_F(LoadingProcess, DirectDrawsComeAtMostOnceEveryFiveTicks) {
    CRecordedFrame frame;
    CDrawRecorder recorder;
    engine.SetLoadingRange(0.2f, 0.6f);
    // The range maps the reported 0.5 to 0.2 + (0.6 − 0.2) × 0.5 = 0.4 of the bar, so the bar's x
    // is −1000 + 400 = −600.
    engine.DrawLoadingScreen(0.5f);
    ASSERT_EQ(frame.events, (std::vector<std::string>{"frame", "scene", "end", "present"}));
    ASSERT_EQ(recorder.drawn.size(), 2u);
    EXPECT_EQ(recorder.drawn[0].key, "loadingbar"); // under the picture
    EXPECT_EQ(recorder.drawn[0].x, -600.0f);
    // The second record is the picture, drawn at full alpha in a direct draw.
    EXPECT_EQ(recorder.drawn[1].alpha, 1.0f);

    // A thousand calls one unit apart: a draw whenever more than five ticks
    // (165 units) passed, that is at 1166, 1332, ... 1996.
    for (int i = 0; i < 1000; ++i)
        engine.DrawLoadingScreen(2.0f);
    // Seven presents in all: the first call's and six from the loop. Each draws the bar and the
    // picture, which gives fourteen records, and record 12 is the last draw's bar.
    EXPECT_EQ(frame.presents, 7);
    ASSERT_EQ(recorder.drawn.size(), 14u);
    EXPECT_EQ(recorder.drawn[12].x, -400.0f); // progress above 1 counts as 1
}

TEST_F(LoadingProcess, FadeInDrawsTenStepsThenTurnsTheScreenOn) {
    CRecordedFrame frame;
    CDrawRecorder recorder;
    // Ten steps, each a full frame with both entities; the picture's alpha rises 0.1 a step, so
    // the picture of step five (record 9) is at 0.5.
    engine.FadeInLoadingScreen();
    EXPECT_EQ(frame.presents, 10);
    ASSERT_EQ(recorder.drawn.size(), 20u);
    EXPECT_FLOAT_EQ(recorder.drawn[1].alpha, 0.1f);
    EXPECT_FLOAT_EQ(recorder.drawn[9].alpha, 0.5f);
    EXPECT_FLOAT_EQ(recorder.drawn[19].alpha, 1.0f);
    EXPECT_EQ(recorder.drawn[19].x, 0.0f); // the picture stands still
    // The bar stays at the empty position, −1000, for the whole fade.
    EXPECT_EQ(recorder.drawn[18].x, -1000.0f);
    EXPECT_TRUE(engine.IsLoadingScreenOn());
}

TEST_F(LoadingProcess, IsTheCoresLoadingScreenWhileItLives) {
    CRecordedFrame frame;
    // The free functions see only a loading process that the core knows of; before
    // BeginLoadingScreen none reports on.
    EXPECT_FALSE(IsLoadingScreenOn());
    engine.BeginLoadingScreen();
    EXPECT_TRUE(IsLoadingScreenOn());
    // A progress report through the core draws once directly, as the single present shows.
    ReportLoadingProgress(0.5f);
    EXPECT_EQ(frame.presents, 1);

    engine.AddProcess("loading", new CLoadingProcess); // replaces this one
    EXPECT_TRUE(IsLoadingScreenOn());
    // Destroying the processes unregisters it, so the core no longer sees a loading screen.
    engine.DestroyProcesses();
    EXPECT_FALSE(IsLoadingScreenOn());
    engine.CreateProcessTable();
}

// A second set leaves the flag on, and one clear turns it off: the boost is a flag, not a count.
TEST_F(LoadingProcess, StreamingBoostChangesUnderTheLock) {
    engine.SetStreamingBoost();
    EXPECT_TRUE(g_streamingBoost);
    engine.SetStreamingBoost();
    EXPECT_TRUE(g_streamingBoost);
    engine.ClearStreamingBoost();
    EXPECT_FALSE(g_streamingBoost);
}
