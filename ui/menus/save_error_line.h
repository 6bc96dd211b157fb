// The lines the main menu and character creation show for the player while
// a counter of the screen's runs down: "No saved game selected", and the
// notices the game object leaves there.
#pragma once

#include <string_view>

class CProcess;

// Counts the screen's variable `counter` down by one and prints the line
// centred at the height, while the counter is above 0.
void ShowCountedLine(CProcess& screen, const char* counter, std::string_view line, float y);

// Counts the screen's saveerrormessage down by one and prints the line,
// while the counter is above 0.
void ShowSaveErrorLine(CProcess& screen);

// Counts the screen's noticecount down by one and prints its notice (a
// running game the game object set aside, and where it lies) above that
// line, while the counter is above 0.
void ShowNoticeLine(CProcess& screen);
