// The screens and standard processes the game object works on. The in-game
// HUD and the credits screen live above the game world: the program
// installs their factories (SetGameScreens), and without them a plain
// screen stands in, as the runtime does for its own screens.
#pragma once

#include "runtime/screens/standard_processes.h"

#include <string_view>

class CEngine;
class CProcess;

// Money handed to the HUD's pouch (the HUD's AddMoney on "ui").
using MoneyHandler = void (*)(CEngine& engine, int amount);

// The money handler until the HUD's own is installed: the level "game" puts
// the amount into the inventory's pouch and "money" and "money_index"
// follow it (without the HUD's coin sound).
void PutMoneyInPouch(CEngine& engine, int amount);

struct CGameScreens {
    ScreenFactory gameUi = nullptr;  // "ui" while a game runs
    ScreenFactory credits = nullptr; // "ui" when the game is won
    MoneyHandler addMoney = PutMoneyInPouch;
};
// Installed by the program before the first pass; returns the previous set.
CGameScreens SetGameScreens(const CGameScreens& screens);
CProcess* CreateGameUi();
CProcess* CreateCreditsScreen();
// Money for the player (coins returned from the cursor, built-ins): always
// through the installed money handler.
void AddMoney(CEngine& engine, int amount);

// "allfader" black at once: a fade to visibility 0 in one step, updated once.
void CoverScreen(CEngine& engine);
// The menu-buttons bar enabled and ready for the next button.
void ResetButtons(CEngine& engine);
// The loading screen's progress bar at p (which also puts the screen up).
void SetLoadingScreenProgress(CEngine& engine, float p);

// A line for the player on the screen "ui" shows (the main menu), for as
// many ticks as that screen counts down in its variable "noticecount"; the
// text stands in its variable "notice".
void ShowNotice(CEngine& engine, std::string_view text, int ticks);
