// The behaviour word's table: the first matching row runs. Most words are
// matched exactly; "walker..." and "follow..." by their beginning, and a
// word whose first "fight" is its last five letters makes a fighter.
#include "characters/behaviour/npc_animation.h"
#include "characters/behaviour/npc_behaviours.h"
#include "characters/behaviour/npc_update_steps.h"
#include "core/entity.h"
#include "core/file_facts.h"
#include "core/script.h"
#include "core/services.h"
#include "core/variable.h"
#include "world/level/level.h"
#include "core/contained_paths.h"

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <utility>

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

// Characters and paths whose script failed to load, with what the file was
// then: logged once, and read again only once the file has changed. Keys
// come from data, so the table forgets them all when it is full.
constexpr std::size_t kMostFailedScripts = 1024;

std::map<std::pair<std::string, std::string>, SFileStamp>& FailedScripts() {
    static std::map<std::pair<std::string, std::string>, SFileStamp> failed;
    return failed;
}

SFileStamp StampScript(const std::string& path) {
    return IsContainedDataPath(path) ? StampFile(path) : SFileStamp{};
}

void RunScripted(CLevel&, CEntity& npc) {
    const std::string path(VariableText(npc, "running_script"_hot));
    if (path.empty()) {
        npc.DeleteScript();
        return;
    }
    CScript* const attached = npc.GetScript();
    if (!attached || attached->GetName() != path) {
        auto key = std::make_pair(std::string(VariableText(npc, "name"_hot)), path);
        const auto failed = FailedScripts().find(key);
        const SFileStamp stamp = StampScript(path);
        if (failed == FailedScripts().end() || failed->second != stamp) {
            if (IsContainedDataPath(path) && npc.LoadScript(path, path)) {
                if (failed != FailedScripts().end())
                    FailedScripts().erase(failed);
            } else if (failed != FailedScripts().end()) {
                failed->second = stamp;
            } else {
                LogPrintf("Character %s keeps its script: %s cannot be loaded\n", key.first.c_str(),
                          path.c_str());
                if (FailedScripts().size() >= kMostFailedScripts)
                    FailedScripts().clear();
                FailedScripts().emplace(std::move(key), stamp);
            }
        }
    }
    npc.RunScript();
}

} // namespace

bool RunBehaviour(CLevel& level, CEntity& npc) {
    // Read only until a behaviour runs, which may change it.
    const std::string_view behaviour = VariableText(npc, "behavior"_hot);
    if (behaviour == "scripted") {
        const std::string key(VariableText(npc, "name"_hot));
        RunScripted(level, npc);
        return StillThere(level, key, npc);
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
    return true;
}
