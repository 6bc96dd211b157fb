// Running scripts from .ai files and from text. An .ai file holds the whole
// script as one double-quoted string (text constants inside use single
// quotes); anything after the closing quote is ignored.
#pragma once

#include "core/script/script_context.h"

#include <cstddef>
#include <string>
#include <string_view>

class CVariableTable;

// Of a script file only this many bytes are read: four times the text the
// format was made to hold. A script that has not ended within them is
// refused, so that a file as large as the disc allows costs nothing.
inline constexpr std::size_t kMostScriptFileBytes = 64 * 1024;

// The script string of an .ai file. False, with the "Error Loading Script"
// line in the log, when the file does not open or holds no string (empty,
// or not starting with a double quote after white space). A missing closing
// quote takes the script to the end of the file.
bool LoadScriptFile(std::string_view path, std::string& script);

// Runs a file with the owner as "this.", its code made once for all who run
// it (core/script/script_files.h). True when the file was read and run,
// whatever the outcome of the run; a failed run is logged as "Execute
// Script Failure", a successful one in verbose mode. A file whose making
// the steps left cannot hold is a run that stops at once at its limit.
bool RunScriptFile(std::string_view path, CVariableTable* owner,
                   CScriptContext& context = GetScriptContext());

// Runs text as a script named by the caller; true when no error stopped it.
bool RunScriptText(std::string_view name, std::string_view text, CVariableTable* owner,
                   CScriptContext& context = GetScriptContext());
