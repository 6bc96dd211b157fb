// What the headless game tests look at in the running game: the level on
// the game's screen, the loading screen, and the name of the current level.
#pragma once

#include <string>

class CEngine;
class CLevel;

// The running game's level, when the game's screen is up.
CLevel* RunningLevel(CEngine& engine);
// The loading screen shows.
bool Loading(CEngine& engine);
// The game's current level ("" before the game object exists).
std::string CurrentLevel();
