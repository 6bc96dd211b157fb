// An engine with a queued input device, the resource caches and the
// repository's screen renderers (data/misc, data/items) reachable from a
// temporary working folder, for the cursor, fader, loading and navigation
// tests. Everything runs headless: nothing is drawn.
#pragma once

#include "core/resources/resource_caches.h"
#include "platform/input_device.h"
#include "runtime/engine.h"
#include "tests/runtime/engine_fixture.h"
#include "tests/support/globals_only_game.h"

#include <gtest/gtest.h>

#include <filesystem>

class ScreenProcessTest : public ::testing::Test {
protected:
    ScreenProcessTest() {
        namespace fs = std::filesystem;
        CreateResourceCaches();
        fs::create_directories(dir.Path() / "data");
        fs::create_directory_symlink(SourcePath("data/misc"), dir.Path() / "data/misc");
        fs::create_directory_symlink(SourcePath("data/items"), dir.Path() / "data/items");
        engine.GetInput().SetInputDevice(&device);
        engine.GetInput().AddMouseHold();
        engine.GetInput().PollInput();
        engine.CreateProcessTable();
    }
    ~ScreenProcessTest() override {
        engine.DestroyProcesses();
        DestroyResourceCaches();
    }

    // One tick's input: what was pushed since the last poll.
    void Poll() { engine.GetInput().PollInput(); }
    void Key(int scanCode, bool down) { device.PushKey(scanCode, down); }
    void Button(int button, bool down) {
        device.PushMouse({platform::MouseEvent::Kind::Button, button, down});
    }
    // Puts the virtual mouse at (x, y) with a motion event, so the mouse
    // counts as active in the next poll.
    void MoveMouseTo(int x, int y) {
        engine.GetInput().SetMousePosition(x, y + 1);
        device.PushMouse({platform::MouseEvent::Kind::MoveY, -1, false});
    }

    CSaveFolder dir;
    CEngine engine;
    platform::QueuedInputDevice device;
};
