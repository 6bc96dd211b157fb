// An engine with its thirteen standard processes, headless, on the
// repository's sample data, for driving the overlay screens tick by tick
// with queued keyboard and mouse input.
#pragma once

#include "core/entity.h"
#include "core/entity_hooks.h"
#include "core/resource_caches.h"
#include "core/variable.h"
#include "platform/input_device.h"
#include "runtime/engine.h"
#include "runtime/text_process.h"
#include "runtime/world_to_screen.h"
#include "tests/runtime/engine_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Scan codes of the classic PC set.
constexpr int kScanEscape = 1;
constexpr int kScanEnter = 28;
constexpr int kScanUp = 200;
constexpr int kScanLeft = 203;
constexpr int kScanRight = 205;
constexpr int kScanDown = 208;

// Ticks the panel takes to turn back, and to fade out before the perform.
constexpr int kSwingInTicks = 16;
constexpr int kFadeOutTicks = 15;

// Writes down the names of the entities drawn, in order.
class CDrawRecorder : public CEntityHooks {
public:
    void DrawEntity(CProcess& process, CEntity& entity) override {
        for (int i = 0; i < process.GetEntityCount(); ++i) {
            if (process.GetEntityAt(i) == &entity)
                drawn.push_back(process.GetEntityKeyAt(i));
        }
    }
    std::vector<std::string> drawn;
};

class OverlayScreenTest : public ::testing::Test {
protected:
    OverlayScreenTest() {
        CreateResourceCaches();
        engine.SetInputDevice(&device);
        engine.AddMouseHold();
        engine.PollInput();
        engine.CreateProcesses();
        // Labels are placed through the screen process's camera, as in play.
        engine.SetScreenSize(1024, 768);
        CTextProcess::SetWorldToScreen([](CProcess& process, float x, float y, float z, float& sx,
                                          float& sy) { WorldToScreen(process, x, y, z, sx, sy); });
    }
    ~OverlayScreenTest() override {
        CTextProcess::SetWorldToScreen(nullptr);
        engine.DestroyProcesses();
        DestroyResourceCaches();
    }

    // One tick of the main loop: the input pushed since the last one, then
    // every standard process.
    void Tick(int ticks = 1) {
        for (int i = 0; i < ticks; ++i) {
            engine.PollInput();
            engine.UpdateProcesses();
        }
    }
    void Key(int scanCode, bool down) { device.PushKey(scanCode, down); }
    // Down in one tick, up in the next.
    void Tap(int scanCode) {
        Key(scanCode, true);
        Tick();
        Key(scanCode, false);
        Tick();
    }
    void Button(int button, bool down) {
        device.PushMouse({platform::MouseEvent::Kind::Button, button, down});
    }
    // The virtual mouse at (x, y), moved, so it counts as active.
    void MoveMouseTo(int x, int y) {
        engine.SetMousePosition(x, y + 1);
        device.PushMouse({platform::MouseEvent::Kind::MoveY, -1, false});
    }

    CProcess& Overlay() { return *engine.FindProcess("overlay"); }
    CProcess& Ui() { return *engine.FindProcess("ui"); }
    std::string Action() { return Overlay().GetVariable("action")->GetString(); }
    std::string Focus() { return Overlay().GetVariable("uifocusedelement")->GetString(); }
    CEntity& Element(const char* name) {
        CEntity* const element = Overlay().FindEntity(name);
        EXPECT_NE(element, nullptr) << name;
        return *element;
    }
    int PrintedOn(const char* textProcess) {
        return static_cast<CTextProcess*>(engine.FindProcess(textProcess))->GetPrintedCount();
    }
    // Opens a screen as the overlay, as the screens that open one do.
    void Open(CProcess* screen) { engine.AddProcess("overlay", screen); }
    // Ticks until the screen has turned in and reacts.
    void Enter() { Tick(kSwingInTicks); }
    bool OverlayIsEmpty() { return Overlay().GetEntityCount() == 0; }

    CSaveFolder dir;
    bool linked = (dir.LinkData(), true);
    CEngine engine;
    platform::QueuedInputDevice device;
};
