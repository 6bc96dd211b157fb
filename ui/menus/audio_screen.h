// CAudioScreen: the four volumes (sound effects, voices, music, movies),
// each 0 to 10 on a dial with a left and a right arrow. Changes are heard
// at once: every idle tick the screen writes its volumes into the engine.
// Ok keeps them; cancel, or any other way out, puts back the volumes the
// engine had when the screen opened.
#pragma once

#include "core/entities/process.h"

class CAudioScreen : public CGenericProcess {
public:
    bool Load() override;
    void Update() override;
    void Draw() override;
};
