// Tests run without a streaming thread, so the loading picture that a level
// change puts up would stay and hold the world and the HUD: they take it
// down themselves once the level has loaded.
#pragma once

#include "core/entities/entity.h"
#include "core/entities/process.h"
#include "runtime/engine.h"

inline void TakeDownLoadingPicture(CEngine& engine) {
    if (CProcess* const loading = engine.FindProcess("loading"))
        if (CEntity* const picture = loading->FindEntity("loading")) {
            picture->SetAlpha(0.0f);
            picture->FadeAlpha(0.0f, 1.0f);
        }
}
