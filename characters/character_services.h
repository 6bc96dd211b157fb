// The characters' part of the level's neighbour services
// (world/level/level_services.h).
#pragma once

struct CLevelServices;

// Points the characters' services at this library's operations.
void InstallCharacterServices(CLevelServices& services);
