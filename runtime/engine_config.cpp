// save/config.ini: one "Key = value" line per setting, a "Controls =" line
// with the key codes of the bindable actions, and the engine's variables as
// a variable block. Keys may come in any order and any may be missing (a
// missing key keeps its default); unknown keys are skipped with one word.
// The settings read and write their own lines (engine_settings.cpp), the
// input its "Controls" line (engine_input.cpp).
//
// A variable whose name holds a blank, a control byte or a byte outside
// printable ASCII (what a damaged file leaves) is dropped, and never written
// back. The configuration shipped with the data (data/misc/config.ini) is
// read first: its settings and texts are the defaults, so a text that a
// damaged or older save/config.ini lacks still shows.
#include "runtime/engine.h"

#include "core/files/link_free_names.h"
#include "core/variables/text_scan.h"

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

bool IsPrintableName(std::string_view name) {
    for (const char c : name)
        if (c <= ' ' || c > '~')
            return false;
    return !name.empty();
}

// Names a damaged block may hold beyond the engine's own capacity.
constexpr int kConfigReadCapacity = 4096;

// Sets the variable, creating it while the table has room, unless its name
// is not printable.
void SetTextIfRoom(CVariableTable& table, std::string_view name, std::string_view text) {
    if (!IsPrintableName(name))
        return;
    if (CVariable* const variable = table.TryGetVariable(name))
        variable->SetString(text);
}

void CopyVariables(CVariableTable& from, CVariableTable& to) {
    for (int i = 0; i < from.GetVariableCount(); ++i)
        SetTextIfRoom(to, from.GetVariableName(i), from.GetVariableAt(i)->GetString());
}

void DropUnprintableNames(CVariableTable& table) {
    for (int i = table.GetVariableCount() - 1; i >= 0; --i) {
        const std::string name = table.GetVariableName(i);
        if (!IsPrintableName(name))
            table.RemoveVariable(name);
    }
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
    // The block is read into a roomy table first, so that what a damaged
    // file holds neither fills the engine's table nor reaches it with a
    // name that cannot be written back; the names past its room are not
    // kept (save/ may come from anyone: no file of it ends the game).
    CVariableTable block(kConfigReadCapacity);
    ReadVariableBlockEntries(file, [&block](std::string_view name, std::string_view text) {
        SetTextIfRoom(block, name, text);
        return true;
    });
    ClearVariables();
    CopyVariables(block, *this);
}

void CEngine::ReadConfigFiles() {
    if (UniqueFile shipped = OpenFile(kShippedConfigPath, "r"))
        ReadConfig(shipped.get());
    CVariableTable shippedTexts(kVariableCapacity);
    CopyVariables(*this, shippedTexts);
    UniqueFile config = OpenFile(kConfigPath, "r");
    if (!config)
        return;
    ReadConfig(config.get());

    // The shipped texts take their room in the table first; the file's own
    // variables replace them, except with an empty text, and fill the rest.
    CVariableTable saved(kVariableCapacity);
    CopyVariables(*this, saved);
    ClearVariables();
    CopyVariables(shippedTexts, *this);
    for (int i = 0; i < saved.GetVariableCount(); ++i) {
        const char* const name = saved.GetVariableName(i);
        const CVariable* const text = saved.GetVariableAt(i);
        if (!text->IsEmpty() || !FindVariable(name))
            SetTextIfRoom(*this, name, text->GetString());
    }
}

void CEngine::WriteConfig(std::FILE* file) {
    DropUnprintableNames(*this);
    settings_.WriteSettings(file);
    WriteLine(file, "Controls", input_.FormatControls());
    CVariableTable::SaveVariables(file);
}

// Written beside the file and renamed over it, so that the name holds the
// old settings or the new ones, whole. The temporary is made anew: a link
// or a file left at its name is removed, never written through, and the
// rename replaces whatever stood at the configuration's own name.
bool CEngine::SaveConfigFile() {
    const std::string temporary = std::string(kConfigPath) + ".new";
    RemoveName(temporary);
    UniqueFile file = OpenFile(temporary, "wx");
    if (!file)
        return false;
    WriteConfig(file.get());
    bool written = std::fflush(file.get()) == 0 && !std::ferror(file.get());
    written = written && fsync(fileno(file.get())) == 0;
    written = std::fclose(file.release()) == 0 && written;
    if (!written || !RenameName(temporary, kConfigPath)) {
        RemoveName(temporary);
        return false;
    }
    return true;
}
