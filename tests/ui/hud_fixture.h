// The HUD on a new game's level that holds a chest and a merchant with
// wares: the real CGameUi with its own elements and art, the player's and
// the characters' services as the program installs them, text placed at
// world points on a 1024 x 768 screen and queued keyboard and mouse input.
// Tests open the container panel, start a cutscene, open an overlay or
// examine something through the level's variables, as the game does.
#pragma once

#include "core/entities/entity.h"
#include "core/files/files.h"
#include "core/resources/renderer_file.h"
#include "core/variables/variable.h"
#include "platform/input_device.h"
#include "runtime/graphics/world_to_screen.h"
#include "runtime/screens/text_process.h"
#include "tests/ui/screen_fixture.h"
#include "tests/world/game_fixture.h"
#include "ui/game/hud/game_ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class HudTest : public GameTest {
protected:
    static constexpr const char* kChest = "objchest";
    static constexpr const char* kMerchant = "npc_merchant";

    HudTest() {
        WriteGlobals({{"startlevel_male", "market"}, {"player_directory", "data/characters/player/"}});
        WriteLevel(
            "data/levels/market.ls", {{"levelname", "Market"}},
            {{kChest, {{"portrait", "chest"}, {"container_item0", "apple"}, {"container_count0", "2"}}},
             {kMerchant, {{"portrait", ""}, {"container_item0", "bread"}, {"container_count0", "3"}}}});
        game = std::make_unique<CGame>();
        SetGlobal("player_gender", "male");
        game->NewGame();
        SetGlobal("health_total", "10");
        SetGlobal("health_head", "10");
        engine->EndLoadingScreen();

        CTextProcess::SetWorldToScreen(
            [](CProcess& process, float x, float y, float z, float& screenX, float& screenY) {
                WorldToScreen(process, x, y, z, screenX, screenY);
            });
        engine->GetSettings().SetScreenSize(1024, 768);
        engine->GetInput().SetInputDevice(&device);
        engine->GetInput().AddMouseHold();
        engine->GetInput().PollInput();

        hud = new CGameUi;
        engine->AddProcess("ui", hud);
    }
    ~HudTest() override { CTextProcess::SetWorldToScreen(nullptr); }

    void Tick() {
        engine->GetInput().PollInput();
        engine->UpdateProcesses();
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
    // The pointer over a point of the HUD's frame (x 0 to 1024, y 0 at the
    // top to -768), moved there so that it counts as active.
    void PointAt(float x, float y) {
        engine->GetInput().SetMousePosition(static_cast<int>(x), static_cast<int>(-y) + 1);
        device.PushMouse({platform::MouseEvent::Kind::MoveY, -1, false});
    }

    // The level's container panel opened on an entity, as the level does.
    void OpenContainer(const char* key, bool vending = false) {
        Level()->GetVariable("container")->SetString(key);
        Level()->GetVariable("container_vend")->SetBool(vending);
    }
    // A running cutscene: the level's entity "cutscene" playing a long
    // sequence (animation 1; animation 0 would end it) with its first line.
    CEntity& StartCutscene(const char* line = "Well met.") {
        CRendererFile sequences;
        for (const int ticks : {1, 100000}) {
            CRendererAnimation animation;
            animation.next = 0;
            animation.frames.push_back({ticks, -1, -1});
            sequences.animations.push_back(animation);
        }
        {
            UniqueFile file = OpenFile("data/long.cs", "w");
            EXPECT_TRUE(file);
            WriteRendererFile(file.get(), sequences);
        }
        auto* const cutscene = new CEntity(Level());
        Level()->AddEntity("cutscene", cutscene);
        cutscene->SetRenderer("data/long.cs");
        cutscene->SetAnimation(1);
        cutscene->GetVariable("line0")->SetString(line);
        return *cutscene;
    }
    // The status overlay stands in the overlay's place (no screen is open),
    // its camera placed as every screen's.
    void ShowStatusOverlay() {
        CProcess& overlay = *engine->FindProcess("overlay");
        overlay.GetVariable("name")->SetString("status");
        overlay.SetPosition(512.0f, -384.0f, -512.0f);
    }

    CEntity& Element(const std::string& name) {
        CEntity* const element = hud->FindEntity(name);
        EXPECT_NE(element, nullptr) << name;
        return *element;
    }
    bool IsRegistered(const std::string& name) {
        CEntity* const element = hud->FindEntity(name);
        return element && element->GetVariable("uielement")->IsTrue();
    }
    std::string Hud(const char* name) { return hud->GetVariable(name)->GetString(); }

    CTextProcess& Text(const char* name) { return dynamic_cast<CTextProcess&>(*engine->FindProcess(name)); }
    // The glyphs printed on a text process from `first` on, read back as
    // text (a character without a glyph, such as a blank, reads as nothing).
    std::string Printed(const char* textProcess, int first = 0) {
        CTextProcess& text = Text(textProcess);
        std::string out;
        for (int i = first; i < text.GetPrintedCount(); ++i)
            if (const char shown = PrintedCharacter(text, i))
                out += shown;
        return out;
    }

    CGameUi* hud = nullptr;
    platform::QueuedInputDevice device;
};
