// How a texture is shaped for the card from the texture settings: its pixel
// format (by the record's format kind and the texture mode), the size it is
// loaded at (by the mode and the quality, clamped to the card's maximum),
// its mip level count (by the filter) and the bytes it is counted as.
// Pure functions: the texture device calls them on any thread.
#pragma once

#include "platform/image/image.h"

class CTexture;

// The texture settings of the engine, read once when the device starts.
struct STextureSettings {
    int mode = 1;    // 0 compressed, 1 16-bit, 2 32-bit
    int quality = 1; // 0 the small size, 1 the large size
    int filter = 2;  // 0 point, 1 linear, 2 linear with mip levels, 3 anisotropic
};

enum class EFormatChoice {
    kOk,
    kUnsupported, // no format of the kind's list can be made
    kInvalid,     // the record's format kind is none of 0, 1, 2
};

// The first format of the kind's list the card can make: kinds 0 and 2
// (colour with at most one-bit alpha): DXT1 in mode 0, RGBA8 in mode 2,
// else RGBA5551; kind 1 (full alpha): DXT5 then DXT3 in mode 0, RGBA8 in
// mode 2, else RGBA4444.
EFormatChoice ChooseTextureFormat(int formatKind, int mode, bool compressedSupported,
                                  platform::PixelFormat& format);

struct STextureSize {
    int width = 0;
    int height = 0;
};

// Mode 0 always takes the quality-1 size; the others the quality setting's.
// Each side is clamped to the card's maximum.
STextureSize ChooseLoadSize(const CTexture& texture, const STextureSettings& settings, int maxTextureSize);

// A side is never stretched to more than this many times the picture's own.
inline constexpr int kMostTextureUpscale = 4;

// The load size once the picture is known. The sizes come from renderer
// files, so the picture bounds them: a side at 0 or below takes the
// picture's own, no side exceeds kMostTextureUpscale times the picture's or
// the card's maximum, and the whole holds at most `mostPixels` (the longer
// side halved until it does).
STextureSize FitLoadSize(STextureSize load, int pictureWidth, int pictureHeight, int maxTextureSize,
                         std::int64_t mostPixels);

// 1; with filter 2 or 3 and mip levels allowed, 3 when the load size is the
// quality-1 size and 2 when it is smaller.
int ChooseMipLevels(const CTexture& texture, const STextureSettings& settings, STextureSize loadSize);

// Bytes of a texture of the format over its levels, the first of the given
// size, each further one half as wide and high: (width × height × f) / 2 a
// level with f 1 for DXT1, 2 for DXT3 and DXT5, 4 for the 16-bit formats
// and 8 for RGBA8.
long long TextureByteSize(platform::PixelFormat format, int width, int height, int levels);
