// CMenuButtons: the in-game menu-buttons bar, the standing process
// "menubuttons". Five buttons (and their shortcut keys) open the game menu,
// the journal, the map, the skill chart and the inventory as "overlay", one
// at a time: choosing another asks the open screen to close first, and a
// second choice of the open screen's button closes it. While no screen is
// open the bar keeps the status overlay in place. Its state is the button
// protocol's variables (world/game/button_protocol.h) and its ten entities.
#pragma once

#include "core/entities/process.h"

class CMenuButtons : public CGenericProcess {
public:
    bool Load() override;
    void Update() override;
    void Draw() override;

private:
    bool MayReact();
    void PrintTooltip(const std::string& element);
    void CarryOutChoice();
    void FollowHighlights();
};
