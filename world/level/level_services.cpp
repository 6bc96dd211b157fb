/*
 * Holds the one service set in force, the defaults until replaced; installing returns the set it
 * replaced.
 */
#include "world/level/level_services.h"

namespace {

CLevelServices g_levelServices;

} // namespace

CLevelServices SetLevelServices(const CLevelServices& services) {
    const CLevelServices previous = g_levelServices;
    g_levelServices = services;
    return previous;
}

const CLevelServices& LevelServices() { return g_levelServices; }
