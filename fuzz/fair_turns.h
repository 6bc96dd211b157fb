// The characters' turns as the targets that play levels from saved games
// measure them: every scripted character runs within a few ticks of its
// last run, however many characters the level holds and whatever their
// scripts do. Measured by what a script visibly does, never by the game's
// keeping of turns: the target puts two characters of its own into the
// level (witnesses), one first and one last in the order in which the level
// walks its entities, both at one place, each running a script that counts
// its runs in a variable of its own. After each tick the target reads the
// counts: a witness that has not run in kMostTicksWithoutARun ticks in
// which the other ran ends the run with a line that says so.
//
// Ticks in which neither ran are not counted: the world may stand still
// (an open screen, a skill's wait), or the tick's allowance may hold the
// whole runs of others before theirs (among hundreds of looping characters
// a witness's turn comes once in some tens of ticks, and so does the
// other's). A witness that a script has changed (its behaviour, its script,
// its life) or removed, or that another level has replaced, is no longer
// looked at. Input may take a witness's name (the names are in the seeds):
// turns must be the character's own, whatever its name.
//
//     WriteWitnessScript();              // before the snapshot of data/
//     ... load the level ...
//     CFairTurns turns(*level);
//     for (each tick) { engine.UpdateProcesses(); turns.Check(engine.FindProcess("game")); }
#pragma once

#include <string>
#include <vector>

class CEntity;
class CProcess;

inline constexpr int kMostTicksWithoutARun = 4;

// Writes the witnesses' script below data/ of the working folder, where
// no input reaches.
void WriteWitnessScript();

class CFairTurns {
public:
    // Puts the witnesses into the level; none when it has no room for them.
    explicit CFairTurns(CProcess& level);
    CFairTurns(const CFairTurns&) = delete;
    CFairTurns& operator=(const CFairTurns&) = delete;

    // After each tick, with the level played now (null when none is).
    void Check(CProcess* level);

private:
    struct SWitness {
        std::string key;
        CEntity* entity;
        std::string runs; // the count as last read
        int ticksWithoutARun = 0;
        bool ran = false; // in the tick last looked at
        bool watched = true;
    };
    std::vector<SWitness> witnesses_;
};
