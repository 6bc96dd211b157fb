// Screens that one interface library opens from the other: the in-game
// interface's menu-buttons bar opens the in-game menu and the HUD's hint
// button the hints screen, which the menus library builds. The program installs the factories
// (SetInterfaceScreens); without them a plain screen stands in, as the runtime does for its own screens.
#pragma once

#include "runtime/screens/standard_processes.h"

class CProcess;

struct CInterfaceScreens {
    ScreenFactory gameMenu = nullptr; // "overlay", from the menu-buttons bar
    ScreenFactory hints = nullptr;    // "overlay", from the HUD's hint button
};
// Installed by the program before the first pass; returns the previous set.
CInterfaceScreens SetInterfaceScreens(const CInterfaceScreens& screens);
CProcess* CreateGameMenuScreen();
CProcess* CreateHintsScreen();
