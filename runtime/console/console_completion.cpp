/*
 * Turns a partly typed console line into a longer one when Tab is pressed. CompleteConsoleLine
 * sends any line that begins with one of its known words to CompleteConsoleName, and otherwise
 * offers the words that begin with the line. CompleteConsoleName acts only on names after
 * "engine." or "globals.". Engine names are walked one dot-separated level at a time, from the
 * engine to a process and then to an entity, gathering the variables and child names that begin
 * with the text of the last level. Complete turns the gathered candidates into the new line and
 * lists them in the session log when there are several.
 */
#include "runtime/console/console_completion.h"

#include "core/entities/entity.h"
#include "core/entities/process.h"
#include "core/services.h"
#include "runtime/engine.h"

#include <array>
#include <vector>

namespace {

constexpr std::array<const char*, 12> kWords = {"clear",   "fps",       "label",   "quit",
                                                "restart", "runscript", "stats",   "verbose",
                                                "version", "wireframe", "engine.", "globals."};

struct SCandidate {
    std::string name;
    // Variables are followed by a blank when completed, processes and entities by a dot.
    bool scope = false;
};

// The first candidate, shortened from its end until every other candidate begins with it.
std::string CommonBeginning(const std::vector<SCandidate>& candidates) {
    // Callers pass at least one candidate. The loop always ends because the empty text begins
    // every name. For verbose and version it shortens verbose to ver.
    std::string common = candidates.front().name;
    for (const SCandidate& candidate : candidates) {
        while (!candidate.name.starts_with(common))
            common.pop_back();
    }
    return common;
}

void AddVariables(const CVariableTable& table, std::string_view prefix, std::vector<SCandidate>& out) {
    for (int i = 0; i < table.GetVariableCount(); ++i) {
        const std::string_view name = table.GetVariableName(i);
        if (name.starts_with(prefix))
            out.push_back({std::string(name), false});
    }
}

// The line for the candidates under the scope text (e.g. "engine.game.");
// several are listed in the log.
std::string Complete(const std::string& scope, const std::vector<SCandidate>& candidates,
                     std::string_view line) {
    if (candidates.empty())
        return std::string(line);
    // A single match is completed whole: "engine.ga" with only the process game becomes
    // "engine.game.". The "]" line has the same form as the echo of an entered line in the log.
    if (candidates.size() == 1)
        return scope + candidates.front().name + (candidates.front().scope ? "." : " ");
    const std::string common = CommonBeginning(candidates);
    LogPrintf("]%s%s\n", scope.c_str(), common.c_str());
    for (const SCandidate& candidate : candidates)
        LogPrintf("    %s%s%s\n", scope.c_str(), candidate.name.c_str(), candidate.scope ? "." : "");
    return scope + common;
}

std::string CompleteEngineName(std::string_view line) {
    CEngine& engine = *g_engine;
    const std::string_view rest = line.substr(std::string_view("engine.").size());
    const std::size_t dot = rest.find('.');
    std::vector<SCandidate> candidates;
    if (dot == std::string_view::npos) {
        AddVariables(engine, rest, candidates);
        for (int i = 0; i < engine.GetProcessCount(); ++i) {
            const std::string_view name = engine.GetProcessNameAt(i);
            if (name.starts_with(rest))
                candidates.push_back({std::string(name), true});
        }
        return Complete("engine.", candidates, line);
    }
    // For "engine.game.pl" the process is game, and that process's variables and entity keys are
    // matched against pl.
    const std::string processName(rest.substr(0, dot));
    CProcess* const process = engine.FindProcess(processName);
    if (!process)
        return std::string(line);
    const std::string_view rest2 = rest.substr(dot + 1);
    const std::size_t dot2 = rest2.find('.');
    if (dot2 == std::string_view::npos) {
        AddVariables(*process, rest2, candidates);
        for (int i = 0; i < process->GetEntityCount(); ++i) {
            const std::string_view key = process->GetEntityKeyAt(i);
            if (key.starts_with(rest2))
                candidates.push_back({std::string(key), true});
        }
        return Complete("engine." + processName + ".", candidates, line);
    }
    // Only variables are offered at entity level. Any further dots stay in the matched text, so
    // "engine.game.hero.a.b" matches variables beginning with a.b.
    const std::string entityKey(rest2.substr(0, dot2));
    const CEntity* const entity = process->FindEntity(entityKey);
    if (!entity)
        return std::string(line);
    AddVariables(*entity, rest2.substr(dot2 + 1), candidates);
    return Complete("engine." + processName + "." + entityKey + ".", candidates, line);
}

} // namespace

std::string CompleteConsoleName(std::string_view line) {
    if (!g_engine)
        return std::string(line);
    if (line.starts_with("engine."))
        return CompleteEngineName(line);
    if (line.starts_with("globals.")) {
        std::vector<SCandidate> candidates;
        AddVariables(g_engine->GetScriptScopes().GetGlobals(),
                     line.substr(std::string_view("globals.").size()), candidates);
        return Complete("globals.", candidates, line);
    }
    return std::string(line);
}

std::string CompleteConsoleLine(std::string_view line) {
    // A line beginning with a whole word, even "fps" or "labelx", goes to name completion, which
    // leaves it unchanged unless it starts with "engine." or "globals.".
    for (const char* word : kWords) {
        if (line.starts_with(word))
            return CompleteConsoleName(line);
    }
    std::vector<SCandidate> candidates;
    // An empty line matches all twelve words, so Tab on it lists every word and returns the empty
    // common beginning.
    for (const char* word : kWords) {
        if (std::string_view(word).starts_with(line))
            candidates.push_back({word, false});
    }
    if (candidates.empty())
        return std::string(line);
    const std::string common = CommonBeginning(candidates);
    if (candidates.size() > 1) {
        LogPrintf("]%s\n", common.c_str());
        for (const SCandidate& candidate : candidates)
            LogPrintf("    %s\n", candidate.name.c_str());
    }
    return common;
}
