/*
 * Puts two scripted witness characters into a level and, after each tick, reads the run counts
 * their script keeps to see which of them ran. WriteWitnessScript must write the script before the
 * constructor adds the witnesses that run it. The constructor records each witness the level
 * accepted, and Check compares each count with the one last read, passing each watched witness's
 * run of waiting ticks to CheckBudget.
 */
#include "fuzz/fair_turns.h"

#include "core/entities/entity.h"
#include "core/entities/process.h"
#include "core/variables/variable.h"
#include "fuzz/input_budgets.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

constexpr const char* kScript = "data/fuzz/witness.ai";
constexpr const char* kRuns = "fuzz_witness_runs";
// Characters' keys begin with "npc"; these stand before and after the
// level's own in the order of bytes.
constexpr const char* kKeys[] = {"npc!witness", "npc~witness"};

std::string Text(CEntity& entity, const char* name) {
    const CVariable* const variable = entity.FindVariable(name);
    return variable ? variable->GetString() : std::string();
}

// Still a witness running its script.
bool IsWitnessing(CEntity& entity) {
    return Text(entity, "behavior") == "scripted" && Text(entity, "running_script") == kScript &&
           Text(entity, "state") != "dead";
}

} // namespace

void WriteWitnessScript() {
    std::filesystem::create_directories("data/fuzz");
    // Each run of the script adds one to the variable named by kRuns on the witness itself.
    std::ofstream(kScript, std::ios::binary) << "\"this." << kRuns << " = this." << kRuns << " + 1;\"\n";
}

CFairTurns::CFairTurns(CProcess& level) {
    // Both witnesses or none: when the level lacks room for two, or already holds either key,
    // Check has nothing to watch.
    if (level.GetEntityCount() + static_cast<int>(std::size(kKeys)) > CProcess::kEntityCapacity)
        return;
    for (const char* const key : kKeys)
        if (level.FindEntity(key))
            return;
    for (const char* const key : kKeys) {
        auto* const witness = new CEntity(&level);
        witness->SetPosition(0, 0, 0);
        for (const auto& [name, value] : {std::pair{"behavior", "scripted"},
                                          {"running_script", kScript},
                                          {"name", key},
                                          {"health_totalmult", "50"},
                                          {"light_showbyday", "1"},
                                          {"light_showbynight", "1"},
                                          {"state", "idle"}})
            witness->GetVariable(name)->SetString(value);
        // Only accepted witnesses are kept, with the pointer that later lookups by key are
        // compared against.
        if (level.AddEntity(key, witness))
            witnesses_.push_back(SWitness{key, witness, {}, 0, false, true});
    }
}

void CFairTurns::Check(CProcess* level) {
    bool anyRan = false;
    for (SWitness& witness : witnesses_) {
        witness.ran = false;
        if (!witness.watched)
            continue;
        CEntity* const entity = level ? level->FindEntity(witness.key) : nullptr;
        // Comparing pointers catches a key that another entity now holds.
        if (entity != witness.entity || !IsWitnessing(*entity)) {
            witness.watched = false;
            continue;
        }
        std::string runs = Text(*entity, kRuns);
        // Counts are compared as text, so any change counts as a run; a missing variable reads ""
        // and matches the empty first value.
        witness.ran = runs != witness.runs;
        witness.runs = std::move(runs);
        anyRan = anyRan || witness.ran;
    }
    // A tick that held no witness's run is not counted.
    if (!anyRan)
        return;
    for (SWitness& witness : witnesses_) {
        if (!witness.watched)
            continue;
        // With two witnesses, if only one ran in three ticks, the other's tally reads 1, 2, 3 and
        // drops to 0 in the tick its count changes.
        witness.ticksWithoutARun = witness.ran ? 0 : witness.ticksWithoutARun + 1;
        CheckBudget("the ticks in which a scripted character waited while others ran",
                    static_cast<std::uint64_t>(witness.ticksWithoutARun), kMostTicksWithoutARun);
    }
}
