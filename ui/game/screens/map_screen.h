// CMapScreen: the world map and the area map of the player's town, as the
// "overlay" process. It opens on the area map when the level's town has an
// enabled one, else on the world map; two buttons switch between them.
// Markers name themselves on hover, an icon stands at the player's place.
// It drifts and turns into place on opening and fades out to close. The map
// data are globals; the screen's state is its variables (action, mapname,
// the icon positions, text_posy).
#pragma once

#include "core/entities/process.h"

class CMapScreen : public CGenericProcess {
public:
    bool Load() override;
    void Update() override;
    void Draw() override;
};
