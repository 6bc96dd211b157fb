// The stats panel: the left half of the inventory screen and of the skill
// chart. It is not a process of its own; the host screen builds its
// entities in its own process and runs its steps from its Load, Update and
// Draw. The pulse of the life parts is kept per screen class.
#pragma once

#include <string>

class CProcess;

struct CStatsPulse {
    int tick = 0;
    float colour[3] = {0.0f, 0.0f, 0.0f};
    float alpha = -0.24f;
};

// Load: builds the entities; the panel slides in unless the screen was
// opened straight from the other one (whose bar button is otherButton).
void BuildStatsPanel(CProcess& screen, const std::string& otherButton);
// Update while the screen is leaving.
void LeaveStatsPanel(CProcess& screen, const std::string& otherButton);
// Update, when the navigation activated element: a raise, then the check
// of the pool.
void RaiseStat(CProcess& screen, const std::string& element);
// Update, every tick after the host's own work.
void PulseLifeParts(CProcess& screen, CStatsPulse& pulse);
// Draw: the read-outs and the panel's entities.
void DrawStatsPanel(CProcess& screen);
