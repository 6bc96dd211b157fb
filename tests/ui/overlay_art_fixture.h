// The overlay screens' sample art drawn on a real window, with the pixel
// tests of the art.
#pragma once

#include "tests/ui/art_window_fixture.h"

#include <algorithm>

// Ticks the protocol screens' panel takes to swing in.
constexpr int kArtSwingInTicks = 16;

class OverlayArt : public ArtWindowTest {
protected:
    // Opens the screen, lets it swing in (or slide in) and draws it.
    void DrawEntered(CProcess* screen, int ticks = kArtSwingInTicks + 1) {
        engine_->AddProcess("overlay", screen);
        for (int i = 0; i < ticks; ++i)
            screen->Update();
        DrawProcess(*screen);
    }

    // The heading plate between x left and right (y -30 to -98) carries its
    // screen's name: gold letters spread across the middle of the plate.
    void ExpectWordOnHeading(float left, float right) const {
        const float middle = (left + right) / 2.0f;
        float first = right, last = left;
        int gold = 0;
        for (float y = -44.0f; y >= -84.0f; y -= 2.0f)
            for (float x = left; x <= right; x += 1.0f)
                if (IsGold(At(x, y))) {
                    ++gold;
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        EXPECT_GT(gold, 100);
        EXPECT_LT(first, middle - 40.0f);
        EXPECT_GT(last, middle + 40.0f);
    }
    static bool IsGold(const Pixel& pixel) { return pixel[0] > 190 && pixel[1] > 150 && pixel[2] < 140; }
};

// The sand of a plain button: red well above blue.
inline bool IsSand(const Pixel& pixel) { return pixel[0] > 150 && pixel[0] > pixel[2] + 30; }
// The slate of a preview: blue at least red.
inline bool IsSlate(const Pixel& pixel) { return !IsBlack(pixel) && pixel[2] >= pixel[0]; }
// The pale page of the panel, on which the screens print in dark ink.
inline bool IsPanel(const Pixel& pixel) { return pixel[0] > 150 && pixel[2] >= pixel[0]; }
// A binding or slot row, tinted dark grey.
inline bool IsRow(const Pixel& pixel) { return pixel[0] == pixel[2] && pixel[0] > 20 && pixel[0] < 80; }
