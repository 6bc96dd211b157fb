// Where a level file keeps its triggers: as level variables grouped by the
// 512-unit cell they lie in, so that only one cell's triggers are looked at
// for a point. A point (x, y) lies in column x / 512 and row -y / 512 (each
// first truncated to an integer, then divided as integers; the level's y
// runs downward into negative numbers). "NumTrigger_<row>_<column>" counts
// a cell's triggers, and trigger i's fields are named
// "trigger_<row>_<column>_<i>_" followed by the field's name.
#pragma once

#include <string>

inline constexpr int kTriggerCellSize = 512;

struct CTriggerCell {
    int row = 0;
    int column = 0;
};

CTriggerCell TriggerCellOf(float x, float y);
std::string TriggerCountName(int row, int column);

struct CTriggerRef {
    int row = 0;
    int column = 0;
    int index = 0;
    // "trigger_<row>_<column>_<index>_": also the name a miniscript runs under.
    std::string Prefix() const;
    std::string Name(const char* field) const { return Prefix() + field; }
};
