/*
 * Dispatches script built-ins by name through a hash map over a fixed table, checking each entry's
 * argument count and whether a level or player must exist. The price of a call is charged before
 * it runs and the folder reading it caused is charged after. The built-in receives a call record
 * carrying the level found, the calling script and the entry's name. GetBuiltinCount and
 * GetBuiltinName expose the table in its declared order.
 */
#include "world/builtins/builtin_table.h"

#include "core/files/folder_listings.h"
#include "core/variables/variable.h"
#include "runtime/engine.h"
#include "world/builtins/builtin_support.h"
#include "world/builtins/builtins.h"
#include "world/level/level.h"
#include "world/work/work_prices.h"

#include <array>
#include <cstdint>
#include <unordered_map>

namespace {

// Either: exactly least or exactly most arguments.
enum class ECount { Exactly, AtLeast, Between, Either, Any };
// What must be there for the built-in to run.
enum class ENeeds { Nothing, Level, Player };

struct SBuiltin {
    std::string_view name;
    ECount rule;
    // The one count for Exactly, the floor for AtLeast, and the lower bound or first allowed count
    // for Between and Either.
    int least;
    // Read only by Between and Either; 0 in every other row.
    int most;
    // Checked against the game process before anything is charged.
    ENeeds needs;
    bool (*run)(const SBuiltinCall& call);
    // What a call costs beyond its own step (world/work/work_prices.h),
    // charged before it runs.
    std::int64_t price = work_prices::BuiltinCallSteps(name);
};

// Short names that keep each table row on one line.
constexpr ENeeds kFree = ENeeds::Nothing;
constexpr ENeeds kLevel = ENeeds::Level;
constexpr ENeeds kPlayer = ENeeds::Player;

// In the order of the game's table of built-ins (calls find them by name;
// tools that call each one go by this order).
constexpr std::array kBuiltins{
    SBuiltin{"OpenBuySell", ECount::Exactly, 1, 0, kLevel, BuiltinOpenBuySell},
    SBuiltin{"GiveItem", ECount::AtLeast, 1, 0, kLevel, BuiltinGiveItem},
    SBuiltin{"GiveItemGround", ECount::AtLeast, 1, 0, kLevel, BuiltinGiveItemGround},
    SBuiltin{"CheckItem", ECount::AtLeast, 1, 0, kLevel, BuiltinCheckItem},
    SBuiltin{"CheckItemType", ECount::AtLeast, 1, 0, kLevel, BuiltinCheckItemType},
    SBuiltin{"TakeItem", ECount::AtLeast, 2, 0, kLevel, BuiltinTakeItem},
    SBuiltin{"GiveMoney", ECount::AtLeast, 1, 0, kLevel, BuiltinGiveMoney},
    SBuiltin{"TakeMoney", ECount::AtLeast, 1, 0, kLevel, BuiltinTakeMoney},
    SBuiltin{"CheckMoney", ECount::Any, 0, 0, kFree, BuiltinCheckMoney},
    SBuiltin{"RandomInt", ECount::AtLeast, 1, 0, kFree, BuiltinRandomInt},
    SBuiltin{"RandomFloat", ECount::AtLeast, 1, 0, kFree, BuiltinRandomFloat},
    SBuiltin{"FadeOut", ECount::Any, 0, 0, kFree, BuiltinFadeOut},
    SBuiltin{"BlackOut", ECount::Any, 0, 0, kFree, BuiltinBlackOut},
    SBuiltin{"FadeIn", ECount::Any, 0, 0, kFree, BuiltinFadeIn},
    SBuiltin{"Message", ECount::AtLeast, 1, 0, kFree, BuiltinMessage},
    SBuiltin{"RemoveEntity", ECount::AtLeast, 1, 0, kLevel, BuiltinRemoveEntity},
    SBuiltin{"RecomputeStats", ECount::Any, 0, 0, kLevel, BuiltinRecomputeStats},
    SBuiltin{"Heal", ECount::AtLeast, 1, 0, kLevel, BuiltinHeal},
    SBuiltin{"HealNpc", ECount::AtLeast, 2, 0, kLevel, BuiltinHealNpc},
    SBuiltin{"Energize", ECount::AtLeast, 1, 0, kLevel, BuiltinEnergize},
    SBuiltin{"PassTime", ECount::AtLeast, 1, 0, kLevel, BuiltinPassTime},
    SBuiltin{"Rest", ECount::AtLeast, 1, 0, kLevel, BuiltinRest},
    SBuiltin{"Eat", ECount::AtLeast, 1, 0, kLevel, BuiltinEat},
    SBuiltin{"MaxAll", ECount::Any, 0, 0, kLevel, BuiltinMaxAll},
    SBuiltin{"StatUp", ECount::Any, 0, 0, kLevel, BuiltinStatUp},
    SBuiltin{"SkillUp", ECount::AtLeast, 1, 0, kLevel, BuiltinSkillUp},
    SBuiltin{"NewSkill", ECount::AtLeast, 2, 0, kLevel, BuiltinNewSkill},
    SBuiltin{"StartMusic", ECount::AtLeast, 1, 0, kFree, BuiltinStartMusic},
    SBuiltin{"ReInit", ECount::Any, 0, 0, kLevel, BuiltinReInit},
    SBuiltin{"ScoreUp", ECount::AtLeast, 1, 0, kFree, BuiltinScoreUp},
    SBuiltin{"ActivateEntry", ECount::AtLeast, 1, 0, kFree, BuiltinActivateEntry},
    SBuiltin{"DeactivateEntry", ECount::AtLeast, 1, 0, kFree, BuiltinDeactivateEntry},
    SBuiltin{"RemapEntry", ECount::AtLeast, 2, 0, kFree, BuiltinRemapEntry},
    SBuiltin{"CheckEntry", ECount::AtLeast, 1, 0, kFree, BuiltinCheckEntry},
    SBuiltin{"ActivateHint", ECount::AtLeast, 1, 0, kFree, BuiltinActivateHint},
    SBuiltin{"PlaySoundFX", ECount::AtLeast, 2, 0, kFree, BuiltinPlaySoundFx},
    SBuiltin{"SetTimer", ECount::AtLeast, 2, 0, kFree, BuiltinSetTimer},
    SBuiltin{"ScreenMessage", ECount::AtLeast, 1, 0, kFree, BuiltinScreenMessage},
    SBuiltin{"ScreenMessageUp", ECount::AtLeast, 3, 0, kFree, BuiltinScreenMessageUp},
    SBuiltin{"EquipMelee", ECount::Any, 0, 0, kLevel, BuiltinEquipMelee},
    SBuiltin{"EquipGun", ECount::Any, 0, 0, kLevel, BuiltinEquipGun},
    SBuiltin{"EquipBow", ECount::Any, 0, 0, kLevel, BuiltinEquipBow},
    SBuiltin{"EquipRanged", ECount::Any, 0, 0, kLevel, BuiltinEquipRanged},
    SBuiltin{"EquipShield", ECount::Any, 0, 0, kLevel, BuiltinEquipShield},
    SBuiltin{"UnequipMelee", ECount::Any, 0, 0, kLevel, BuiltinUnequipMelee},
    SBuiltin{"UnequipSecondary", ECount::Any, 0, 0, kLevel, BuiltinUnequipSecondary},
    SBuiltin{"StartTrap", ECount::AtLeast, 6, 0, kLevel, BuiltinStartTrap},
    SBuiltin{"MaxLife", ECount::Any, 0, 0, kLevel, BuiltinMaxLife},
    SBuiltin{"MaxEnergy", ECount::Any, 0, 0, kLevel, BuiltinMaxEnergy},
    SBuiltin{"UpdateMap", ECount::AtLeast, 2, 0, kFree, BuiltinUpdateMap},
    SBuiltin{"StopFighting", ECount::Any, 0, 0, kLevel, BuiltinStopFighting},
    SBuiltin{"ResumeFighting", ECount::Any, 0, 0, kLevel, BuiltinResumeFighting},
    SBuiltin{"RestartLevel", ECount::Any, 0, 0, kLevel, BuiltinRestartLevel},
    SBuiltin{"GetDistance", ECount::AtLeast, 2, 0, kLevel, BuiltinGetDistance},
    SBuiltin{"PlayMovie", ECount::AtLeast, 1, 0, kFree, BuiltinPlayMovie},
    SBuiltin{"CastTargetGround", ECount::AtLeast, 5, 0, kLevel, BuiltinCastTargetGround},
    SBuiltin{"CastTargetEntity", ECount::AtLeast, 4, 0, kLevel, BuiltinCastTargetEntity},
    SBuiltin{"CastNonTarget", ECount::AtLeast, 3, 0, kLevel, BuiltinCastNonTarget},
    SBuiltin{"CastFighting", ECount::AtLeast, 3, 0, kLevel, BuiltinCastFighting},
    SBuiltin{"IsType", ECount::AtLeast, 2, 0, kFree, BuiltinIsType},
    SBuiltin{"Face2Face", ECount::AtLeast, 2, 0, kLevel, BuiltinFace2Face},
    SBuiltin{"DisablePlayerWalls", ECount::Any, 0, 0, kPlayer, BuiltinDisablePlayerWalls},
    SBuiltin{"EnablePlayerWalls", ECount::Any, 0, 0, kPlayer, BuiltinEnablePlayerWalls},
    SBuiltin{"DisableEntityWalls", ECount::AtLeast, 1, 0, kLevel, BuiltinDisableEntityWalls},
    SBuiltin{"EnableEntityWalls", ECount::AtLeast, 1, 0, kLevel, BuiltinEnableEntityWalls},
    SBuiltin{"Bump", ECount::AtLeast, 1, 0, kLevel, BuiltinBump},
    SBuiltin{"PutItem", ECount::AtLeast, 3, 0, kLevel, BuiltinPutItem},
    SBuiltin{"GetPlayerDamage", ECount::Any, 0, 0, kFree, BuiltinGetPlayerDamage},
    SBuiltin{"GetNpcDamage", ECount::AtLeast, 1, 0, kLevel, BuiltinGetNpcDamage},
    SBuiltin{"GetPlayerDrain", ECount::Any, 0, 0, kFree, BuiltinGetPlayerDrain},
    SBuiltin{"SetAnimation", ECount::AtLeast, 2, 0, kLevel, BuiltinSetAnimation},
    SBuiltin{"SetRenderer", ECount::AtLeast, 2, 0, kLevel, BuiltinSetRenderer},
    SBuiltin{"TeleportTo", ECount::Either, 2, 4, kLevel, BuiltinTeleportTo},
    SBuiltin{"CacheGraphics", ECount::AtLeast, 1, 0, kLevel, BuiltinCacheGraphics},
    SBuiltin{"HidePlayer", ECount::Any, 0, 0, kPlayer, BuiltinHidePlayer},
    SBuiltin{"ShowPlayer", ECount::Any, 0, 0, kPlayer, BuiltinShowPlayer},
    SBuiltin{"Round", ECount::AtLeast, 1, 0, kFree, BuiltinRound},
    SBuiltin{"RemoveShadow", ECount::AtLeast, 1, 0, kLevel, BuiltinRemoveShadow},
    SBuiltin{"RestoreShadow", ECount::AtLeast, 1, 0, kLevel, BuiltinRestoreShadow},
};

// E.g. TeleportTo (Either 2, 4) accepts 2 or 4 arguments but not 3, and OpenBuySell (Exactly 1)
// accepts only 1.
bool CountMet(const SBuiltin& builtin, int count) {
    switch (builtin.rule) {
    case ECount::Exactly:
        return count == builtin.least;
    case ECount::AtLeast:
        return count >= builtin.least;
    case ECount::Between:
        return count >= builtin.least && count <= builtin.most;
    case ECount::Either:
        return count == builtin.least || count == builtin.most;
    // Any falls through to the true below.
    case ECount::Any:
        break;
    }
    return true;
}

// The entry of that name, found at once: calls come by the hundred
// thousand in a tick of looping scripts.
const SBuiltin* FindBuiltin(std::string_view name) {
    // Built once, on the first call; the keys view the table's string literals, which live for the
    // whole run, and emplace keeps the first entry if a name appeared twice.
    static const std::unordered_map<std::string_view, const SBuiltin*> byName = [] {
        std::unordered_map<std::string_view, const SBuiltin*> entries;
        for (const SBuiltin& builtin : kBuiltins)
            entries.emplace(builtin.name, &builtin);
        return entries;
    }();
    const auto found = byName.find(name);
    // An unknown name gives null, which CallBuiltinFunction turns into false.
    return found == byName.end() ? nullptr : found->second;
}

// The level is the engine's process named game when it is a CLevel; no engine or another type
// gives null.
CLevel* FindLevel() { return g_engine ? dynamic_cast<CLevel*>(g_engine->FindProcess("game")) : nullptr; }

// E.g. DisablePlayerWalls needs a level that has a player, so a level alone does not satisfy it.
bool NeedsMet(ENeeds needs, CLevel* level) {
    switch (needs) {
    case ENeeds::Nothing:
        return true;
    case ENeeds::Level:
        return level != nullptr;
    case ENeeds::Player:
        return level != nullptr && level->FindPlayer() != nullptr;
    }
    // Reached only for a value outside the enum, which is refused.
    return false;
}

} // namespace

