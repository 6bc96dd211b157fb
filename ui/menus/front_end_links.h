// Where the front end hands over: the screens the main menu builds (each
// new, registered with the engine, which loads it at once and deletes the
// screen it replaces) and the saved games it loads.
#pragma once

void OpenNewGameScreen(); // as "ui"
void OpenCreditsScreen(); // as "ui"
void OpenLoadScreen();    // as "overlay"
void OpenOptionsScreen(); // as "overlay"
void OpenMoviesScreen();  // as "overlay"

bool SaveSlotExists(const char* slot);
void LoadSavedGame(const char* slot);
// Starts a new game from the character chosen in the globals.
void StartNewGame();
