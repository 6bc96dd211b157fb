// Movie frames on the graphics device: each frame is uploaded into a
// texture of the frame's size, drawn stretched over the whole scene and
// presented. InstallMovieScreen is called by the shell once the graphics
// device has started, RemoveMovieScreen before it shuts down. Main thread.
#pragma once

#include "runtime/media/movie_player.h"
#include "platform/graphics/graphics_device.h"

class CEngine;
class CGraphicsSystem;

class CGraphicsMovieScreen : public CMovieScreen {
public:
    CGraphicsMovieScreen(CGraphicsSystem& graphics, const CEngine& engine)
        : graphics_(graphics), engine_(engine) {}
    ~CGraphicsMovieScreen() override { EndMovie(); }
    CGraphicsMovieScreen(const CGraphicsMovieScreen&) = delete;
    CGraphicsMovieScreen& operator=(const CGraphicsMovieScreen&) = delete;

    bool BeginMovie(int width, int height) override;
    bool ShowMovieFrame(const platform::MovieFrame& frame) override;
    void EndMovie() override;

    // The draw without the present (tests read the back buffer after it).
    bool DrawMovieFrame(const platform::MovieFrame& frame);

private:
    CGraphicsSystem& graphics_;
    const CEngine& engine_;
    platform::TextureId texture_ = 0;
};

// Makes the movie screen of the graphics system and installs it.
void InstallMovieScreen(CGraphicsSystem& graphics, const CEngine& engine);
// Takes it away again (before the graphics device goes).
void RemoveMovieScreen();
