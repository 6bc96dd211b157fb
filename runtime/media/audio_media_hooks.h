// The sound, music and movie code as the device start-up, the frame end and
// the shutdown see it (the media hooks), installed by the shell.
#pragma once

#include "runtime/media/media_hooks.h"

class CAudioMediaHooks final : public CMediaHooks {
public:
    bool StartAudio(CEngine& engine) override;
    void ResumeMedia() override;
    void SuspendMedia() override;
    void StopMedia() override;
    void ShutdownAudio() override;
    void UpdateAudio(CEngine& engine) override;
    void UpdateListener(CEngine& engine) override;
    bool StartRequestedMovie(CEngine& engine) override;
};
