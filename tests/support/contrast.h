// How well an ink reads on what lies under it: the WCAG relative luminance
// of sRGB colours and the contrast ratio of two of them, and how much of a
// screen pixel beside a stroke the small text's dark outline covers, so
// that a pale ink can be measured against the outline over its ground.
#pragma once

#include "core/entities/entity.h"
#include "core/resources/renderer.h"
#include "core/resources/texture.h"
#include "platform/image/image.h"
#include "runtime/screens/text_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

// sRGB channels from 0 to 1.
using SrgbColour = std::array<double, 3>;

inline double Luminance(const SrgbColour& colour) {
    const auto linear = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour[0]) + 0.7152 * linear(colour[1]) + 0.0722 * linear(colour[2]);
}

inline double Contrast(const SrgbColour& a, const SrgbColour& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour under a black outline that covers the given share of it.
inline SrgbColour UnderOutline(SrgbColour colour, double share) {
    for (double& c : colour)
        c *= 1.0 - share;
    return colour;
}

// The share of a screen pixel beside a stroke that the outline of an
// outlined glyph atlas covers. The small text shows a texel at about half a
// pixel (0.48 at 800 x 600), so such a pixel sees the two texels outward
// from the stroke's edge: the share is their mean darkness (alpha where the
// texel holds no ink), over every stroke edge of the atlas.
inline double OutlineShare(const platform::Image& atlas) {
    const auto texel = [&](int x, int y) {
        return &atlas.data[(static_cast<std::size_t>(y) * atlas.width + x) * 4];
    };
    const auto inked = [&](int x, int y) { return texel(x, y)[3] >= 128 && texel(x, y)[0] >= 128; };
    const auto darkness = [&](int x, int y) {
        const std::uint8_t* const p = texel(x, y);
        return p[3] / 255.0 * (1.0 - p[0] / 255.0);
    };
    double sum = 0.0;
    int edges = 0;
    for (int y = 2; y < atlas.height - 2; ++y)
        for (int x = 2; x < atlas.width - 2; ++x) {
            if (!inked(x, y))
                continue;
            for (const auto [dx, dy] :
                 {std::array{1, 0}, std::array{-1, 0}, std::array{0, 1}, std::array{0, -1}}) {
                if (inked(x + dx, y + dy))
                    continue;
                sum += (darkness(x + dx, y + dy) + darkness(x + 2 * dx, y + 2 * dy)) / 2.0;
                ++edges;
            }
        }
    return edges ? sum / edges : 0.0;
}

// The outline share of the atlas a loaded text process draws its glyphs
// with (0 and a test failure when it has none).
inline double OutlineShare(const CTextProcess& text) {
    const CEntity* const glyph = text.GetGlyphEntity(0);
    const CRenderer* const renderer = glyph ? glyph->GetRenderer() : nullptr;
    const CTexture* const atlas = renderer ? renderer->GetTexture(text.GetTextureSet(), 0) : nullptr;
    EXPECT_NE(atlas, nullptr) << "the text process has no glyph atlas";
    if (!atlas)
        return 0.0;
    platform::DecodedImage decoded;
    EXPECT_EQ(platform::LoadImageFile(atlas->GetName(), decoded), platform::ImageStatus::Ok)
        << atlas->GetName();
    if (decoded.levels.empty() || decoded.levels[0].format != platform::PixelFormat::RGBA8) {
        ADD_FAILURE() << atlas->GetName() << " is not an RGBA picture";
        return 0.0;
    }
    return OutlineShare(decoded.levels[0]);
}
