// A running game to save and load: the test's own starting globals and two
// levels, forest and town/inn, both visited, the player standing in forest.
#pragma once

#include "tests/world/game_fixture.h"

#include <memory>

class SaveSlotTest : public GameTest {
protected:
    // A running game that has visited forest, then town/inn, and stands in forest.
    void StartPlaying() {
        WriteGlobals({{"gold", "1"}});
        WriteLevel("data/levels/forest.ls", {{"marker", "forest"}}, {{"npc1", {{"hp", "10"}}}});
        WriteLevel("data/levels/town/inn.ls", {{"marker", "inn"}});
        game = std::make_unique<CGame>();
        SetGlobal("currentlevel", "town/inn");
        game->LoadLevel();
        Level()->GetVariable("marker")->SetString("inn visited");
        game->SaveLevelState();
        SetGlobal("currentlevel", "forest");
        game->LoadLevel();
        WriteCurrentGlobals();
    }
};
