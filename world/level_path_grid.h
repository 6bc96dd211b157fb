// The level's path grid as the level sees it. The path finder builds the
// grid from the level's walls and bounds; until it is part of this build
// the level holds an empty stand-in of the same shape, so the level's life
// cycle (build at every start, delete with the level) is already in place.
#pragma once

#include "core/process.h"

#if __has_include("world/path_grid.h")
#include "world/path_grid.h"
#else
class CPathGrid {
public:
    explicit CPathGrid(CProcess& level) { (void)level; }
};
#endif
