// The game's sound for the fuzz targets that reach it (levels and their
// ambient sounds, renderers' frame sounds, scripts' PlaySoundFX): the sound
// device opened on OpenAL's null output, which mixes everything and plays
// nothing, and the entity services installed, as the program installs them,
// so that whatever sounds a level or a script names is loaded and played as
// the game plays it, within the bounds of fuzz/input_budgets.h. Without
// them every sound does nothing, and what sound costs goes unseen.
//
// The device is opened on the first input and kept for the run (its
// samples belong to it); it is let go at the program's exit.
//
//     const CGameSound sound;   // after the caches are made
#pragma once

class CGameSound {
public:
    CGameSound();
    ~CGameSound();
    CGameSound(const CGameSound&) = delete;
    CGameSound& operator=(const CGameSound&) = delete;
};
