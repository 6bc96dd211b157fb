// The settings kept in save/config.ini: the CD path, the language file,
// the display, texture, gamma, sensitivity and volume numbers of the
// settings table, the verbose and frame-counter switches; and the screen
// size the display was opened with. The engine holds one; a screen or a
// device that needs the settings takes this object, not the engine.
#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <string_view>

class CEngineSettings {
public:
    // Texts keep at most this many characters.
    static constexpr std::size_t kMaxTextLength = 127;
    static constexpr int kMaxVolume = 10;

    // Every setting at its default.
    CEngineSettings() { SetAllDefaults(); }
    void SetAllDefaults();

    // ---- The configuration file's setting lines ----
    // The value after "key =" for a setting of this object; false (nothing
    // read) when the key is not one. A number outside the range the program
    // can use falls back to the setting's default.
    bool ReadSetting(const std::string& key, std::FILE* file);
    // One "Key = value" line per setting, in the file's order.
    void WriteSettings(std::FILE* file) const;

    const std::string& GetCdPath() const { return cdPath_; }
    void SetCdPath(std::string_view path);
    const std::string& GetLanguageFile() const { return language_; }

    int GetDisplayResolution() const { return displayResolution_; }
    int GetDisplayMode() const { return displayMode_; }
    int GetTextureMode() const { return textureMode_; }
    int GetTextureQuality() const { return textureQuality_; }
    int GetTextureFilter() const { return textureFilter_; }
    int GetDisplayMethod() const { return displayMethod_; }
    int GetShadowReflect() const { return shadowReflect_; }
    int GetGamma() const { return gamma_; }
    int GetSensitivity() const { return sensitivity_; }
    // Stored as given.
    void SetDisplaySettings(int resolution, int mode, int textureMode, int quality, int filter, int method);
    void SetShadowReflect(int value) { shadowReflect_ = value; }
    void SetSensitivity(int value) { sensitivity_ = value; }
    // Values outside 0 to 10 are ignored.
    void SetGamma(int value);

    int GetSoundVolume() const { return soundVolume_; }
    int GetVoiceVolume() const { return voiceVolume_; }
    int GetMusicVolume() const { return musicVolume_; }
    int GetMovieVolume() const { return movieVolume_; }
    // Values outside 0 to 10 are ignored.
    void SetSoundVolume(int value);
    void SetVoiceVolume(int value);
    void SetMusicVolume(int value);
    void SetMovieVolume(int value);

    bool IsVerbose() const { return verboseMode_; }
    void ToggleVerbose();
    bool IsFpsCounterOn() const { return fpsCounter_; }
    void ToggleFpsCounter();

    int GetScreenWidth() const { return screenWidth_; }
    int GetScreenHeight() const { return screenHeight_; }
    void SetScreenSize(int width, int height);

private:
    // A numeric setting of the configuration file with its default and the
    // range the rest of the program can use.
    struct IntSetting {
        const char* key;
        int CEngineSettings::*field;
        int defaultValue;
        int minimum;
        int maximum;
    };
    static const std::array<IntSetting, 13> kIntSettings;

    std::string cdPath_;
    std::string language_;
    int displayResolution_ = 0;
    int displayMode_ = 0;
    int textureMode_ = 0;
    int textureQuality_ = 0;
    int textureFilter_ = 0;
    int displayMethod_ = 0;
    int shadowReflect_ = 0;
    int gamma_ = 0;
    int sensitivity_ = 0;
    int soundVolume_ = 0;
    int voiceVolume_ = 0;
    int musicVolume_ = 0;
    int movieVolume_ = 0;
    bool verboseMode_ = false;
    bool fpsCounter_ = false;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
};
