// What a reader of outside input (a level file, a saved game) keeps of the
// first name a table had no room for, to refuse the input with a reason or,
// for the game's own data, to end the game with the full table's box.
#pragma once

#include <string>
#include <string_view>

class CList;

class CTableRefusal {
public:
    // Keeps the first name refused; later ones add nothing.
    void Note(std::string_view name, const CList& table);
    bool IsMet() const { return met_; }
    const std::string& GetName() const { return name_; }
    int GetCapacity() const { return capacity_; }
    // "more than a table of 8192 entries takes (7168 besides the game's own
    // names; full at \"extra7168\")".
    std::string Describe() const;

private:
    bool met_ = false;
    std::string name_;
    int capacity_ = 0;
    int outsideRoom_ = 0;
};
