// Splitting a console line and the table of console commands.
#include "runtime/console/console_commands.h"

#include "core/entities/process.h"
#include "core/files/files.h"
#include "core/script/script_file.h"
#include "core/services.h"
#include "runtime/engine.h"

#include <array>
#include <cstdio>

namespace {

constexpr char kBlank = ' ';

// Only the space character counts as a blank, so tabs stay in the text. Text of nothing but spaces
// gives an empty view; "  ab c " becomes "ab c".
std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlank);
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(kBlank);
    return text.substr(first, last - first + 1);
}

// The text between the first and the last quote when the argument starts
// with the quote and holds another one.
bool Unquote(std::string_view& text, char quote) {
    // The text is narrowed only when both quotes are found: for "ab"cd the result is ab, and
    // whatever follows the last quote is dropped. A lone quote leaves the text unchanged and
    // returns false.
    if (text.empty() || text.front() != quote)
        return false;
    const std::size_t last = text.rfind(quote);
    if (last == 0)
        return false;
    text = text.substr(1, last - 1);
    return true;
}

CVariableTable& Globals() { return g_engine->GetScriptScopes().GetGlobals(); }

void ClearSessionLog() {
    if (!g_engine->ClearSessionLog())
        FatalError(
            "Cannot open session log file.  Make sure you have enough hard disk space to run the game.");
}

// With the argument intro the path is save/scripts/intro.ai. The process found under "game" is
// passed on as found, even when there is none.
void RunScriptCommand(const std::optional<std::string>& argument) {
    // Without a name the file name is built from the empty text and the
    // loading error says so.
    const std::string path = "save/scripts/" + argument.value_or("") + ".ai";
    RunScriptFile(path, g_engine->FindProcess("game"));
}

void ToggleLabel() {
    CVariable* const label = Globals().GetVariable("label");
    const bool on = !label->IsTrue();
    label->SetBool(on);
    LogPrintf("Label is %s \n", on ? "ON" : "OFF");
}

void ToggleWireframe() {
    CProcess* const game = g_engine->FindProcess("game");
    CVariable* const stored = Globals().GetVariable("wireframe");
    // With a game process, its own state is flipped and the global follows it. Without one, the
    // global is flipped on its own. Either way the global ends up equal to the new mode.
    const bool on = game ? !game->IsWireframe() : !stored->IsTrue();
    if (game)
        game->SetWireframe(on);
    stored->SetBool(on);
    LogPrintf("Wireframe mode is %s \n", on ? "ON" : "OFF");
}

void PrintVersion() {
    LogPrintf("%s version %s\n", kProgramName, kProgramVersion);
    LogPrintf("Developer console: type a command and press Enter, Tab completes names.\n");
}

struct SCommand {
    const char* word;
    void (*run)(const std::optional<std::string>& argument);
};

// Compared exactly, in this order.
const std::array<SCommand, 10> kCommands = {{
    {"clear", [](const auto&) { ClearSessionLog(); }},
    {"fps", [](const auto&) { g_engine->GetSettings().ToggleFpsCounter(); }},
    {"quit", [](const auto&) { g_engine->Quit(); }},
    {"restart", [](const auto&) { g_engine->Restart(); }},
    {"runscript", &RunScriptCommand},
    {"stats", [](const auto&) { PrintConsoleStatistics(); }},
    {"verbose", [](const auto&) { g_engine->GetSettings().ToggleVerbose(); }},
    {"label", [](const auto&) { ToggleLabel(); }},
    {"version", [](const auto&) { PrintVersion(); }},
    {"wireframe", [](const auto&) { ToggleWireframe(); }},
}};

} // namespace

// Traced: "  runscript 'intro' " gives the word runscript and the argument 'intro', which the
// single quotes reduce to intro. "fps " gives no argument, but "fps  " with two blanks gives an
// empty one, since only the first blank after the word is checked.
SConsoleCommandLine SplitConsoleCommand(std::string_view line) {
    SConsoleCommandLine result;
    const std::size_t start = line.find_first_not_of(kBlank);
    if (start == std::string_view::npos)
        return result;
    line.remove_prefix(start);
    const std::size_t end = line.find(kBlank);
    result.word = std::string(line.substr(0, end));
    if (end == std::string_view::npos || end + 1 >= line.size())
        return result;
    std::string_view argument = Trim(line.substr(end + 1));
    if (!Unquote(argument, '"'))
        Unquote(argument, '\'');
    result.argument = std::string(argument);
    return result;
}

void ExecuteConsoleCommand(std::string_view line) {
    if (!g_engine)
        return;
    const SConsoleCommandLine command = SplitConsoleCommand(line);
    const std::string& word = command.word;
    if (word.empty())
        return;
    for (const SCommand& entry : kCommands) {
        if (word == entry.word) {
            entry.run(command.argument);
            return;
        }
    }
    // The table is searched before these prefixes, and a word that matches none of them is
    // reported in the log.
    if (word.starts_with("engine."))
        ExecuteEngineName(word, command.argument);
    else if (word.starts_with("globals."))
        ExecuteGlobalsName(word, command.argument);
    else
        LogPrintf("%s is not a valid command.\n", word.c_str());
}
