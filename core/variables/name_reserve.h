// CNameReserve: the room a kind of table keeps back for the names the game's
// code makes of its own accord, and those names.
//
// A table of fixed size takes two kinds of names. The game's own: a global
// the game keeps, a level's message slots, a character's statistics, the
// player's entity; the code makes them (or reads them through get-or-create,
// which makes them when missing), and there are so many of them at most.
// Every other name is outside input, or was made for it: a file's entries,
// the names and entities a script's run makes, the effects the level's tick
// adds for its characters. Outside names stop the reserve short of the
// table's capacity; the game's own names may fill it to the capacity, so
// they always find room however full outside input leaves the table.
//
// A table tells the two apart by the name, never by who asks: a state the
// game writes holds both kinds, and must read back as it was written, the
// game's own names in the reserve again. So no caller chooses, and a new
// name of the game's own is listed here or it counts as outside input.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

class CNameReserve {
public:
    // A name of the game's own, or a family of them: each "#" stands for a
    // decimal index below `count`, written as the game writes numbers (no
    // sign, no leading zero): "inventory_item#" with 40 is inventory_item0
    // to inventory_item39. Names are literals: the reserve keeps their views.
    struct SName {
        std::string_view name;
        int count = 1;
    };

    // `entries`: the room kept back in a table of this kind. Where all the
    // names listed may stand in one table together (the globals), it is at
    // least as many as they are; where a table holds only some of them (an
    // entity is a chest or a character), as many as one holds at most.
    CNameReserve(int entries, std::initializer_list<SName> names);
    CNameReserve(const CNameReserve&) = delete;
    CNameReserve& operator=(const CNameReserve&) = delete;

    int GetEntries() const { return entries_; }
    // The names listed, each family counted by its members.
    int CountNames() const { return count_; }
    // Whether the room kept back holds every name listed, so that they all
    // find room together whatever outside input fills (the globals, a
    // level's variables and keys); a reserve that holds only as many as one
    // table holds of them at most (an entity's) cannot promise that.
    bool HoldsRoomForAll() const { return entries_ >= count_; }
    bool Holds(std::string_view name) const;

private:
    bool HoldsFamilyMember(std::string_view name) const;

    int entries_;
    int count_ = 0;
    std::unordered_set<std::string_view> whole_;
    std::unordered_map<std::string, int> families_; // with "#" for each index
};
