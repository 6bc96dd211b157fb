// Reading what anyone may have made (a saved game) into the engine's tables
// of fixed size. A full table refuses a new name with its fatal box, which
// ends the program: right for the game's own data, which its tables are
// sized for, but a saved game from someone else must not end the game. While
// a watch stands on the thread, a full table refuses a new name without the
// box and the watch notes it; readers that see it stop, and whoever set the
// watch refuses the whole input, so that nothing of it is kept.
#pragma once

#include <string>
#include <string_view>

class CFullTableWatch {
public:
    CFullTableWatch();
    ~CFullTableWatch();
    CFullTableWatch(const CFullTableWatch&) = delete;
    CFullTableWatch& operator=(const CFullTableWatch&) = delete;

    // True once a table refused a name while this watch stood innermost.
    bool WasMet() const { return met_; }
    // The first refusal, for a log line: "more than a table of 8192 entries
    // takes (full at \"a8192\")".
    std::string Describe() const;

    // For the table that refuses a name: true when a watch stands on this
    // thread and took note of it (no box is then shown).
    static bool NoteRefusal(std::string_view name, int capacity);
    // For readers: true when the watch in force has met a full table, so
    // that reading on would only be thrown away.
    static bool IsStopping();

private:
    CFullTableWatch* outer_;
    bool met_ = false;
    std::string firstName_;
    int capacity_ = 0;
};
