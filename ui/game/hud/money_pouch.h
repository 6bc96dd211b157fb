// The money handler the program installs for the game world: money for the
// player goes into the HUD's pouch, with its coin sound. Before a HUD
// exists (a level's start script during a new game) the world's own
// stand-in keeps the money.
#pragma once

class CEngine;

void AddMoneyThroughHud(CEngine& engine, int amount);
