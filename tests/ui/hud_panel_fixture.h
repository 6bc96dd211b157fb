// A new game on a small test level with a HUD whose dialogue and dashboard
// elements are plain boxes written by the test, the text placed at world
// points on a 1024 x 768 screen, queued keyboard input, and the player's
// voice lines and stat recomputes written down instead of played.
#pragma once

#include "core/entity.h"
#include "core/files.h"
#include "core/renderer_file.h"
#include "core/variable.h"
#include "platform/input_device.h"
#include "runtime/graphics/world_to_screen.h"
#include "runtime/screens/text_process.h"
#include "runtime/screens/ui_navigation.h"
#include "tests/world/game_fixture.h"
#include "ui/game/game_ui.h"
#include "world/level_services.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The HUD's handlers of the dashboard's other elements, as UpdateInventory
// calls them.
class CHudPanelProbe {
public:
    static void Tooltip(CGameUi& hud, const std::string& element) { hud.ShowDashboardTooltip(element); }
    static void Click(CGameUi& hud, const std::string& element) { hud.ClickDashboardElement(element); }
    static void Controls(CGameUi& hud, const std::string& element, int events) {
        hud.UpdateDashboardControls(element, events);
    }
};

// A renderer that draws nothing: a box, and animations that each loop on
// themselves unless a next one is given, each with an optional name.
struct SBoxAnimation {
    int next = -1; // -1: itself
    std::string name;
    int ticks = 1;
};

inline void WriteBoxRenderer(const std::string& path, float x1, float y1, float x2, float y2,
                             const std::vector<SBoxAnimation>& animations) {
    CRendererFile renderer;
    for (std::size_t i = 0; i < animations.size(); ++i) {
        CRendererAnimation animation;
        animation.next = animations[i].next < 0 ? static_cast<int>(i) : animations[i].next;
        animation.hasName = !animations[i].name.empty();
        animation.name = animations[i].name;
        animation.frames.push_back({animations[i].ticks, -1, -1});
        renderer.animations.push_back(animation);
    }
    renderer.box = {x1, y1, x2, y2};
    UniqueFile file = OpenFile(path, "w");
    ASSERT_TRUE(file);
    WriteRendererFile(file.get(), renderer);
}

class HudPanelTest : public GameTest {
protected:
    static constexpr const char* kBox = "box.rs";

    HudPanelTest() {
        WriteGlobals({{"startlevel_male", "forest"}, {"player_directory", "data/characters/player/"}});
        WriteLevel("data/levels/forest.ls", {{"levelname", "Pine forest"}});
        game = std::make_unique<CGame>();
        SetGlobal("player_gender", "male");
        game->NewGame();
        SetGlobal("health_total", "10");
        SetGlobal("health_head", "10");
        engine->EndLoadingScreen();

        CLevelServices services;
        services.PlayerSay = [](CLevel&, std::string_view line) { Said().emplace_back(line); };
        services.RecalcPlayerStats = [](CLevel&) { ++Recalcs(); };
        previousServices_ = SetLevelServices(services);
        Said().clear();
        Recalcs() = 0;

        CTextProcess::SetWorldToScreen(
            [](CProcess& process, float x, float y, float z, float& screenX, float& screenY) {
                WorldToScreen(process, x, y, z, screenX, screenY);
            });
        engine->GetSettings().SetScreenSize(1024, 768);
        engine->GetInput().SetInputDevice(&device);
        engine->GetInput().AddMouseHold();
        engine->GetInput().PollInput();

        WriteBoxRenderer(kBox, -20, -10, 20, 10, std::vector<SBoxAnimation>(5));
        hud = new CGameUi;
        engine->AddProcess("ui", hud);
    }
    ~HudPanelTest() override { SetLevelServices(previousServices_); }

    static std::vector<std::string>& Said() {
        static std::vector<std::string> lines;
        return lines;
    }
    static int& Recalcs() {
        static int count = 0;
        return count;
    }

    CEntity& AddElement(const std::string& name, float x, float y, const char* renderer = kBox) {
        auto* const entity = new CEntity(hud);
        hud->AddEntity(name, entity);
        entity->SetRenderer(renderer);
        entity->SetPosition(x, y, 0.0f);
        return *entity;
    }
    CEntity& Element(const std::string& name) {
        CEntity* const element = hud->FindEntity(name);
        EXPECT_NE(element, nullptr) << name;
        return *element;
    }
    CTextProcess& SmallText() { return *engine->GetSmallText(); }
    // The glyphs printed on "smalltext" read back as text (a character
    // without a glyph, such as a blank, reads as nothing).
    std::string Printed(int first = 0) {
        CTextProcess& text = SmallText();
        const std::vector<int>& table = text.GetCharacterMap().table;
        std::string out;
        for (int i = first; i < text.GetPrintedCount(); ++i) {
            const int glyph = text.GetGlyphEntity(i)->GetAnimation();
            for (std::size_t code = 0; code < table.size(); ++code)
                if (table[code] == glyph && code != ' ') {
                    out += static_cast<char>(code);
                    break;
                }
        }
        return out;
    }
    std::string Hud(const char* name) { return hud->GetVariable(name)->GetString(); }
    void HoldKey(int scanCode, bool down) {
        device.PushKey(scanCode, down);
        engine->GetInput().PollInput();
    }

    CGameUi* hud = nullptr;
    platform::QueuedInputDevice device;

private:
    CLevelServices previousServices_;
};
