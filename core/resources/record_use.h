// When the records of the renderer, texture and sound caches were last
// used, so that a cache that must make room lets go of the record nothing
// holds that was used longest ago. A use is a reference taken or given back
// (and, for a sound, its samples loaded); the stamps come from one counter
// for all three caches, so they compare across them.
#pragma once

#include "core/files/origin.h"
#include "core/variables/list.h"

#include <cstdint>

// A stamp later than every one handed out before; never 0.
std::uint64_t NextRecordUse();

// The index in the table of the record that `unheld` accepts and whose
// GetLastUse() is the smallest, or -1 when `unheld` accepts none; only among
// outside input's records (core/variables/list.h) when `outsideOnly`.
template <class Record, class Unheld>
int FindLeastRecentlyUsed(const CList& table, Unheld unheld, bool outsideOnly = false) {
    int found = -1;
    std::uint64_t oldest = 0;
    for (int i = 0; i < table.GetCount(); ++i) {
        if (outsideOnly && !table.IsOutsideAt(i))
            continue;
        const Record& record = *table.GetValueAs<Record>(i);
        if (unheld(record) && (found < 0 || record.GetLastUse() < oldest)) {
            found = i;
            oldest = record.GetLastUse();
        }
    }
    return found;
}

// Whether outside input's records fill their room in the table, for a new
// record of `origin` (the game's own meets only the capacity).
inline bool IsOutsideRoomFull(const CList& table, EOrigin origin) {
    return !TakesFullTableBox(origin) && table.GetOutsideCount() >= table.GetOutsideRoom();
}

// Room for a new record of `origin` in a cache's table, where it finds the
// table full: the record nothing holds that was used longest ago goes (one
// of outside input's, where their room is full). For the records renderers
// name (pictures, sounds), while there is none `free` is asked to let a
// renderer go (false once it has nothing more to give up); the renderers'
// own table gives an empty `free`.
template <class Record, class Free> void MakeRoomForRecord(CList& table, Free free, EOrigin origin) {
    const auto unnamed = [](const Record& record) { return record.GetReferenceCount() <= 0; };
    const auto letGo = [&](bool outsideOnly) {
        int unheld = FindLeastRecentlyUsed<Record>(table, unnamed, outsideOnly);
        while (unheld < 0 && free && free())
            unheld = FindLeastRecentlyUsed<Record>(table, unnamed, outsideOnly);
        if (unheld >= 0)
            table.RemoveAt(unheld);
    };
    if (IsOutsideRoomFull(table, origin))
        letGo(true);
    if (table.GetCount() >= table.GetCapacity())
        letGo(false);
}
