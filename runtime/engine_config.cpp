// save/config.ini: one "Key = value" line per setting, a "Controls =" line
// with the key codes of the bindable actions, and the engine's variables as
// a variable block. Keys may come in any order and any may be missing (a
// missing key keeps its default); unknown keys are skipped with one word.
//
// The file is outside input: a number outside the range the rest of the
// program can use falls back to the setting's default, texts are cut to 127
// characters, and an empty quoted text is read as empty.
#include "runtime/engine.h"

#include "core/numbers.h"
#include "core/text_scan.h"
#include "runtime/key_names.h"

#include <cerrno>
#include <cstdio>
#include <string>
#include <unistd.h>

// clang-format off
const std::array<CEngine::IntSetting, 13> CEngine::kIntSettings = {{
    {"DisplayResolution", &CEngine::displayResolution_, 1, 0, 7},
    {"DisplayMode",       &CEngine::displayMode_,       1, 0, 2},
    {"TextureMode",       &CEngine::textureMode_,       1, 0, 2},
    {"TextureQuality",    &CEngine::textureQuality_,    1, 0, 1},
    {"TextureFilter",     &CEngine::textureFilter_,     2, 0, 3},
    {"DisplayMethod",     &CEngine::displayMethod_,     0, 0, 1},
    {"ShadowReflect",     &CEngine::shadowReflect_,     1, 0, 2},
    {"Gamma",             &CEngine::gamma_,             5, 0, 10},
    {"Sensitivity",       &CEngine::sensitivity_,       5, 0, 10},
    {"SoundVolume",       &CEngine::soundVolume_,       7, 0, 10},
    {"VoiceVolume",       &CEngine::voiceVolume_,       7, 0, 10},
    {"MusicVolume",       &CEngine::musicVolume_,       7, 0, 10},
    {"MovieVolume",       &CEngine::movieVolume_,       7, 0, 10},
}};
// clang-format on

namespace {

// A double-quoted text; the field is left as it was when no quote follows.
void ReadQuotedSetting(std::FILE* file, std::string& field) {
    std::string value;
    if (ScanQuoted(file, value, CEngine::kMaxTextLength))
        field = value.substr(0, value.find('\0')); // kept as C text
    else if (ScanLiteral(file, '"')) // "" : the opening quote was taken, this is the closing one
        field.clear();
}

void WriteLine(std::FILE* file, const char* key, const std::string& value) {
    std::fputs(key, file);
    std::fputs(" = ", file);
    std::fputs(value.c_str(), file);
    std::fputc('\n', file);
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

} // namespace

void CEngine::ReadConfig(std::FILE* file) {
    std::string key;
    for (;;) {
        if (!ScanToken(file, key, "{=", kMaxTextLength))
            break;
        ScanLiteral(file, '=');

        if (key == "CDPath") {
            ReadQuotedSetting(file, cdPath_);
        } else if (key == "Language") {
            ReadQuotedSetting(file, language_);
        } else if (key == "VerboseMode" || key == "FpsCounter") {
            int value = 0;
            if (ScanInt(file, value))
                (key == "VerboseMode" ? verboseMode_ : fpsCounter_) = value != 0;
        } else if (key == "Controls") {
            for (int action = kFirstBindableAction; action <= kLastBindableAction; ++action) {
                int code = 0;
                if (ScanInt(file, code))
                    bindings_[action] = code < 0 ? 0 : code >= kKeyCodeCount ? kKeyCodeCount - 1 : code;
            }
        } else {
            const IntSetting* setting = nullptr;
            for (const IntSetting& candidate : kIntSettings)
                if (key == candidate.key)
                    setting = &candidate;
            if (setting) {
                int value = 0;
                if (ScanInt(file, value))
                    this->*setting->field = value >= setting->minimum && value <= setting->maximum
                                                ? value
                                                : setting->defaultValue;
            } else {
                std::string word;
                ScanToken(file, word, {}, 0);
            }
        }
    }
    CVariableTable::LoadVariables(file);
}

void CEngine::WriteConfig(std::FILE* file) {
    WriteLine(file, "CDPath", Quoted(cdPath_));
    WriteLine(file, "Language", Quoted(language_));
    for (const IntSetting& setting : kIntSettings)
        WriteLine(file, setting.key, FormatInt(this->*setting.field));
    WriteLine(file, "VerboseMode", verboseMode_ ? "1" : "0");
    WriteLine(file, "FpsCounter", fpsCounter_ ? "1" : "0");
    std::string controls;
    for (int action = kFirstBindableAction; action <= kLastBindableAction; ++action)
        controls += FormatInt(bindings_[action]) + " ";
    WriteLine(file, "Controls", controls);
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
