// CHotName: a name that is looked up again and again in many tables, such
// as the variables a character reads on every tick. The handle keeps the
// name cut as tables store names, its hash and a number of its own (one
// number per distinct name); every CList remembers, under that number,
// where the name stood in it the last time it was looked for, or that it
// was absent, and trusts that while the table's generation stands still.
// Any new name, removal, rename or clearing moves the generation, so a
// lookup through a handle always finds what a lookup by text would.
//
// Make a handle once and keep it: a constant, or the literal form, which
// keeps one handle per distinct text for the whole run:
//     VariableText(npc, "behavior"_hot);
//     static const CHotName kBehavior("behavior");
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CHotName {
public:
    explicit CHotName(std::string_view name);
    CHotName(const CHotName&) = delete;
    CHotName& operator=(const CHotName&) = delete;

    std::string_view View() const { return name_; }
    std::uint32_t GetHash() const { return hash_; }
    // The same number for every handle of the same name; numbers are small
    // and dense, from 0.
    std::uint32_t GetNumber() const { return number_; }

private:
    std::string name_;
    std::uint32_t hash_;
    std::uint32_t number_;
};

// The handles of one name joined with the indices 0 .. count - 1, as
// tables join a name and an index ("attack_range" and 2 give the name
// attack_range2), for the numbered slots read on every tick:
//     static const CHotNameRow kRange("attack_range", 3);
//     VariableFloat(npc, kRange[slot]);
class CHotNameRow {
public:
    CHotNameRow(std::string_view name, int count);

    // The name the indices are joined to.
    std::string_view GetName() const { return name_; }
    int GetCount() const { return static_cast<int>(names_.size()); }
    bool Holds(int index) const { return static_cast<unsigned>(index) < names_.size(); }
    // Only for an index the row holds.
    const CHotName& operator[](int index) const { return *names_[static_cast<std::size_t>(index)]; }

private:
    std::string name_;
    std::vector<std::unique_ptr<const CHotName>> names_;
};

namespace hot_name_detail {
template <std::size_t N> struct Literal {
    constexpr Literal(const char (&text)[N]) {
        for (std::size_t i = 0; i < N; ++i)
            chars[i] = text[i];
    }
    constexpr std::string_view View() const { return {chars, N - 1}; }
    char chars[N];
};
} // namespace hot_name_detail

// "name"_hot: the one handle of that text, made on first use.
template <hot_name_detail::Literal L> const CHotName& operator""_hot() {
    static const CHotName name(L.View());
    return name;
}
