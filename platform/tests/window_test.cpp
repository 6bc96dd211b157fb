// The real window under the test run's virtual display (skipped without
// one), plus the pieces that need no display: the scene viewport sums, the
// refusal to run invisibly, the cursor counter and the clocks.
#include "platform/cursor.h"
#include "platform/events.h"
#include "platform/key_scancodes.h"
#include "platform/sdl_input.h"
#include "platform/timer.h"
#include "platform/window.h"
#include "platform/tests/private_display.h"
#include "platform/tests/x11_window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using platform::EditKey;
using platform::Event;
using platform::EventKind;

namespace {

bool HasDisplay() {
    const char* display = std::getenv("DISPLAY");
    // Unset and empty both count as no display.
    return display && *display;
}

// Skips the rest of the test body when there is no display.
#define REQUIRE_DISPLAY()                                                                                    \
    if (!HasDisplay())                                                                                       \
    GTEST_SKIP() << "no DISPLAY"

std::unique_ptr<platform::Window> OpenWindow(const platform::WindowSettings& settings) {
    std::string error;
    auto window = platform::Window::Create(settings, error);
    // EXPECT, not ASSERT, because this helper returns a value; callers ASSERT on the result.
    EXPECT_TRUE(window) << error;
    return window;
}

// Runs xdotool against the window; false when it could not be run.
bool RunXdotool(const platform::Window& window, const std::string& arguments) {
    const unsigned long id = X11WindowId(window.GetId());
    // An id of 0 means there is no X11 window for xdotool to target.
    if (id == 0)
        return false;
    std::string command = "xdotool " + arguments;
    // Every %W becomes the window's decimal id; the digits put in never form %W again, so the loop
    // ends.
    for (std::size_t at; (at = command.find("%W")) != std::string::npos;)
        command.replace(at, 2, std::to_string(id));
    return std::system(command.c_str()) == 0;
}

// Pumps until the wanted number of reports of the kind came, or a second passed.
std::vector<Event> PumpUntil(platform::EventPump& pump, EventKind kind, std::size_t count) {
    // Events of every kind are returned; only those of the wanted kind count toward stopping.
    std::vector<Event> all, reports;
    const auto deadline = platform::GetTickCountMs() + 1000;
    std::size_t seen = 0;
    while (seen < count && platform::GetTickCountMs() < deadline) {
        pump.Wait(reports, 10);
        for (const Event& report : reports) {
            all.push_back(report);
            if (report.kind == kind)
                ++seen;
        }
    }
    return all;
}

} // namespace

