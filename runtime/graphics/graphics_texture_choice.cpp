/*
 * Decides how a texture goes to the card: the pixel format from its kind and the texture mode, the
 * size to load from the quality setting and the card's limit, fitted to the picture and to a pixel
 * cap, the number of mip levels from the filter, and the bytes the upload counts against the
 * texture budget. The functions only compute from their arguments; none of them touches the device
 * or the texture cache.
 */
#include "runtime/graphics/graphics_texture_choice.h"

#include "core/resources/texture.h"

#include <algorithm>
#include <cstdint>
#include <span>

using platform::PixelFormat;

// Kinds 0 and 2 use the colour list, kind 1 the alpha list, and any other kind is invalid.
// Compressed formats are taken only in mode 0 with support, and RGBA8 only in mode 2. Colour gives
// DXT1 in mode 0 with support, RGBA8 in mode 2, and RGBA5551 otherwise; alpha in mode 1 gives
// RGBA4444. format is written only on kOk.
EFormatChoice ChooseTextureFormat(int formatKind, int mode, bool compressedSupported, PixelFormat& format) {
    static constexpr PixelFormat kColour[] = {PixelFormat::DXT1, PixelFormat::RGBA8, PixelFormat::RGBA5551};
    static constexpr PixelFormat kAlpha[] = {PixelFormat::DXT5, PixelFormat::DXT3, PixelFormat::RGBA8,
                                             PixelFormat::RGBA4444};
    std::span<const PixelFormat> candidates;
    switch (formatKind) {
    case 0:
    case 2:
        candidates = kColour;
        break;
    case 1:
        candidates = kAlpha;
        break;
    default:
        return EFormatChoice::kInvalid;
    }
    for (const PixelFormat candidate : candidates) {
        if (platform::IsCompressedFormat(candidate) && (mode != 0 || !compressedSupported))
            continue;
        if (candidate == PixelFormat::RGBA8 && mode != 2)
            continue;
        format = candidate;
        return EFormatChoice::kOk;
    }
    return EFormatChoice::kUnsupported;
}

STextureSize ChooseLoadSize(const CTexture& texture, const STextureSettings& settings, int maxTextureSize) {
    // Mode 0 always loads quality 1; other modes load 1 when the quality setting is nonzero, else
    // 0.
    const int quality = settings.mode == 0 ? 1 : (settings.quality ? 1 : 0);
    return {std::min(texture.GetWidth(quality), maxTextureSize),
            std::min(texture.GetHeight(quality), maxTextureSize)};
}

// A side of 0 or less takes the picture's side, and each side is clamped to 1 through min(picture
// · kMostTextureUpscale, maxTextureSize). The longer side, or the width on a tie, is then halved
// until the pixel count fits mostPixels or the size is 1x1. Example: 2048x1024 against 1048576
// pixels becomes 1024x1024.
STextureSize FitLoadSize(STextureSize load, int pictureWidth, int pictureHeight, int maxTextureSize,
                         std::int64_t mostPixels) {
    const auto fit = [maxTextureSize](int side, int picture) {
        if (side <= 0)
            side = picture;
        const long long most =
            std::min<long long>(static_cast<long long>(picture) * kMostTextureUpscale, maxTextureSize);
        return static_cast<int>(std::clamp<long long>(side, 1, std::max<long long>(most, 1)));
    };
    STextureSize size{fit(load.width, pictureWidth), fit(load.height, pictureHeight)};
    while (static_cast<std::int64_t>(size.width) * size.height > mostPixels &&
           (size.width > 1 || size.height > 1)) {
        if (size.width >= size.height)
            size.width = std::max(size.width / 2, 1);
        else
            size.height = std::max(size.height / 2, 1);
    }
    return size;
}

// Three levels only when the load size equals the quality-1 size of the texture, otherwise two.
int ChooseMipLevels(const CTexture& texture, const STextureSettings& settings, STextureSize loadSize) {
    if (settings.filter < 2 || !texture.AreMipLevelsAllowed())
        return 1;
    return loadSize.width == texture.GetWidth(1) && loadSize.height == texture.GetHeight(1) ? 3 : 2;
}

// factor is bytes per two pixels: 1 for DXT1, 2 for DXT3 and DXT5, 4 for 16-bit formats, and 8 for
// RGBA8 and any other format. Levels halve with integer division, so RGBA8 256x256 with 3 levels
// counts 262144 + 65536 + 16384 = 344064 bytes.
long long TextureByteSize(PixelFormat format, int width, int height, int levels) {
    long long factor = 8;
    switch (format) {
    case PixelFormat::DXT1:
        factor = 1;
        break;
    case PixelFormat::DXT3:
    case PixelFormat::DXT5:
        factor = 2;
        break;
    case PixelFormat::RGB565:
    case PixelFormat::RGBA5551:
    case PixelFormat::RGBA4444:
        factor = 4;
        break;
    case PixelFormat::RGBA8:
        break;
    }
    long long bytes = 0;
    for (int level = 0; level < levels; ++level) {
        bytes += static_cast<long long>(width) * height * factor / 2;
        width /= 2;
        height /= 2;
    }
    return bytes;
}
