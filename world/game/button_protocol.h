// The button protocol of the in-game menu-buttons bar: four variables of
// the bar process ("menubuttons") that the overlay screens and the game
// object read and reset. They work on the variables of whatever process
// they are given; they are always given the bar.
//   enabled         the bar shows and may react
//   button          the highlight whose screen is open or about to open
//   buttonlast      what button held before the last activation
//   buttonexecuted  false while the choice in button is still to be done
#pragma once

#include <string>

class CProcess;

void ResetButtons(CProcess& bar);
void DisableButtons(CProcess& bar);
std::string GetButton(CProcess& bar);
std::string GetButtonLast(CProcess& bar);

// The same on the running engine's "menubuttons", when there is one.
void ResetMenuButtons();
void DisableMenuButtons();
