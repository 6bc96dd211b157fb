/*
 * Gives each of the stats panel's five steps an empty body, so every call returns at once.
 */
#include "ui/game/stats_panel.h"

// Being built.
void BuildStatsPanel(CProcess&, const std::string&) {}
void LeaveStatsPanel(CProcess&, const std::string&) {}
void RaiseStat(CProcess&, const std::string&) {}
void PulseLifeParts(CProcess&, CStatsPulse&) {}
void DrawStatsPanel(CProcess&) {}
