// The load and save screens on the standard processes with a real game
// object: the working folder is the test's own, so save/ holds only the
// slots a test writes.
#pragma once

#include "runtime/screens/ui_navigation.h"
#include "tests/ui/overlay_fixture.h"
#include "world/game/game.h"

#include <memory>
#include <string>

class SlotScreenTest : public OverlayScreenTest {
protected:
    SlotScreenTest() {
        game = std::make_unique<CGame>();
        // A living player: the HUD does nothing for a dead one.
        game->GetVariable("health_total")->SetInt(10);
        game->GetVariable("health_head")->SetInt(10);
    }
    ~SlotScreenTest() override { game.reset(); }

    // A saved game in the slot, told apart by the global "mark".
    void SaveSlot(const std::string& slot, const std::string& description, const std::string& mark = "1") {
        game->GetVariable("mark")->SetString(mark);
        game->SaveGame(slot, description);
    }
    std::string Line(int row) { return Overlay().GetVariable("line", row)->GetString(); }
    int SaveId() { return Overlay().GetVariable("saveid")->GetInt(); }
    std::string UiText(const char* name) { return Ui().GetVariable(name)->GetString(); }
    // Puts the focus on an element and presses and releases Enter on it
    // (the press gives "double", the release "activated").
    void EnterOn(const char* element) {
        SetFocus(Overlay(), element);
        Tap(kScanEnter);
    }
    void Leave() { Tick(kFadeOutTicks + 1); }

    std::unique_ptr<CGame> game;
};
