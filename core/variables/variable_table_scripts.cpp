// Running a script file or a script text with a variable table as the
// script's owner, through the installed script context.
#include "core/script/script_file.h"
#include "core/variables/variable_table.h"

bool CVariableTable::RunScriptFile(std::string_view path) { return ::RunScriptFile(path, this); }

bool CVariableTable::RunScriptText(std::string_view name, std::string_view text) {
    return ::RunScriptText(name, text, this);
}
