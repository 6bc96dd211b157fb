/*
 * Dispatches a named script call to its built-in: a linear scan of a fixed table finds the name,
 * the entry's argument-count rule is checked, and only then does the function run.
 */
#include "world/builtin_table.h"

#include "world/builtins.h"

#include <array>

namespace {

// Exactly and AtLeast read least only, Between reads least and most, and Any accepts every count.
enum class ECount { Exactly, AtLeast, Between, Any };

struct SBuiltin {
    std::string_view name;
    ECount rule;
    int least;
    int most;
    bool (*run)(const SBuiltinCall& call);
};

// In the order of the game's table of built-ins (the order only fixes the
// sequence of comparisons).
constexpr std::array<SBuiltin, 18> kBuiltins{{
    {"RandomInt", ECount::AtLeast, 1, 0, BuiltinRandomInt},
    {"RandomFloat", ECount::AtLeast, 1, 0, BuiltinRandomFloat},
    {"FadeOut", ECount::Any, 0, 0, BuiltinFadeOut},
    {"BlackOut", ECount::Any, 0, 0, BuiltinBlackOut},
    {"FadeIn", ECount::Any, 0, 0, BuiltinFadeIn},
    {"Message", ECount::AtLeast, 1, 0, BuiltinMessage},
    {"StartMusic", ECount::AtLeast, 1, 0, BuiltinStartMusic},
    {"ActivateEntry", ECount::AtLeast, 1, 0, BuiltinActivateEntry},
    {"DeactivateEntry", ECount::AtLeast, 1, 0, BuiltinDeactivateEntry},
    {"RemapEntry", ECount::AtLeast, 2, 0, BuiltinRemapEntry},
    {"CheckEntry", ECount::AtLeast, 1, 0, BuiltinCheckEntry},
    {"ActivateHint", ECount::AtLeast, 1, 0, BuiltinActivateHint},
    {"PlaySoundFX", ECount::AtLeast, 2, 0, BuiltinPlaySoundFx},
    {"SetTimer", ECount::AtLeast, 2, 0, BuiltinSetTimer},
    {"ScreenMessage", ECount::AtLeast, 1, 0, BuiltinScreenMessage},
    {"ScreenMessageUp", ECount::AtLeast, 3, 0, BuiltinScreenMessageUp},
    {"UpdateMap", ECount::AtLeast, 2, 0, BuiltinUpdateMap},
    {"PlayMovie", ECount::AtLeast, 1, 0, BuiltinPlayMovie},
}};

// E.g. RemapEntry (AtLeast 2) passes with 2 or 3 arguments and fails with 1.
bool CountMet(const SBuiltin& builtin, int count) {
    switch (builtin.rule) {
    case ECount::Exactly:
        return count == builtin.least;
    case ECount::AtLeast:
        return count >= builtin.least;
    case ECount::Between:
        return count >= builtin.least && count <= builtin.most;
    case ECount::Any:
        break;
    }
    return true;
}

} // namespace

// The first entry with an equal name decides; a count that fails the rule returns false without
// running anything.
bool CallBuiltinFunction(std::string_view name, const SBuiltinCall& call) {
    for (const SBuiltin& builtin : kBuiltins)
        if (builtin.name == name)
            return CountMet(builtin, call.count) && builtin.run(call);
    return false;
}
