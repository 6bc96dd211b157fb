// The behaviour word's table: the first matching row runs. Most words are
// matched exactly; "walker..." and "follow..." by their beginning, and a
// word whose first "fight" is its last five letters makes a fighter.
#include "characters/behaviour/npc_animation.h"
#include "characters/behaviour/npc_behaviours.h"
#include "characters/behaviour/npc_update_steps.h"
#include "core/entities/entity.h"
#include "core/entities/process.h"
#include "core/files/file_facts.h"
#include "core/script/script.h"
#include "core/script/script_steps.h"
#include "core/script/script_work.h"
#include "core/services.h"
#include "core/variables/recent_memory.h"
#include "core/variables/variable.h"
#include "world/level/level.h"
#include "core/files/contained_paths.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace {

using Behaviour = void (*)(CLevel&, CEntity&);

enum class Match { Exact, Prefix };

struct BehaviourRow {
    std::string_view word;
    Match match;
    Behaviour first;
    Behaviour second;
};

void RotateStill(CLevel& level, CEntity& npc) {
    NpcRotate(level, npc);
    if (npc.GetAnimation() != npc_anim::kStand)
        npc.SetAnimation(npc_anim::kStand);
}

void Nothing(CLevel&, CEntity&) {}

constexpr std::array<BehaviourRow, 13> kBehaviours = {{
    {"still", Match::Exact, Nothing, nullptr},
    {"idle", Match::Exact, NpcIdle, nullptr},
    {"idleback", Match::Exact, NpcIdleBack, nullptr},
    {"rotate_still", Match::Exact, RotateStill, nullptr},
    {"rotate_idle", Match::Exact, NpcIdle, NpcRotate},
    {"rotate_idleback", Match::Exact, NpcIdleBack, NpcRotate},
    {"rotateonstill_idle", Match::Exact, NpcIdle, NpcRotateOnStill},
    {"rotateonstill_idleback", Match::Exact, NpcIdleBack, NpcRotateOnStill},
    {"walker", Match::Prefix, NpcWalker, nullptr},
    {"follow", Match::Prefix, NpcFollow, nullptr},
    {"random", Match::Exact, NpcRandomWalk, nullptr},
    {"firefly", Match::Exact, NpcFirefly, nullptr},
    {"run", Match::Exact, NpcRun, nullptr},
}};

constexpr std::string_view kFight = "fight";

bool IsFighterWord(std::string_view behaviour) {
    const std::size_t first = behaviour.find(kFight);
    return first != std::string_view::npos && first + kFight.size() == behaviour.size();
}

// Script files that failed to load, by the path the characters name, with
// what the file was then: logged once, and read again only once the file
// has changed, however many characters name it; within a tick's allowance
// it is looked at once a tick. Paths come from data: the memory holds as
// many as a level holds entities, so that one level's characters never
// push each other's out, and past that forgets the path met longest ago.
constexpr std::size_t kMostFailedScripts = CProcess::kEntityCapacity;

struct SFailedScript {
    SFileStamp stamp;
    std::int64_t looked = -1; // the tick's allowance it was last looked at in
};

CRecentMemory<std::string, SFailedScript>& FailedScripts() {
    static CRecentMemory<std::string, SFailedScript> failed(kMostFailedScripts);
    return failed;
}

// Looking at a file is work the tick's scripts ask for: false when the
// allowance has no room for it.
bool StampScript(const std::string& path, SFileStamp& stamp) {
    if (!CScriptWork::Charge(script_steps::kScriptLookUp))
        return false;
    stamp = IsContainedDataPath(path) ? StampFile(path) : SFileStamp{};
    return true;
}

// A character that names a script it cannot load keeps the one it has.
// One whose load the tick could not hold (its turn held the room, but other
// work of the tick took it) asks again in its next turn.
void LoadRunningScript(CEntity& npc, const std::string& path) {
    SFailedScript* const failed = FailedScripts().Find(path);
    const std::int64_t tick = CScriptWork::IsBounded() ? CScriptWork::GetTicks() : -1;
    if (failed) {
        SFileStamp stamp;
        if ((tick >= 0 && failed->looked == tick) || !StampScript(path, stamp))
            return;
        failed->looked = tick;
        if (failed->stamp == stamp)
            return;
    }
    const CEntity::ScriptLoad load =
        IsContainedDataPath(path) ? npc.TryLoadScript(path, path) : CEntity::ScriptLoad::kFailed;
    if (load == CEntity::ScriptLoad::kPutOff)
        return;
    if (load == CEntity::ScriptLoad::kLoaded) {
        if (failed)
            FailedScripts().Forget(path);
        return;
    }
    if (!failed)
        LogPrintf("Character %s keeps its script: %s cannot be loaded\n",
                  std::string(VariableText(npc, "name"_hot)).c_str(), path.c_str());
    // What the file is now: it is read again once that changes.
    SFileStamp stamp;
    StampScript(path, stamp);
    FailedScripts().Remember(path, {stamp, tick});
}

// The script runs on every tick, in the character's turn within the tick's
// script allowance; a script to be loaded waits for the turn too, and its
// making is counted in the allowance. A cast it asks for may wait, as any
// script's may (CLevel::CastForScript).
void RunScripted(CLevel& level, std::string_view key, CEntity& npc) {
    const std::string path(VariableText(npc, "running_script"_hot));
    if (path.empty()) {
        npc.DeleteScript();
        return;
    }
    CTickScriptWork& work = level.GetTickWork();
    if (!work.TakeTurn(key))
        return;
    CScript* const attached = npc.GetScript();
    if (!attached || attached->GetName() != path)
        LoadRunningScript(npc, path);
    npc.RunScript();
}

} // namespace

bool RunBehaviour(CLevel& level, std::string_view key, CEntity& npc) {
    // Read only until a behaviour runs, which may change it.
    const std::string_view behaviour = VariableText(npc, "behavior"_hot);
    if (behaviour == "scripted") {
        const std::string name(VariableText(npc, "name"_hot));
        RunScripted(level, key, npc);
        return StillThere(level, name, npc);
    }
    for (const BehaviourRow& row : kBehaviours) {
        const bool matches =
            row.match == Match::Exact ? behaviour == row.word : behaviour.starts_with(row.word);
        if (!matches)
            continue;
        row.first(level, npc);
        if (row.second)
            row.second(level, npc);
        return true;
    }
    if (IsFighterWord(behaviour))
        return RunFighterStep(level, npc);
    // A word no row knows: he stands where he is.
    level.LogEntityMistakeOnce(key, "behavior \"" + std::string(behaviour) +
                                        "\" is none a character knows: he stands");
    return true;
}
