// The "No saved game selected" line of the main menu and character
// creation: shown while the screen's saveerrormessage counts down.
#pragma once

class CProcess;

// Counts the screen's saveerrormessage down by one and prints the line,
// while the counter is above 0.
void ShowSaveErrorLine(CProcess& screen);
