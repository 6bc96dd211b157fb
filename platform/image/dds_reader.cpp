// DDS files: DXT1/3/5 block data (kept compressed, with the mip levels the
// file holds) and uncompressed RGB, RGBA, luminance and alpha surfaces of
// 8 to 32 bits described by channel masks. Cube maps and volumes give their
// first surface only.
#include "platform/image/byte_reader.h"
#include "platform/image/readers.h"

#include <algorithm>
#include <array>
#include <bit>

namespace platform::image_detail {

namespace {

constexpr std::uint32_t FourCc(const char (&code)[5]) {
    return static_cast<std::uint32_t>(code[0]) | static_cast<std::uint32_t>(code[1]) << 8 |
           static_cast<std::uint32_t>(code[2]) << 16 | static_cast<std::uint32_t>(code[3]) << 24;
}

enum : std::uint32_t {
    kAlphaPixels = 0x1,
    kAlphaOnly = 0x2,
    kFourCc = 0x4,
    kRgb = 0x40,
    kLuminance = 0x20000,
    kVolume = 0x200000,
};

constexpr std::size_t kHeaderEnd = 128;
constexpr int kMaxLevels = 16;

std::uint8_t MaskedChannel(std::uint32_t pixel, std::uint32_t mask) {
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask);
    const std::uint32_t value = (pixel & mask) >> shift;
    return bits > 8 ? static_cast<std::uint8_t>(value >> (bits - 8)) : ExpandBits(value, bits);
}

} // namespace

bool ReadDds(Bytes bytes, DecodedImage& out, std::string& error, const ImageLimits& limits) {
    ByteReader in(bytes);
    in.Skip(4); // "DDS "
    const std::uint32_t headerSize = in.U32();
    in.U32(); // flags
    const std::uint32_t height = in.U32();
    const std::uint32_t width = in.U32();
    in.U32(); // pitch or linear size
    in.U32(); // depth
    const std::uint32_t mipCount = in.U32();
    in.Seek(76);
    in.U32(); // pixel format size
    const std::uint32_t formatFlags = in.U32();
    const std::uint32_t fourCc = in.U32();
    const std::uint32_t bitCount = in.U32();
    std::array<std::uint32_t, 4> masks{};
    for (auto& mask : masks)
        mask = in.U32();
    in.U32(); // caps
    const std::uint32_t caps2 = in.U32();
    in.Seek(kHeaderEnd);
    if (!in.Ok() || headerSize != 124) {
        error = "DDS: bad header";
        return false;
    }
    if (!CheckImageSize(width, height, limits, error))
        return false;

    PixelFormat format = PixelFormat::RGBA8;
    if (formatFlags & kFourCc) {
        if (fourCc == FourCc("DXT1"))
            format = PixelFormat::DXT1;
        else if (fourCc == FourCc("DXT2") || fourCc == FourCc("DXT3"))
            format = PixelFormat::DXT3;
        else if (fourCc == FourCc("DXT4") || fourCc == FourCc("DXT5"))
            format = PixelFormat::DXT5;
        else {
            error = "DDS: unsupported compression";
            return false;
        }
    } else if (!(formatFlags & (kRgb | kLuminance | kAlphaOnly)) ||
               !(bitCount == 8 || bitCount == 16 || bitCount == 24 || bitCount == 32)) {
        error = "DDS: unsupported pixel format";
        return false;
    }

    // Levels the file holds, each smaller by half; a level cut short ends
    // the chain, but the first one must be whole. A volume's first slice
    // leads its data like a plain surface, but its further levels hold all
    // slices: only its first level is taken.
    const int levels =
        caps2 & kVolume
            ? 1
            : std::clamp<int>(static_cast<int>(std::min<std::uint32_t>(mipCount, kMaxLevels)), 1, kMaxLevels);
    int w = static_cast<int>(width), h = static_cast<int>(height);
    for (int level = 0; level < levels; ++level) {
        const std::size_t stored = IsCompressedFormat(format)
                                       ? ImageDataSize(format, w, h)
                                       : static_cast<std::size_t>(w) * h * (bitCount / 8);
        const Bytes data = in.Take(stored);
        if (!in.Ok()) {
            if (level == 0) {
                error = "DDS: truncated pixel data";
                return false;
            }
            break;
        }
        Image image;
        image.width = w;
        image.height = h;
        image.format = format;
        if (IsCompressedFormat(format)) {
            image.data.assign(data.begin(), data.end());
        } else {
            image = MakeImage(w, h);
            const int pixelBytes = static_cast<int>(bitCount / 8);
            for (std::size_t i = 0; i < static_cast<std::size_t>(w) * h; ++i) {
                std::uint32_t value = 0;
                for (int b = 0; b < pixelBytes; ++b)
                    value |= static_cast<std::uint32_t>(data[i * pixelBytes + b]) << (8 * b);
                std::uint8_t* dst = image.data.data() + i * 4;
                if (formatFlags & kLuminance) {
                    dst[0] = dst[1] = dst[2] = masks[0] ? MaskedChannel(value, masks[0]) : 0;
                } else if (formatFlags & kRgb) {
                    for (int c = 0; c < 3; ++c)
                        dst[c] = masks[c] ? MaskedChannel(value, masks[c]) : 0;
                }
                const bool alpha = (formatFlags & (kAlphaPixels | kAlphaOnly)) && masks[3];
                dst[3] = alpha ? MaskedChannel(value, masks[3]) : 255;
            }
        }
        out.levels.push_back(std::move(image));
        if (w == 1 && h == 1)
            break;
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
    }
    return true;
}

} // namespace platform::image_detail
