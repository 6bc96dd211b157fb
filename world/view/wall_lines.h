// The walls drawn for developers (the global `draw_walls`): the placed
// walls of the entities drawn, as debug lines of the level's process in
// the walls' colour, at z 0, the last entity of the draw list first, for
// as long as the process's list of lines has room: past that no wall is
// looked at.
#pragma once

#include <vector>

class CEntity;
class CProcess;

// Adds the walls of the entities; returns how many walls it looked at.
int AddWallLines(CProcess& process, const std::vector<CEntity*>& entities);
