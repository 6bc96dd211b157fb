// A character's state on entering a level: health by body part, speed and
// sight completed when its level starts, and what it lived through while
// the player was away (timed conditions, regeneration, disappearing). All
// of it is kept in the character entity's own variables.
#pragma once

class CEntity;
class CLevel;

// Tint for the level's lighting; full health from the multipliers when it
// has none yet; a speed of 6 and a sight of 600 when unset.
void InitNpcStats(CLevel& level, CEntity& npc);
// The ticks since the level was left ("time_tic" against the level's
// "leave_tic") counted off its timed conditions, its regeneration and its
// disappearing timer.
void ExpireTimedStates(CLevel& level, CEntity& npc);
// Health given back: 0 points (or enough to fill it) sets every part and
// the total to the multipliers; otherwise each point goes to a part drawn
// in proportion to what it misses.
void RecalcHealth(CLevel& level, CEntity& npc, int points);
