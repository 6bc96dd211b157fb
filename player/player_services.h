// The player's part of the level's neighbour services (world/level/level_services.h).
#pragma once

struct CLevelServices;

// Points the player's services at this library's operations.
void InstallPlayerServices(CLevelServices& services);
