// Box resizing, mip chains and pixel format conversion.
#include "platform/image/image_ops.h"
#include "platform/image/dxt.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

// The source pixels that one target pixel covers along one axis, with the
// share of each.
struct Span {
    // Index of the first covered source pixel; weights[k] belongs to source pixel first + k.
    int first = 0;
    std::vector<float> weights;
};

// Target pixel t covers the source interval [t*scale, (t+1)*scale). Each overlapped source pixel
// gets its overlap divided by scale, so a span's weights add up to 1. For 3 pixels down to 2,
// scale is 1.5: target 0 takes 2/3 of source 0 and 1/3 of source 1, and target 1 takes 1/3 of
// source 1 and 2/3 of source 2. With scale 0.5 (enlarging), each target pixel lies inside one
// source pixel with weight 1.
std::vector<Span> BoxSpans(int source, int target) {
    std::vector<Span> spans(static_cast<std::size_t>(target));
    const double scale = static_cast<double>(source) / target;
    for (int t = 0; t < target; ++t) {
        const double low = t * scale, high = (t + 1) * scale;
        Span& span = spans[t];
        span.first = std::min(static_cast<int>(std::floor(low)), source - 1);
        // The clamps keep indices inside the source even when floating rounding pushes high past
        // the source end or last below first.
        const int last = std::clamp(static_cast<int>(std::ceil(high)) - 1, span.first, source - 1);
        for (int s = span.first; s <= last; ++s) {
            const double cover = std::min(high, s + 1.0) - std::max(low, static_cast<double>(s));
            // A rounding error can make an overlap slightly negative; it is taken as zero.
            span.weights.push_back(static_cast<float>(std::max(cover, 0.0) / scale));
        }
    }
    return spans;
}

// The returned reference may point into scratch, so the caller must keep scratch alive as long as
// it uses the result.
const Image& AsRgba(const Image& image, Image& scratch) {
    if (image.format == PixelFormat::RGBA8)
        return image;
    scratch = DecompressImage(image);
    return scratch;
}

// Holds each of 0..15 once. ConvertImage turns entry b into threshold 2b+1, so thresholds run from
// 1 to 31 in 32nds and average 16, the plain rounding threshold.
constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// 8-bit value to `bits` bits, rounded at the given threshold in 32nds.
unsigned Reduce(unsigned value, int bits, int threshold32) {
    // Computes floor(value*max/255 + threshold32/32) in integers. For 128 reduced to 5 bits at
    // threshold 16: (128*31*32 + 16*255)/8160 = 131056/8160 = 16. The min keeps the result within
    // the field.
    const unsigned max = (1u << bits) - 1;
    return std::min(max, (value * max * 32 + threshold32 * 255) / (255 * 32));
}

} // namespace

Image ResizeImage(const Image& image, int width, int height) {
    Image scratch;
    const Image& source = AsRgba(image, scratch);
    // Sizes are compared after decoding, so a same-size 16-bit or DXT input still comes back as
    // RGBA8.
    if (source.width == width && source.height == height)
        return source;
    Image result = MakeImage(width, height);
    // An empty source or a non-positive target size yields the zero-filled image just made, which
    // has no data for non-positive sizes.
    if (source.Empty() || width <= 0 || height <= 0)
        return result;

    // Horizontal pass into floats, then vertical pass with rounding.
    const auto columns = BoxSpans(source.width, width);
    const auto rows = BoxSpans(source.height, height);
    // Holds width x source.height pixels as floats, so rounding happens only once, in the vertical
    // pass.
    std::vector<float> across(static_cast<std::size_t>(width) * source.height * 4);
    for (int y = 0; y < source.height; ++y) {
        const std::uint8_t* src = source.data.data() + static_cast<std::size_t>(y) * source.width * 4;
        float* dst = across.data() + static_cast<std::size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x) {
            const Span& span = columns[x];
            float sum[4] = {};
            for (std::size_t k = 0; k < span.weights.size(); ++k)
                for (int c = 0; c < 4; ++c)
                    sum[c] += src[(span.first + k) * 4 + c] * span.weights[k];
            for (int c = 0; c < 4; ++c)
                dst[x * 4 + c] = sum[c];
        }
    }
    for (int y = 0; y < height; ++y) {
        const Span& span = rows[y];
        std::uint8_t* dst = result.data.data() + static_cast<std::size_t>(y) * width * 4;
        for (int x = 0; x < width * 4; ++x) {
            float sum = 0;
            // Rows of across are width*4 floats apart, so span.first + k selects a whole
            // intermediate row.
            for (std::size_t k = 0; k < span.weights.size(); ++k)
                sum += across[(span.first + k) * width * 4 + x] * span.weights[k];
            // lround gives a long; clamping to 0..255 catches sums that float error pushes just
            // outside the byte range.
            dst[x] = static_cast<std::uint8_t>(std::clamp(std::lround(sum), 0L, 255L));
        }
    }
    return result;
}

