// CMoviesScreen: lists the movies the player has unlocked, in the order of
// the movie table, and replays the one chosen. Opened from the main menu;
// the panel stands at the left edge. Playing a movie keeps the screen open.
#pragma once

#include "core/entities/process.h"

class CMoviesScreen : public CGenericProcess {
public:
    bool Load() override;
    void Update() override;
    void Draw() override;
};
