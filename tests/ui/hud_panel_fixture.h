// The HUD of hud_fixture.h with some of its elements put in place as plain
// boxes by the test, and the player's voice lines and stat recomputes
// written down instead of played.
#pragma once

#include "core/entities/entity.h"
#include "core/files/files.h"
#include "core/resources/renderer_file.h"
#include "core/variables/variable.h"
#include "runtime/screens/text_process.h"
#include "runtime/screens/ui_navigation.h"
#include "tests/ui/hud_fixture.h"
#include "ui/game/hud/game_ui.h"
#include "world/level/level_services.h"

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

class HudPanelTest : public HudTest {
protected:
    static constexpr const char* kBox = "data/box.rs";

    HudPanelTest() {
        CLevelServices services;
        services.PlayerSay = [](CLevel&, std::string_view line) { Said().emplace_back(line); };
        services.RecalcPlayerStats = [](CLevel&) { ++Recalcs(); };
        previousServices_ = SetLevelServices(services);
        Said().clear();
        Recalcs() = 0;
        WriteBoxRenderer(kBox, -20, -10, 20, 10, std::vector<SBoxAnimation>(5));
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

    // The HUD's element of that name in place of the one it built.
    CEntity& AddElement(const std::string& name, float x, float y, const char* renderer = kBox) {
        auto* const entity = new CEntity(hud);
        hud->AddEntity(name, entity);
        entity->SetRenderer(renderer);
        entity->SetPosition(x, y, 0.0f);
        return *entity;
    }
    CTextProcess& SmallText() { return Text("smalltext"); }
    std::string Printed() { return HudTest::Printed("smalltext"); }
    void HoldKey(int scanCode, bool down) {
        device.PushKey(scanCode, down);
        engine->GetInput().PollInput();
    }

private:
    CLevelServices previousServices_;
};
