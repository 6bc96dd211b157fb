/*
 * Helpers the built-ins share: a level global by name, the yellow feedback line over the player,
 * pricing a file read in work steps, charging work to the tick's allowance, and logging a call
 * mistake once per level.
 */
#include "world/builtins/builtin_support.h"

#include "core/files/contained_paths.h"
#include "core/files/file_facts.h"
#include "core/script/script.h"
#include "core/script/script_work.h"
#include "core/services.h"
#include "core/variables/variable.h"
#include "core/variables/variable_table.h"
#include "world/builtins/builtin_table.h"
#include "world/work/work_prices.h"
#include "world/level/level.h"

#include <string>

CVariable& BuiltinGlobal(std::string_view name) { return *LevelGlobals().GetVariable(name); }

void ShowItemFeedback(CLevel& level, std::string_view message, std::string_view detail) {
    std::string text = BuiltinGlobal(message).GetString();
    text += " : ";
    text += detail;
    level.AddFloatingMessage(level.FindPlayer(), text, CLevel::kMessageYellow);
}

std::int64_t FileReadWork(std::string_view path, std::int64_t bytesPerStep, std::int64_t open) {
    std::int64_t steps = open;
    if (IsContainedDataPath(path)) {
        const SFileStamp file = StampFile(path);
        // E.g. a present 4096-byte file at 1024 bytes per step costs open + 4; integer division
        // drops any part step, and a missing file costs open + kMissingFile.
        steps += file.present ? file.size / bytesPerStep : work_prices::kMissingFile;
    }
    return steps;
}

bool ChargeNameLook(const SBuiltinCall& call, bool known) {
    // A name the cache knows is free and always passes.
    return known || ChargeBuiltinWork(call, work_prices::kNameLook);
}

bool ChargeBuiltinWork(const SBuiltinCall& call, std::int64_t steps) {
    if (CScriptWork::Charge(steps))
        return true;
    // Without a calling script the failure shows only as the false return.
    if (call.script)
        call.script->RaiseError("the tick's script allowance cannot hold the work of", call.name);
    return false;
}

void LogMistakeOnce(const SBuiltinCall& call, std::string_view what) {
    const std::string where =
        call.script ? call.script->GetName() + "(" + std::to_string(call.script->GetCurrentLine()) + ")"
                    : std::string("A built-in's call");
    const std::string line = where + ":  " + std::string(what);
    // The whole line, script and line number included, is the key, so the same mistake from
    // another line logs again; without a level nothing is logged.
    if (call.level && call.level->FirstTimeMet(line))
        LogPrintf("%s\n", line.c_str());
}
