// Tab completion of the console line: first the command words, then the
// scoped names after "engine." and "globals." (engine variables and
// processes, a process's variables and entities, an entity's variables,
// the globals). Several candidates are listed in the session log.
#pragma once

#include <string>
#include <string_view>

// The completed line; the same line when nothing could be completed.
std::string CompleteConsoleLine(std::string_view line);
// The scoped-name part of the completion.
std::string CompleteConsoleName(std::string_view line);
