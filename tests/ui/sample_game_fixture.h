// A new game of the sample in one of its levels (named by the fixture, or
// by the test's parameter), headless under the real HUD, the examine screen and the menu-buttons
// bar, with text placed on a 1024 x 768 screen and input from a queued
// device; a missing file is recorded by the test host.
#pragma once

#include "platform/input_device.h"
#include "runtime/graphics/world_to_screen.h"
#include "runtime/screens/text_process.h"
#include "tests/support/loading_picture.h"
#include "tests/support/test_host.h"
#include "tests/world/game_fixture.h"
#include "ui/game/hud/game_ui.h"
#include "ui/game/menu_buttons.h"
#include "ui/game/screens/examine_screen.h"

#include <gtest/gtest.h>

#include <memory>

class SampleGameIn : public GameTest {
protected:
    explicit SampleGameIn(const char* level) {
        // In place before anything loads (the engine was the host until now).
        host = std::make_unique<CTestHost>();
        LinkShippedStart();
        game = std::make_unique<CGame>();
        SetGlobal("player_gender", "male");
        SetGlobal("startlevel_male", level);
        game->NewGame();
        engine->EndLoadingScreen();
        TakeDownLoadingPicture(*engine);
        CTextProcess::SetWorldToScreen(
            [](CProcess& process, float x, float y, float z, float& screenX, float& screenY) {
                WorldToScreen(process, x, y, z, screenX, screenY);
            });
        engine->GetSettings().SetScreenSize(1024, 768);
        engine->GetInput().SetInputDevice(&device);
        engine->GetInput().AddMouseHold();
        engine->GetInput().PollInput();
        // The interface's own standard processes, as the program installs them.
        engine->AddProcess("examine", new CExamineScreen);
        engine->AddProcess("menubuttons", new CMenuButtons);
        hud = new CGameUi;
        engine->AddProcess("ui", hud);
        Ticks(2);
    }
    ~SampleGameIn() override {
        CTextProcess::SetWorldToScreen(nullptr);
        game.reset();
        host.reset();
    }

    void Ticks(int count) {
        for (int i = 0; i < count; ++i) {
            engine->GetInput().PollInput();
            engine->UpdateProcesses();
        }
    }
    std::unique_ptr<CTestHost> host;
    CGameUi* hud = nullptr;
    platform::QueuedInputDevice device;
};

// The same in the level the test's parameter names.
class SampleGameTest : public SampleGameIn, public ::testing::WithParamInterface<const char*> {
protected:
    SampleGameTest() : SampleGameIn(GetParam()) {}
};
