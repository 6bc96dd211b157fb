#include "world/builtins/builtin_support.h"

#include "core/variables/variable.h"
#include "core/variables/variable_table.h"
#include "world/level/level.h"

CVariable& BuiltinGlobal(std::string_view name) { return *LevelGlobals().GetVariable(name); }

void ShowItemFeedback(CLevel& level, std::string_view message, std::string_view detail) {
    std::string text = BuiltinGlobal(message).GetString();
    text += " : ";
    text += detail;
    level.AddFloatingMessage(level.FindPlayer(), text, CLevel::kMessageYellow);
}
