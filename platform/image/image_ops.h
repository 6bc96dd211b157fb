// Operations on CPU images: box resizing, mip chains and conversion between
// the uncompressed pixel formats.
#pragma once

#include "platform/image/image.h"

namespace platform {

// Resizes an RGBA8 image with a box filter: every target pixel is the
// average of the source area it covers (fractional edges weighted). A
// compressed or 16-bit image is decoded to RGBA8 first.
Image ResizeImage(const Image& image, int width, int height);

// The base level followed by levels each half the size of the one before
// (at least 1x1), box filtered; `levels` 0 means down to 1x1. The base is
// RGBA8 (other formats are decoded first).
std::vector<Image> BuildMipChain(Image base, int levels);

// Number of levels from a size down to 1x1.
int FullMipCount(int width, int height);

// Converts between RGBA8 and the 16-bit formats. Going down to 16 bits,
// colour is rounded to the nearest level, or with `dither` spread over a
// 4x4 ordered pattern; alpha is always rounded. A compressed source is
// decoded first. The target must be uncompressed.
Image ConvertImage(const Image& image, PixelFormat target, bool dither = false);

} // namespace platform
