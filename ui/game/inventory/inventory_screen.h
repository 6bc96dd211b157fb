// CInventoryScreen: the inventory and character screen, an overlay screen
// opened by the menu-buttons bar. The left half is the stats panel, where
// attribute points are spent; the right half holds the 40 inventory slots
// with the belt (the two rows the HUD's bar shows), the five equipment
// slots around the body figure and a trash spot that puts what the cursor
// holds on the ground. Items move by the item cursor: a click takes from
// or puts into a slot, equips or unequips; a right click toggles between
// taking and examining, or combines the held item with a slot's.
//
// It keeps no data of its own: its state is the variables of its process
// (action, name, hover_inventory, msg_error, msg_delay), the globals and
// its entities. It slides in and out instead of swinging, and closes once
// the equipment slot frames have faded; Escape also frees the bar.
#pragma once

#include "core/entities/process.h"

class CInventoryScreen : public CGenericProcess {
public:
    bool Load() override;
    void Update() override;
    void Draw() override;
};
