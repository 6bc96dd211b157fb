// The credits list: the product's own lines, each on a slot 30 text units
// below the one before, in three kinds with their own colours. Two passages
// stand in two columns: roles right-aligned and names left-aligned against
// the centre line, side by side on the same slots.
#pragma once

enum ECreditKind { kHeading, kName, kRole };
enum ECreditColumn { kSingle, kRolesColumn, kNamesColumn };

struct SCreditLine {
    int slot;
    ECreditKind kind;
    ECreditColumn column;
    const char* text;
};

extern const SCreditLine g_creditLines[];
extern const int g_creditLineCount;
