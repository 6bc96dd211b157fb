#include "fuzz/game_sound.h"

#include "runtime/entity_services.h"
#include "runtime/media/audio_services.h"

#include <cstdio>
#include <cstdlib>

CGameSound::CGameSound() {
    // The null output whatever the machine has: nothing is heard, and no
    // sound server is looked for.
    setenv("ALSOFT_DRIVERS", "null", 1);
    static const bool closedAtExit = (std::atexit(CloseAudio), true);
    (void)closedAtExit;
    if (!OpenAudioDevice()) {
        std::fprintf(stderr, "no sound device, not even OpenAL's null output\n");
        std::abort();
    }
    InstallEntityServices();
}

CGameSound::~CGameSound() {
    RemoveEntityServices();
    ShutdownAudio();
}
