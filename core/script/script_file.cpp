/*
 * Reads the script string out of a script file, and runs scripts either from a file or from text.
 * LoadScriptFile reads at most kMostScriptFileBytes, skips leading blanks and returns what lies
 * between the opening double quote and the next one. RunScriptFile gets the file's shared code
 * from LoadScriptCode, builds a CScript with the owner, executes it in the context and logs how
 * the run ended.
 */
#include "core/script/script_file.h"

#include "core/files/files.h"
#include "core/script/script.h"
#include "core/script/script_files.h"
#include "core/services.h"

namespace {

// The blanks that a scanf directive skips.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

} // namespace

bool LoadScriptFile(std::string_view path, std::string& script) {
    const auto refuse = [path] {
        LogPrintf("Error Loading Script:  %.*s\n", static_cast<int>(path.size()), path.data());
        return false;
    };
    std::string text;
    bool whole = false;
    // `whole` tells whether the read reached the end of the file, which decides below whether a
    // missing closing quote is refused.
    if (!ReadTextFileStart(path, kMostScriptFileBytes, text, whole))
        return refuse();
    std::size_t start = 0;
    while (start < text.size() && IsSpace(text[start]))
        ++start;
    if (start == text.size() || text[start] != '"')
        return refuse();
    ++start;
    const std::size_t end = text.find('"', start);
    // A missing closing quote is refused only when the file was cut at the bound; a file read
    // whole gives the script up to its end.
    if (end == std::string::npos && !whole) {
        LogPrintf("Script longer than %zu bytes: %.*s\n", kMostScriptFileBytes, static_cast<int>(path.size()),
                  path.data());
        return refuse();
    }
    // For the text `  "a = 1"x`, start is 3 and end is 8, so the script is the five characters "a
    // = 1".
    script = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    return true;
}

bool RunScriptFile(std::string_view path, CVariableTable* owner, CScriptContext& context) {
    std::shared_ptr<const CScriptCode> code = LoadScriptCode(path);
    // A null code is the only case that returns false, and the loader has already logged it.
    if (!code)
        return false;
    CScript script(path, std::move(code), owner);
    if (!script.Execute(context))
        LogPrintf("Execute Script Failure:  %s\n", script.GetName().c_str());
    else if (IsVerbose())
        LogPrintf("Execute Script Successful:  %s\n", script.GetName().c_str());
    return true;
}

bool RunScriptText(std::string_view name, std::string_view text, CVariableTable* owner,
                   CScriptContext& context) {
    CScript script(name, text, owner);
    return script.Execute(context);
}
