// The format readers behind DecodeImage. Each one gets the whole file,
// fills `out.levels` and returns true, or returns false with a reason in
// `error`. They never read outside the given bytes and check the picture
// size against the limits before taking pixel memory.
#pragma once

#include "platform/image/image.h"

#include <span>
#include <string>

namespace platform::image_detail {

using Bytes = std::span<const std::uint8_t>;

bool ReadPng(Bytes bytes, DecodedImage& out, std::string& error, const ImageLimits& limits);
bool ReadJpeg(Bytes bytes, DecodedImage& out, std::string& error, const ImageLimits& limits);
bool ReadBmp(Bytes bytes, DecodedImage& out, std::string& error, const ImageLimits& limits);
bool ReadTga(Bytes bytes, DecodedImage& out, std::string& error, const ImageLimits& limits);
bool ReadPpm(Bytes bytes, DecodedImage& out, std::string& error, const ImageLimits& limits);
bool ReadDds(Bytes bytes, DecodedImage& out, std::string& error, const ImageLimits& limits);

// True when a TGA header plausibly starts the bytes (TGA has no signature).
bool LooksLikeTga(Bytes bytes);

// Refuses sizes of zero, above the limits, or negative.
bool CheckImageSize(std::int64_t width, std::int64_t height, const ImageLimits& limits, std::string& error);

// Expands a channel of `bits` bits (1 to 8) to 0..255.
inline std::uint8_t ExpandBits(std::uint32_t value, int bits) {
    if (bits <= 0)
        return 255;
    if (bits >= 8)
        return static_cast<std::uint8_t>(value >> (bits - 8));
    const std::uint32_t max = (1u << bits) - 1;
    return static_cast<std::uint8_t>((value * 255 + max / 2) / max);
}

} // namespace platform::image_detail
