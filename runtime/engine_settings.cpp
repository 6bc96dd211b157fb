// The settings table and the settings' own lines of save/config.ini. The
// file is outside input: a number outside the range the rest of the
// program can use falls back to the setting's default, texts are cut to
// 127 characters, and an empty quoted text is read as empty.
#include "runtime/engine_settings.h"

#include "core/services.h"
#include "core/variables/numbers.h"
#include "core/variables/text_scan.h"

namespace {

// SetAllDefaults sets this language file; a Language line in the configuration replaces it.
constexpr const char* kDefaultLanguage = "data/misc/english.ini";

// The text is cut to kMaxTextLength characters, and a shorter text is returned whole.
std::string Clip(std::string_view text) {
    return std::string(text.substr(0, CEngineSettings::kMaxTextLength));
}

// A double-quoted text; the field is left as it was when no quote follows.
void ReadQuotedSetting(std::FILE* file, std::string& field) {
    // A quoted text is kept only up to its first zero byte, so "ab\0cd" becomes "ab". When no
    // quoted text scans and no quote follows, the field keeps its old value.
    std::string value;
    if (ScanQuoted(file, value, CEngineSettings::kMaxTextLength))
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

// Out-of-range values are ignored and the field keeps its value, unlike reading from the file,
// which falls back to the default.
void SetLevel(int& field, int value) {
    if (value >= 0 && value <= CEngineSettings::kMaxVolume)
        field = value;
}

} // namespace

// clang-format off
const std::array<CEngineSettings::IntSetting, 13> CEngineSettings::kIntSettings = {{
    {"DisplayResolution", &CEngineSettings::displayResolution_, 1, 0, 7},
    {"DisplayMode",       &CEngineSettings::displayMode_,       1, 0, 2},
    {"TextureMode",       &CEngineSettings::textureMode_,       1, 0, 2},
    {"TextureQuality",    &CEngineSettings::textureQuality_,    1, 0, 1},
    {"TextureFilter",     &CEngineSettings::textureFilter_,     2, 0, 3},
    {"DisplayMethod",     &CEngineSettings::displayMethod_,     0, 0, 1},
    {"ShadowReflect",     &CEngineSettings::shadowReflect_,     1, 0, 2},
    {"Gamma",             &CEngineSettings::gamma_,             5, 0, 10},
    {"Sensitivity",       &CEngineSettings::sensitivity_,       5, 0, 10},
    {"SoundVolume",       &CEngineSettings::soundVolume_,       7, 0, 10},
    {"VoiceVolume",       &CEngineSettings::voiceVolume_,       7, 0, 10},
    {"MusicVolume",       &CEngineSettings::musicVolume_,       7, 0, 10},
    {"MovieVolume",       &CEngineSettings::movieVolume_,       7, 0, 10},
}};
// clang-format on

void CEngineSettings::SetAllDefaults() {
    cdPath_.clear();
    language_ = kDefaultLanguage;
    // Each number setting is reached through its member pointer, so one row in kIntSettings covers
    // the default, the reading and the writing.
    for (const IntSetting& setting : kIntSettings)
        this->*setting.field = setting.defaultValue;
    verboseMode_ = false;
    fpsCounter_ = false;
}

// Returns true for every known key, even when its value fails to scan; the field then keeps its
// value. False leaves the key to the caller, which tries Controls or skips one word. A number out
// of range takes the default: Gamma = 12 becomes 5.
bool CEngineSettings::ReadSetting(const std::string& key, std::FILE* file) {
    if (key == "CDPath") {
        ReadQuotedSetting(file, cdPath_);
        return true;
    }
    if (key == "Language") {
        ReadQuotedSetting(file, language_);
        return true;
    }
    // Any non-zero number turns the flag on, e.g. 7.
    if (key == "VerboseMode" || key == "FpsCounter") {
        int value = 0;
        if (ScanInt(file, value))
            (key == "VerboseMode" ? verboseMode_ : fpsCounter_) = value != 0;
        return true;
    }
    for (const IntSetting& setting : kIntSettings) {
        if (key != setting.key)
            continue;
        int value = 0;
        if (ScanInt(file, value))
            this->*setting.field =
                value >= setting.minimum && value <= setting.maximum ? value : setting.defaultValue;
        return true;
    }
    return false;
}

// Every setting is written, in table order, with texts quoted, so a file written here holds every
// key ReadSetting knows.
void CEngineSettings::WriteSettings(std::FILE* file) const {
    WriteLine(file, "CDPath", QuoteText(cdPath_));
    WriteLine(file, "Language", QuoteText(language_));
    for (const IntSetting& setting : kIntSettings)
        WriteLine(file, setting.key, FormatInt(this->*setting.field));
    WriteLine(file, "VerboseMode", verboseMode_ ? "1" : "0");
    WriteLine(file, "FpsCounter", fpsCounter_ ? "1" : "0");
}

void CEngineSettings::SetCdPath(std::string_view path) { cdPath_ = Clip(path); }

// These values are stored unchecked. One outside its table range is written out as is and, on the
// next read, falls back to its default.
void CEngineSettings::SetDisplaySettings(int resolution, int mode, int textureMode, int quality, int filter,
                                         int method) {
    displayResolution_ = resolution;
    displayMode_ = mode;
    textureMode_ = textureMode;
    textureQuality_ = quality;
    textureFilter_ = filter;
    displayMethod_ = method;
}

void CEngineSettings::SetGamma(int value) { SetLevel(gamma_, value); }
void CEngineSettings::SetSoundVolume(int value) { SetLevel(soundVolume_, value); }
void CEngineSettings::SetVoiceVolume(int value) { SetLevel(voiceVolume_, value); }
void CEngineSettings::SetMusicVolume(int value) { SetLevel(musicVolume_, value); }
void CEngineSettings::SetMovieVolume(int value) { SetLevel(movieVolume_, value); }

void CEngineSettings::ToggleVerbose() {
    verboseMode_ = !verboseMode_;
    LogPrintf(verboseMode_ ? "Verbose mode is ON.\n" : "Verbose mode is OFF.\n");
}

void CEngineSettings::ToggleFpsCounter() {
    fpsCounter_ = !fpsCounter_;
    LogPrintf(fpsCounter_ ? "FPS counter is ON.\n" : "FPS counter is OFF.\n");
}

// The screen size is only stored: WriteSettings does not write it, so it is not kept in the file.
void CEngineSettings::SetScreenSize(int width, int height) {
    screenWidth_ = width;
    screenHeight_ = height;
}
