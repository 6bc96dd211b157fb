// What the korva program makes known to the layers below it before the
// shell runs: the movie decoder, the screens of the interface, the
// player's and the characters' rules and the game object. Headless runs of
// the whole game install the same.
#pragma once

void InstallProgramHooks();
