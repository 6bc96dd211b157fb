// CSkillChartScreen: the overlay screen on which the player spends skill
// points on the chakra skills and attribute points on the attributes. The
// stats panel stands on the left; the seven chakra colours stand in a
// column in the middle, each button showing the points waiting in its
// pool; on the right four blocks show the chosen colour's skills with
// their level lights, name, description and energy cost, and an upgrade
// button that previews the next level while hovered and spends a point
// when pressed.
//
// The screen keeps no data of its own: its state is its variables
// ("action", "name", "shownextlevel0".."shownextlevel3"), the globals and
// its entities, plus a tick counter, the pool blink and the life-part pulse
// kept for the whole program run.
//
// The code is split by subject: skill_chart_screen.cpp (building, the tick
// and the frame), skill_chart_colours.cpp (the colour column) and
// skill_chart_blocks.cpp (the skill blocks and the upgrade).
#pragma once

#include "core/entities/process.h"

class CSkillChartScreen : public CGenericProcess {
public:
    bool Load() override;
    void Update() override;
    void Draw() override;
};
