// CJournalScreen: the player's active quest entries on the overlay panel,
// in the order they were activated. An entry opens under its title to show
// its text; a scroll bar appears once there are more rows than fit; the
// score stands at the bottom. Titles and texts come from the game's journal
// table, the entries and their new flags from the globals. Screen state:
// action, entryclicked, line_no, line_total and scroll_flag.
#pragma once

#include "core/entities/process.h"

class CJournalScreen : public CGenericProcess {
public:
    bool Load() override;
    void Update() override;
    void Draw() override;
};
