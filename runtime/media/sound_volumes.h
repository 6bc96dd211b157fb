// The volumes of sound effects, voices and movies. The player's settings
// (0 to 10) become volumes in hundredths of a decibel (0 full, negative
// quieter) through a fixed attenuation table; the music update recomputes
// them once a tick.
#pragma once

#include <array>

class CEngine;

// Attenuation in hundredths of a decibel for the settings 0 to 10.
constexpr std::array<int, 11> kAttenuation = {4000, 2000, 1390, 1040, 790, 600, 440, 300, 190, 90, 0};

// The quietest volume a setting gives (setting 0): requested sounds are not
// started at it.
constexpr int kLowestSettingVolume = -4000;

// -attenuation of the setting; settings outside 0 to 10 are clamped.
int VolumeFromSetting(int setting);

struct SoundVolumes {
    int fx = 0;
    int voice = 0;
    int movie = 0;
};

// The volumes of the current settings (set by UpdateSoundVolumes).
const SoundVolumes& GetSoundVolumes();
void UpdateSoundVolumes(const CEngine& engine);
