// Built-ins for health and chakra energy: giving them back (0 points means
// up to the maximum, as the player's and the characters' rules take it) and
// reading how much is missing. The player's maxima are his own rules',
// asked for through the level services.
#include "core/entities/entity.h"
#include "core/variables/numbers.h"
#include "core/variables/variable.h"
#include "world/builtins/builtin_support.h"
#include "world/builtins/builtins.h"
#include "world/level/level.h"
#include "world/level/level_services.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace {

// The colours that hold energy (brown holds none).
constexpr std::array<std::string_view, 6> kEnergyColours = {"red",   "orange", "yellow",
                                                            "green", "blue",   "white"};

// How far the value lies below its maximum (negative above it), held
// within an int.
int Missing(int maximum, int value) { return ClampToInt(static_cast<long long>(maximum) - value); }

} // namespace

bool BuiltinRecomputeStats(const SBuiltinCall& call) {
    LevelServices().RecalcPlayerStats(*call.level);
    return true;
}

bool BuiltinHeal(const SBuiltinCall& call) {
    LevelServices().HealPlayer(*call.level, call.Int(0));
    return true;
}

// A missing character: nothing, and the call succeeds.
bool BuiltinHealNpc(const SBuiltinCall& call) {
    if (CEntity* const npc = call.level->FindEntity(call.Text(0)))
        LevelServices().RecalcHealth(*call.level, *npc, call.Int(1));
    return true;
}

// Energize(points) for every colour, Energize(colour, points) for one.
bool BuiltinEnergize(const SBuiltinCall& call) {
    if (call.count == 1)
        LevelServices().RestoreChakra(*call.level, call.Int(0));
    else
        LevelServices().RestoreChakraColor(*call.level, call.Text(0), call.Int(1));
    return true;
}

bool BuiltinMaxLife(const SBuiltinCall& call) {
    LevelServices().HealPlayer(*call.level, 0);
    return true;
}

bool BuiltinMaxEnergy(const SBuiltinCall& call) {
    LevelServices().RestoreChakra(*call.level, 0);
    return true;
}

bool BuiltinMaxAll(const SBuiltinCall& call) {
    LevelServices().RestorePlayerMaxima(*call.level);
    return true;
}

bool BuiltinGetPlayerDamage(const SBuiltinCall& call) {
    const int maximum = LevelServices().PlayerHealthMaximum(LevelGlobals());
    call.result.SetInt(Missing(maximum, BuiltinGlobal("health_total").GetInt()));
    return true;
}

// A character's own multiplier is its maximum; fails when it is missing.
bool BuiltinGetNpcDamage(const SBuiltinCall& call) {
    CEntity* const npc = call.level->FindEntity(call.Text(0));
    if (!npc)
        return false;
    call.result.SetInt(Missing(VariableInt(*npc, "health_totalmult"), VariableInt(*npc, "health_total")));
    return true;
}

// The largest energy missing from one colour; 0 when all are full.
bool BuiltinGetPlayerDrain(const SBuiltinCall& call) {
    CVariableTable& globals = LevelGlobals();
    int drain = 0;
    for (const std::string_view colour : kEnergyColours) {
        const int maximum = LevelServices().PlayerChakraMaximum(globals, colour);
        drain = std::max(drain, Missing(maximum, BuiltinGlobal("chakra_" + std::string(colour)).GetInt()));
    }
    call.result.SetInt(drain);
    return true;
}
