// The save and load screens as the in-game menu opens them: each call
// returns a new screen, ready to be registered as "overlay". Kept in one
// place so the menu does not depend on how those screens are built.
#pragma once

class CProcess;

CProcess* MakeSaveScreen();
CProcess* MakeLoadScreen();
