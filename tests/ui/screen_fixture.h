// The standard processes of a pass with the interface's screens in place,
// headless: an engine with a queued input device, the repository's data/
// reachable from a temporary working folder, a 1024 x 768 screen for the
// text placed at world points, and tick and key helpers.
#pragma once

#include "core/resource_caches.h"
#include "platform/input_device.h"
#include "runtime/engine.h"
#include "runtime/screens/standard_processes.h"
#include "runtime/screens/text_process.h"
#include "runtime/graphics/world_to_screen.h"
#include "tests/runtime/engine_fixture.h"
#include "tests/support/globals_only_game.h"
#include "tests/support/installed_level_services.h"
#include "ui/kit/interface_screens.h"
#include "ui/menus/game_menu_screen.h"

#include <gtest/gtest.h>

// A globals table for scripts and screens, installed while it lives.
using CScriptGlobals = CGlobalsOnlyGame;

class CStandardScreens : public ::testing::Test {
protected:
    explicit CStandardScreens(const CScreenFactories& screens) {
        dir.LinkData();
        CreateResourceCaches();
        previous_ = SetScreenFactories(screens);
        previousInterface_ = SetInterfaceScreens({[]() -> CProcess* { return new CGameMenuScreen; }});
        CTextProcess::SetWorldToScreen(
            [](CProcess& process, float x, float y, float z, float& screenX, float& screenY) {
                WorldToScreen(process, x, y, z, screenX, screenY);
            });
        engine.GetSettings().SetScreenSize(1024, 768);
        engine.GetInput().SetInputDevice(&device);
        engine.GetInput().AddMouseHold();
        engine.GetInput().PollInput();
        engine.CreateProcesses();
    }
    ~CStandardScreens() override {
        engine.DestroyProcesses();
        CTextProcess::SetWorldToScreen(nullptr);
        SetInterfaceScreens(previousInterface_);
        SetScreenFactories(previous_);
        DestroyResourceCaches();
    }

    CProcess& Process(const char* name) { return *engine.FindProcess(name); }
    virtual void Tick() {
        engine.GetInput().PollInput();
        engine.UpdateProcesses();
    }
    void Ticks(int count) {
        for (int i = 0; i < count; ++i)
            Tick();
    }
    // Down in one tick, up in the next.
    void Press(int scanCode) {
        device.PushKey(scanCode, true);
        Tick();
        device.PushKey(scanCode, false);
        Tick();
    }

    CSaveFolder dir;
    CEngine engine;
    platform::QueuedInputDevice device;

private:
    CInstalledLevelServices levelServices_;
    CScreenFactories previous_{};
    CInterfaceScreens previousInterface_{};
};
