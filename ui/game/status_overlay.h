// CStatusOverlay: what the "overlay" process holds during play while no
// screen is open, recognised by its name "status". For now it holds only
// the glow its score line and journal notice will stand on, transparent;
// the read-outs come with the player's statistics.
#pragma once

#include "core/process.h"

class CStatusOverlay : public CProcess {
public:
    bool Load() override;
};