TEST(SceneViewport, ScalesTheSceneToFitAndCentresIt) {
    struct Case {
        int drawW, drawH, sceneW, sceneH;
        platform::ViewportRect expected;
    };
    const Case cases[] = {
        {800, 600, 800, 600, {0, 0, 800, 600}},        // windowed: the scene fills the client area
        {1280, 1024, 800, 600, {0, 32, 1280, 960}},    // taller screen: bars above and below
        {1920, 1080, 1024, 768, {240, 0, 1440, 1080}}, // wide screen: bars left and right
        {1280, 720, 640, 480, {160, 0, 960, 720}},     {0, 0, 800, 600, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const platform::ViewportRect rect =
            platform::ComputeSceneViewport(c.drawW, c.drawH, c.sceneW, c.sceneH);
        EXPECT_EQ(rect.x, c.expected.x) << c.drawW << "x" << c.drawH;
        EXPECT_EQ(rect.y, c.expected.y) << c.drawW << "x" << c.drawH;
        EXPECT_EQ(rect.width, c.expected.width) << c.drawW << "x" << c.drawH;
        EXPECT_EQ(rect.height, c.expected.height) << c.drawW << "x" << c.drawH;
    }
}

TEST(Window, WithoutADisplayCreationFailsCleanlyUnlessOffscreenIsAllowed) {
    // Kept to be put back at the end; both display variables are cleared so no display server can
    // be reached.
    const std::string display = HasDisplay() ? std::getenv("DISPLAY") : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    platform::WindowSettings settings;
    std::string error;
    auto window = platform::Window::Create(settings, error);
    EXPECT_FALSE(window);
    EXPECT_FALSE(error.empty());

    settings.allowOffscreen = true;
    settings.openGL = false;
    window = platform::Window::Create(settings, error);
    // An offscreen window may still not be created here; when it is, its client area has the
    // default 800x600.
    if (window) {
        int width = 0, height = 0;
        window->GetClientSize(width, height);
        EXPECT_EQ(width, 800);
        EXPECT_EQ(height, 600);
        window.reset();
    }
    if (!display.empty())
        setenv("DISPLAY", display.c_str(), 1);
}

TEST(Window, WindowedClientAreaHasTheConfiguredResolutionAndTitle) {
    REQUIRE_DISPLAY();
    platform::WindowSettings settings;
    settings.width = 640;
    settings.height = 480;
    auto window = OpenWindow(settings);
    ASSERT_TRUE(window);
    int width = 0, height = 0;
    window->GetClientSize(width, height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    // In a window the drawable matches the client area, and the scene fills it.
    window->GetDrawableSize(width, height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    EXPECT_EQ(window->GetTitle(), "Korva");
    EXPECT_FALSE(window->IsFullscreen());
    const platform::ViewportRect viewport = window->GetSceneViewport();
    EXPECT_EQ(viewport.width, 640);
    EXPECT_EQ(viewport.height, 480);
}

TEST(Window, GLContextHasDepthAndStencilAndSwaps) {
    REQUIRE_DISPLAY();
    auto window = OpenWindow(platform::WindowSettings{});
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->HasGLContext());
    const platform::GLBufferSizes sizes = window->GetGLBufferSizes();
    EXPECT_GE(sizes.depth, 24);
    EXPECT_GE(sizes.stencil, 8);
    EXPECT_TRUE(sizes.doubleBuffered);
    EXPECT_TRUE(window->MakeCurrent());
    EXPECT_NE(platform::Window::GetGLProcAddress("glClear"), nullptr);
    window->SwapBuffers();
    // Only 16 or 32 bits a pixel are accepted.
    EXPECT_TRUE(window->GetDesktopBitsPerPixel() == 16 || window->GetDesktopBitsPerPixel() == 32);
}

TEST(Window, FullscreenCoversTheScreenAndScalesTheScene) {
    REQUIRE_DISPLAY();
    platform::WindowSettings settings;
    settings.fullscreen = true;
    settings.width = 800;
    settings.height = 600;
    auto window = OpenWindow(settings);
    ASSERT_TRUE(window);
    SDL_Rect screen;
    ASSERT_EQ(SDL_GetDisplayBounds(0, &screen), 0);
    int width = 0, height = 0;
    window->GetDrawableSize(width, height);
    // Fullscreen fills display 0, while the scene keeps its 800 width and is placed as
    // ComputeSceneViewport does for the screen's size.
    EXPECT_EQ(width, screen.w);
    EXPECT_EQ(height, screen.h);
    EXPECT_EQ(window->GetSceneWidth(), 800);
    const platform::ViewportRect viewport = window->GetSceneViewport();
    const platform::ViewportRect expected = platform::ComputeSceneViewport(screen.w, screen.h, 800, 600);
    EXPECT_EQ(viewport.width, expected.width);
    EXPECT_EQ(viewport.y, expected.y);
}

TEST(Window, KeysCharactersAndMouseTypedIntoTheWindowReachThePumpAndDevice) {
    REQUIRE_DISPLAY();
    // Declared before the window so the window is destroyed first, while its display still runs.
    const CPrivateDisplay display;
    if (!display.IsRunning())
        GTEST_SKIP() << "no private display";
    platform::EventPump pump;
    platform::SdlInputDevice device;
    pump.SetInputDevice(&device);
    auto window = OpenWindow(platform::WindowSettings{});
    ASSERT_TRUE(window);
    // Waiting for the focus first makes the typed keys reach this window.
    PumpUntil(pump, EventKind::FocusGained, 1);
    device.Acquire();

    ASSERT_TRUE(RunXdotool(*window, "key --delay 1 --window %W a shift+b Escape grave alt+Return BackSpace"));
    // Six key presses, so six key-up reports.
    const std::vector<Event> reports = PumpUntil(pump, EventKind::KeyUp, 6);
    std::string text;
    bool escapeUp = false, graveUp = false, backspace = false, toggled = false;
    for (const Event& report : reports) {
        if (report.kind == EventKind::Character)
            text += report.character;
        escapeUp |= report.kind == EventKind::KeyUp && report.key == EditKey::Escape;
        graveUp |= report.kind == EventKind::KeyUp && report.scanCode == platform::scan::kGrave;
        backspace |= report.kind == EventKind::KeyDown && report.key == EditKey::Backspace;
        toggled |= report.kind == EventKind::ToggleFullscreen;
    }
    // Escape, alt+Return and BackSpace add no character; the grave key types a backtick.
    EXPECT_EQ(text, "aB`");
    EXPECT_TRUE(escapeUp);
    EXPECT_TRUE(graveUp);
    EXPECT_TRUE(backspace);
    EXPECT_TRUE(toggled);

    ASSERT_TRUE(
        RunXdotool(*window, "mousemove --window %W 100 100 mousemove_relative 12 -5 click 3 click 5"));
    std::vector<platform::MouseEvent> mouse, all;
    for (auto deadline = platform::GetTickCountMs() + 1000; platform::GetTickCountMs() < deadline;) {
        std::vector<Event> ignored;
        pump.Wait(ignored, 10);
        device.ReadMouse(mouse);
        all.insert(all.end(), mouse.begin(), mouse.end());
        // The wheel step comes last, so seeing it ends the wait early.
        if (!all.empty() && all.back().kind == platform::MouseEvent::Kind::Wheel)
            break;
    }
    int dx = 0, dy = 0;
    bool rightDown = false, wheelDown = false;
    for (const platform::MouseEvent& event : all) {
        dx += event.kind == platform::MouseEvent::Kind::MoveX ? event.value : 0;
        dy += event.kind == platform::MouseEvent::Kind::MoveY ? event.value : 0;
        // The right button is reported as button 1.
        rightDown |= event.kind == platform::MouseEvent::Kind::Button && event.value == 1 && event.down;
        wheelDown |= event.kind == platform::MouseEvent::Kind::Wheel && event.value < 0;
    }
    EXPECT_TRUE(rightDown);
    EXPECT_TRUE(wheelDown);
    EXPECT_NE(dx, 0);
    EXPECT_NE(dy, 0);

    std::vector<platform::KeyEvent> keys;
    // Reads out what the keys left queued, and the device is detached before it goes out of scope
    // ahead of the pump that points to it.
    device.ReadKeyboard(keys); // whatever is left from the keys above
    device.Unacquire();
    pump.SetInputDevice(nullptr);
}

TEST(Cursor, IsVisibleWhileTheCountIsNotNegative) {
    const int start = platform::GetCursorShowCount();
    // Each hide lowers the count by one and each show raises it, and the new count is returned.
    EXPECT_EQ(platform::ShowCursor(false), start - 1);
    EXPECT_EQ(platform::ShowCursor(false), start - 2);
    EXPECT_EQ(platform::ShowCursor(true), start - 1);
    EXPECT_EQ(platform::ShowCursor(true), start);
    if (!HasDisplay())
        return;
    auto window = OpenWindow(platform::WindowSettings{});
    ASSERT_TRUE(window);
    platform::ShowCursor(false);
    // The cursor shows exactly while the count is not negative.
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), start - 1 >= 0 ? SDL_ENABLE : SDL_DISABLE);
    platform::ShowCursor(true);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), start >= 0 ? SDL_ENABLE : SDL_DISABLE);
}

TEST(Timer, CounterAdvancesAcrossASleep) {
    const std::uint64_t frequency = platform::GetPerformanceFrequency();
    ASSERT_GT(frequency, 0u);
    const std::uint64_t before = platform::GetPerformanceCounter();
    platform::SleepMs(2);
    const std::uint64_t after = platform::GetPerformanceCounter();
    // frequency / 1000 ticks is 1 ms, which a 2 ms sleep must exceed.
    EXPECT_GE(after - before, frequency / 1000); // at least 1 ms passed
}
