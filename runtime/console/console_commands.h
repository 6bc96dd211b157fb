// The developer console's command processor. Every answer is a line in the
// session log, which the console view shows. The code is split by subject:
// console_commands.cpp (splitting and the command table), console_stats.cpp
// (the resource statistics), console_variables.cpp (showing and setting
// engine., process, entity and globals. variables with the details of
// processes and entities).
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The program's name and version, shown by the "version" command.
inline constexpr const char* kProgramName = "Korva";
inline constexpr const char* kProgramVersion = "0.1.0"; // as in the project() line of CMakeLists.txt

// A typed line cut into its command word and its argument.
struct SConsoleCommandLine {
    std::string word;
    // Absent when nothing follows the blank after the word.
    std::optional<std::string> argument;
};

// The word runs up to the first blank after any leading blanks (empty for a
// line of blanks). The argument is the rest after that blank, trimmed; when
// it starts with a double quote and holds another one later, the text
// between the first and the last double quote, else the same with single
// quotes.
SConsoleCommandLine SplitConsoleCommand(std::string_view line);

// Carries out one console line.
void ExecuteConsoleCommand(std::string_view line);

// ---- Parts of the command table, in their own files ----
// The "stats" lines.
void PrintConsoleStatistics();
// A word beginning "engine." or "globals.".
void ExecuteEngineName(const std::string& word, const std::optional<std::string>& argument);
void ExecuteGlobalsName(const std::string& word, const std::optional<std::string>& argument);
