// An engine with its thirteen standard processes, headless, on the
// repository's sample data, for driving the overlay screens tick by tick
// with queued keyboard and mouse input.
#pragma once

#include "core/entities/entity.h"
#include "core/entity_hooks.h"
#include "core/variables/variable.h"
#include "runtime/screens/text_process.h"
#include "tests/ui/scan_codes.h"
#include "tests/ui/screen_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Ticks the panel takes to turn back, and to fade out before the perform.
constexpr int kSwingInTicks = 16;
constexpr int kFadeOutTicks = 15;
// The slate frame round the panel's pale page, as wide as its art draws it.
constexpr float kPanelFrame = 30.0f;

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

// The standard processes without screens of their own: the overlay
// screens under test are opened by the tests.
class OverlayScreenTest : public CStandardScreens {
protected:
    OverlayScreenTest() : CStandardScreens({}) {}

    void Tick() override { CStandardScreens::Tick(); }
    void Tick(int ticks) { Ticks(ticks); }
    void Key(int scanCode, bool down) { device.PushKey(scanCode, down); }
    void Tap(int scanCode) { Press(scanCode); }
    void Button(int button, bool down) {
        device.PushMouse({platform::MouseEvent::Kind::Button, button, down});
    }
    // The virtual mouse at (x, y), moved, so it counts as active.
    void MoveMouseTo(int x, int y) {
        engine.GetInput().SetMousePosition(x, y + 1);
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
};
