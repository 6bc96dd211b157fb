// The level's room for the game's own names (core/variables/name_reserve.h),
// in its three tables: the level's variables (the message slots, the
// camera, the examine pages, what a level change leaves), the keys of its
// entities (the player and what he carries), and each entity's variables
// (a character's statistics and plans, a chest's slots). What a level file,
// a saved game, a script's run or the tick's effects bring stops these
// reserves short of the tables' capacities. A level's state read for a
// check (a saved game's, a level change's) keeps the same room.
#pragma once

struct SProcessReserves;

const SProcessReserves& LevelReserves();
