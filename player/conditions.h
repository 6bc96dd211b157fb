// The player's timed conditions, kept in the globals as "state_<word>":
// the skill conditions (focus, avoid, sense, read, reversal) count game
// minutes down; the curse and the poison count ticks (player/needs.h).
#pragma once

class CLevel;

// Time passed at once (resting, travelling): every condition, the poison,
// the curse and the charged skill end, and the statistics follow.
void ClearPlayerConditions(CLevel& level);
// Once a game minute: the skill conditions still running fall by one.
void TickPlayerSkillStates(CLevel& level);
