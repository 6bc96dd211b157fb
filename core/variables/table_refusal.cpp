/*
 * Keeps the first name a full table refused, with that table's capacity and outside room, and
 * words the refusal from them.
 */
#include "core/variables/table_refusal.h"

#include "core/variables/list.h"

void CTableRefusal::Note(std::string_view name, const CList& table) {
    if (met_)
        return;
    met_ = true;
    name_.assign(CList::CutName(name));
    capacity_ = table.GetCapacity();
    outsideRoom_ = table.GetOutsideRoom();
}

std::string CTableRefusal::Describe() const {
    std::string text = "more than a table of " + std::to_string(capacity_) + " entries takes (";
    // Only a table that keeps a reserve mentions its outside room.
    if (outsideRoom_ < capacity_)
        text += std::to_string(outsideRoom_) + " besides the game's own names; ";
    return text + "full at \"" + name_ + "\")";
}
