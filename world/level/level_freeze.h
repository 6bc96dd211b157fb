// The level's freeze beside its variable "wait" (CLevel, level_freeze.cpp):
// who holds the ticks it still stands still, what the scripts owe for the
// ticks they held it, and the casts scripts asked for meanwhile. It is
// written with the level's state and read back as such
// (level_freeze_state.cpp), so that a level change, a save, a load or a
// restart keeps a script's freeze the scripts'.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// A skill cast a script asked a character to make: who casts what at which
// level, and at whom or where.
struct SScriptCast {
    enum class EKind { Self, Target, Ground, Fighting };
    EKind kind = EKind::Self;
    std::string caster;
    std::string target; // Target only
    std::string skill;
    int level = 0;
    float x = 0.0f, y = 0.0f; // Ground only
};

struct SLevelFreeze {
    // "wait" as the level last set it or took it.
    int known = 0;
    // Of the ticks "wait" still holds, those the game's own casts asked
    // for; the rest are the scripts'.
    int own = 0;
    // The ticks of the level running that the scripts' frozen ticks still
    // owe.
    int owed = 0;
    // Casts scripts asked for while something was owed, made once the
    // level has run it off.
    std::vector<SScriptCast> waiting;

    // Not kept with the state: the casts for scripts being made (one may
    // run a script that casts), and the refusals logged on this level.
    int castsForScripts = 0;
    bool castRefusalLogged = false;
    bool waitRefusalLogged = false;
};

// The saved forms: "<own> <owed>" in the level's variable kFreezeHeld,
// written only when it says more than "wait" alone (a state without it
// is read as all of "wait" the game's own and nothing owed, as older saves
// were), and one waiting cast in each of kFreezeCast0, 1, ...: "<kind>
// <level> <x> <y> <caster> <target> <skill>", the target "-" but for a
// Target cast.
inline constexpr const char* kFreezeHeld = "wait_held";
inline constexpr const char* kFreezeCast = "wait_cast";
std::string DescribeFreezeHeld(const SLevelFreeze& freeze);
// False when the text is no such pair.
bool ReadFreezeHeld(std::string_view text, int& own, int& owed);
std::string DescribeScriptCast(const SScriptCast& cast);
// False when the text is no such cast.
bool ReadScriptCast(std::string_view text, SScriptCast& cast);
// Whether a cast can be written in that form: its names are single words.
bool IsStorableScriptCast(const SScriptCast& cast);
