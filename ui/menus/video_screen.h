// CVideoScreen: the video options screen: resolution, display mode, texture
// mode, quality and filter, display method, shadows and reflections, and
// gamma. Gamma applies while it is edited; ok applies the rest, at once when
// only shadows change between off and 2D, otherwise by an engine restart
// that keeps the running game.
#pragma once

#include "core/entities/process.h"

class CVideoScreen : public CGenericProcess {
public:
    bool Load() override;
    void Update() override;
    void Draw() override;
};
