// The script built-ins, dispatched by name on the game object (the table
// is world/builtins/builtin_table.cpp). A file a built-in is given and does
// not find is logged with the script and line that named it (and, where the
// run is outside input, not asked for on the disc: core/files/origin.h).
// The game also watches each run for a change of "nextlevel", so that a
// change to a missing level names the script that asked for it.
#include "core/files/file_namers.h"
#include "core/script/script.h"
#include "core/variables/numbers.h"
#include "core/variables/hot_name.h"
#include "core/variables/variable.h"
#include "world/builtins/builtin_table.h"
#include "world/game/game.h"
#include "world/level/level.h"

namespace {

class CScriptLineNamer : public CFileNamer {
public:
    explicit CScriptLineNamer(const CScript& script) : script_(script) {}
    std::string DescribeNamer() const override {
        return "script " + script_.GetName() + ", line " + FormatInt(script_.GetCurrentLine());
    }

private:
    const CScript& script_;
};

std::string_view NextLevel(CVariableTable& globals) {
    const CVariable* const next = globals.FindVariable("nextlevel"_hot);
    return next ? std::string_view(next->GetString()) : std::string_view();
}

} // namespace

bool CGame::CallBuiltin(CScript& script, std::string_view name, int count, CVariable* const* arguments,
                        CVariable& result) {
    const CScriptLineNamer namer(script);
    return CallBuiltinFunction(name, {count, arguments, result, nullptr, &script});
}

void CGame::RunBegins(CScript&) { nextLevelAtRunStart_.emplace_back(NextLevel(*this)); }

void CGame::RunEnds(CScript& script) {
    // A game made while a run was under way saw no beginning.
    if (nextLevelAtRunStart_.empty())
        return;
    const std::string found = std::move(nextLevelAtRunStart_.back());
    nextLevelAtRunStart_.pop_back();
    const std::string_view next = NextLevel(*this);
    if (next.empty() || next == found)
        return;
    if (CLevel* const level = FindLevel())
        level->NoteLevelAskedByScript(next, script.GetName());
}
