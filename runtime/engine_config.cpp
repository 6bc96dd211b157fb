// save/config.ini: one "Key = value" line per setting, a "Controls =" line
// with the key codes of the bindable actions, and the engine's variables as
// a variable block. Keys may come in any order and any may be missing (a
// missing key keeps its default); unknown keys are skipped with one word.
// The settings read and write their own lines (engine_settings.cpp), the
// input its "Controls" line (engine_input.cpp).
#include "runtime/engine.h"

#include "core/text_scan.h"

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

void WriteLine(std::FILE* file, const char* key, const std::string& value) {
    std::fputs(key, file);
    std::fputs(" = ", file);
    std::fputs(value.c_str(), file);
    std::fputc('\n', file);
}

} // namespace

void CEngine::ReadConfig(std::FILE* file) {
    std::string key;
    for (;;) {
        if (!ScanToken(file, key, "{=", kMaxTextLength))
            break;
        ScanLiteral(file, '=');

        if (settings_.ReadSetting(key, file))
            continue;
        if (key == "Controls") {
            input_.ReadControls(file);
        } else {
            std::string word;
            ScanToken(file, word, {}, 0);
        }
    }
    CVariableTable::LoadVariables(file);
}

void CEngine::WriteConfig(std::FILE* file) {
    settings_.WriteSettings(file);
    WriteLine(file, "Controls", input_.FormatControls());
    CVariableTable::SaveVariables(file);
}

bool CEngine::SaveConfigFile() {
    const std::string temporary = std::string(kConfigPath) + ".new";
    UniqueFile file = OpenFile(temporary, "w");
    if (!file)
        return false;
    WriteConfig(file.get());
    bool written = std::fflush(file.get()) == 0 && !std::ferror(file.get());
    written = written && fsync(fileno(file.get())) == 0;
    written = std::fclose(file.release()) == 0 && written;
    if (!written || std::rename(temporary.c_str(), kConfigPath) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}