// Index i must be below count; the count rules let a built-in read up to its least argument
// without its own test.
const char* SBuiltinCall::Text(int i) const { return arguments[i]->GetString(); }
int SBuiltinCall::Int(int i) const { return arguments[i]->GetInt(); }
float SBuiltinCall::Float(int i) const { return arguments[i]->GetFloat(); }

// A call the tick's script allowance cannot pay for does nothing, and the
// script that made it stops (ChargeBuiltinWork). What its looks at the
// disk read of folders, which only the reading tells, is charged once it
// has run: a script whose allowance cannot hold that stops there.
bool CallBuiltinFunction(std::string_view name, const SBuiltinCall& call) {
    const SBuiltin* const builtin = FindBuiltin(name);
    if (!builtin)
        return false;
    CLevel* const level = FindLevel();
    // A failed count or missing level or player returns false before any charge, so a refused call
    // costs nothing.
    if (!CountMet(*builtin, call.count) || !NeedsMet(builtin->needs, level))
        return false;
    // The checked record carries the level found here, so built-ins need not look it up again, and
    // the entry's name for the charge's error line.
    const SBuiltinCall checked{call.count, call.arguments, call.result, level, call.script, builtin->name};
    // A failed charge returns true: the call counts as made, the built-in does not run, and
    // ChargeBuiltinWork has already raised the error on the script.
    if (!ChargeBuiltinWork(checked, builtin->price))
        return true;
    // Folder reading on this thread is counted around the run, so only this built-in's listings
    // are priced: e.g. 2 folders and 30 names cost 2 * kFolderRead + 30 * kFolderName.
    const SFolderReading before = CountFolderReadingOnThisThread();
    const bool ran = builtin->run(checked);
    const SFolderReading after = CountFolderReadingOnThisThread();
    // This charge's result is ignored because the built-in has already run; an overdraw only stops
    // the script through its error line.
    ChargeBuiltinWork(checked, (after.folders - before.folders) * work_prices::kFolderRead +
                                   (after.names - before.names) * work_prices::kFolderName);
    // The built-in's own answer is returned whatever the later charge did.
    return ran;
}

int GetBuiltinCount() { return static_cast<int>(kBuiltins.size()); }

// An index outside 0 to count - 1 gives an empty name, so tools can loop over the count in table
// order.
std::string_view GetBuiltinName(int index) {
    return index >= 0 && index < GetBuiltinCount() ? kBuiltins[static_cast<std::size_t>(index)].name
                                                   : std::string_view();
}
