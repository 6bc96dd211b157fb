// The devices of a pass on a real window (skipped without a display): they
// come up, hold the input while resumed, present frames, skip the present of
// the frame a movie starts in, and go down again.
#include "platform/events.h"
#include "platform/window.h"
#include "runtime/shell/device_lifecycle.h"
#include "runtime/engine.h"
#include "runtime/shell/shell_flags.h"
#include "tests/runtime/engine_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(DeviceLifecycle, StartHoldPresentAndShutDown) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        GTEST_SKIP() << "no DISPLAY";
    CSaveFolder dir;
    CEngine engine;
    engine.GetSettings().SetDisplaySettings(0, 0, 1, 1, 2, 0);
    platform::EventPump pump;
    platform::WindowSettings settings;
    settings.width = 640;
    settings.height = 480;
    std::string error;
    auto window = platform::Window::Create(settings, error);
    ASSERT_TRUE(window) << error;
    g_fullscreen = false;

    {
        CDevices devices(engine, *window, pump);
        devices.InitSystems();
        EXPECT_TRUE(g_deviceReady);
        EXPECT_EQ(engine.GetSettings().GetScreenWidth(), 640);
        EXPECT_EQ(engine.GetSettings().GetScreenHeight(), 480);
        EXPECT_EQ(engine.GetCdPath(), "D:/");

        devices.ResumeDevices();
        EXPECT_EQ(engine.GetInput().GetMouseHoldCount(), 1);
        devices.BeginFrame();
        devices.EndFrame();

        engine.PlayMovie("data/movies/intro.avi");
        devices.BeginFrame();
        devices.EndFrame();
        EXPECT_EQ(engine.GetPendingMovie(), "");

        devices.SuspendDevices();
        EXPECT_EQ(engine.GetInput().GetMouseHoldCount(), 0);
        EXPECT_TRUE(devices.GetBackBufferBits() == 16 || devices.GetBackBufferBits() == 32);
        devices.ShutdownDevice();
        EXPECT_FALSE(g_deviceReady);
    }
}

} // namespace
