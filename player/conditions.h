// The player's timed conditions, kept in the globals as "state_<word>"
// counting ticks down to their end.
#pragma once

class CLevel;

// Time passed at once (resting, travelling): the skill conditions, the
// poison and the charged skill end, and the statistics follow.
void ClearPlayerConditions(CLevel& level);
// One tick of the skill conditions that run out by themselves.
void TickPlayerSkillStates(CLevel& level);
