// The player's needs and regeneration, kept in the globals: "state_sleep"
// and "state_food" fall by one every game minute (the clock's "time_tic"
// a multiple of "time_ticloop") with voice warnings, food run out starves
// him, and while rested and fed his health and chakra come back on the
// minutes the clock sum picks. Every tick the poison hurts on its beat, the
// curse counts down, and the astral projection drains green energy.
#pragma once

class CEntity;
class CLevel;

// One tick of needs and regeneration.
void PlayerTimeTick(CLevel& level, CEntity& player);