int FullMipCount(int width, int height) {
    int count = 1;
    // Each step halves, rounding down and never going below 1: 5x3 goes to 2x1, then 1x1, giving
    // three levels.
    while (width > 1 || height > 1) {
        width = std::max(1, width / 2);
        height = std::max(1, height / 2);
        ++count;
    }
    return count;
}

std::vector<Image> BuildMipChain(Image base, int levels) {
    const int full = FullMipCount(base.width, base.height);
    // A request above the full count is capped; zero or negative means all levels.
    const int count = levels <= 0 ? full : std::min(levels, full);
    std::vector<Image> chain;
    // An RGBA8 base is moved in; other formats are decoded.
    chain.push_back(base.format == PixelFormat::RGBA8 ? std::move(base) : DecompressImage(base));
    while (static_cast<int>(chain.size()) < count) {
        const Image& above = chain.back();
        // Each level is filtered from the level above it rather than from the base.
        chain.push_back(ResizeImage(above, std::max(1, above.width / 2), std::max(1, above.height / 2)));
    }
    return chain;
}

Image ConvertImage(const Image& image, PixelFormat target, bool dither) {
    if (image.format == target)
        return image;
    if (IsCompressedFormat(image.format))
        return ConvertImage(DecompressImage(image), target, dither);

    Image result;
    result.width = image.width;
    result.height = image.height;
    result.format = target;
    // The result is zero-filled first. A source whose data is shorter than its size requires
    // therefore comes back as a blank picture in the target format.
    result.data.assign(ImageDataSize(target, image.width, image.height), 0);
    const std::size_t count = static_cast<std::size_t>(image.width) * image.height;
    if (image.data.size() < ImageDataSize(image.format, image.width, image.height))
        return result;

    if (image.format != PixelFormat::RGBA8) {
        if (target != PixelFormat::RGBA8)
            return ConvertImage(ConvertImage(image, PixelFormat::RGBA8), target, dither);
        for (std::size_t i = 0; i < count; ++i) {
            std::uint16_t word;
            std::memcpy(&word, image.data.data() + i * 2, 2);
            const unsigned v = word;
            std::uint8_t* dst = result.data.data() + i * 4;
            switch (image.format) {
            case PixelFormat::RGB565:
                // Expands by scaling to 255 with truncation: 31 maps to 255 and 16 to 131.
                dst[0] = static_cast<std::uint8_t>((v >> 11) * 255 / 31);
                dst[1] = static_cast<std::uint8_t>((v >> 5 & 63) * 255 / 63);
                dst[2] = static_cast<std::uint8_t>((v & 31) * 255 / 31);
                dst[3] = 255;
                break;
            case PixelFormat::RGBA5551:
                dst[0] = static_cast<std::uint8_t>((v >> 11) * 255 / 31);
                dst[1] = static_cast<std::uint8_t>((v >> 6 & 31) * 255 / 31);
                dst[2] = static_cast<std::uint8_t>((v >> 1 & 31) * 255 / 31);
                dst[3] = v & 1 ? 255 : 0;
                break;
            default: // RGBA4444
                // Multiplying a 4-bit value by 17 maps 0..15 exactly onto 0..255 (15*17 = 255).
                dst[0] = static_cast<std::uint8_t>((v >> 12) * 17);
                dst[1] = static_cast<std::uint8_t>((v >> 8 & 15) * 17);
                dst[2] = static_cast<std::uint8_t>((v >> 4 & 15) * 17);
                dst[3] = static_cast<std::uint8_t>((v & 15) * 17);
                break;
            }
        }
        return result;
    }

    if (IsCompressedFormat(target)) // no encoder: the device compresses on upload
        return image;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* src = image.data.data() + i * 4;
        // The pixel coordinates recovered from the index pick the dither entry. Without dither,
        // every channel uses threshold 16, which is plain rounding.
        const int x = static_cast<int>(i % image.width), y = static_cast<int>(i / image.width);
        const int t = dither ? 2 * kBayer[y & 3][x & 3] + 1 : 16;
        unsigned v = 0;
        switch (target) {
        case PixelFormat::RGB565:
            v = Reduce(src[0], 5, t) << 11 | Reduce(src[1], 6, t) << 5 | Reduce(src[2], 5, t);
            break;
        case PixelFormat::RGBA5551:
            // The single alpha bit is set for alpha values of 128 and up.
            v = Reduce(src[0], 5, t) << 11 | Reduce(src[1], 5, t) << 6 | Reduce(src[2], 5, t) << 1 |
                (src[3] >= 128 ? 1 : 0);
            break;
        default: // RGBA4444
            // Alpha always uses threshold 16, so it is never dithered.
            v = Reduce(src[0], 4, t) << 12 | Reduce(src[1], 4, t) << 8 | Reduce(src[2], 4, t) << 4 |
                Reduce(src[3], 4, 16);
            break;
        }
        // Native byte order, as the device takes 16-bit words.
        const std::uint16_t word = static_cast<std::uint16_t>(v);
        std::memcpy(result.data.data() + i * 2, &word, 2);
    }
    return result;
}

} // namespace platform
