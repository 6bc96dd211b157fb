// Shortcuts that never change what a value reads or writes as text: a
// variable remembers the numbers its text reads as, and a script remembers
// the variable each name found until some table lets a variable go. With
// the shortcuts off every read parses the text again and every name is
// looked up at each use, the plain way the value rules put it; the
// differential tests and the script fuzzer run both ways and compare.
#pragma once

inline bool g_valueShortcuts = true;

inline void SetValueShortcuts(bool on) { g_valueShortcuts = on; }
inline bool ValueShortcutsOn() { return g_valueShortcuts; }
