// A new game on a small level of its own, headless, for the screens that
// show and change the player's things: the globals and the level "game"
// are real, the player's services are installed, text is placed on a
// 1024 x 768 screen and input comes from a queued device.
#pragma once

#include "platform/input_device.h"
#include "runtime/graphics/world_to_screen.h"
#include "runtime/screens/text_process.h"
#include "tests/world/game_fixture.h"

#include <string>

class CharacterScreenTest : public GameTest {
protected:
    CharacterScreenTest() {
        WriteGlobals({{"startlevel_male", "forest"}});
        WriteLevel("data/levels/forest.ls", {{"marker", "forest"}});
        game = std::make_unique<CGame>();
        SetGlobal("player_gender", "male");
        game->NewGame();
        engine->EndLoadingScreen();
        CTextProcess::SetWorldToScreen(
            [](CProcess& process, float x, float y, float z, float& screenX, float& screenY) {
                WorldToScreen(process, x, y, z, screenX, screenY);
            });
        engine->GetSettings().SetScreenSize(1024, 768);
        engine->GetInput().SetInputDevice(&device);
        engine->GetInput().AddMouseHold();
        engine->GetInput().PollInput();
    }
    ~CharacterScreenTest() override { CTextProcess::SetWorldToScreen(nullptr); }

    void SetGlobals(const VariableValues& values) {
        for (const auto& [name, value] : values)
            SetGlobal(name, value);
    }
    int Int(const std::string& name) { return game->GetVariable(name)->GetInt(); }
    CProcess& Bar() { return *engine->FindProcess("menubuttons"); }
    int Printed(CTextProcess* text) { return text->GetPrintedCount(); }

    platform::QueuedInputDevice device;
};
