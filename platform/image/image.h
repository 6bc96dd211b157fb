// CPU images: what the image readers produce and what the graphics device
// uploads. Files are recognised by their content (PNG, JPEG, BMP/DIB, TGA,
// PPM, DDS), never by their extension. Nothing here touches the GPU, so the
// texture-streaming thread may decode while the main thread draws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

// Pixel layouts. RGBA8 is four bytes a pixel in the order red, green, blue,
// alpha. The 16-bit formats are one native-endian 16-bit word a pixel with
// red in the highest bits (RGB565: r5 g6 b5; RGBA5551: r5 g5 b5 a1;
// RGBA4444: r4 g4 b4 a4). The DXT formats are 4x4 blocks of 8 (DXT1) or
// 16 bytes (DXT3, DXT5), rows of blocks top to bottom.
enum class PixelFormat { RGBA8, RGB565, RGBA5551, RGBA4444, DXT1, DXT3, DXT5 };

bool IsCompressedFormat(PixelFormat format);
// Bytes of one level of the given size in the format.
std::size_t ImageDataSize(PixelFormat format, int width, int height);

// One picture (or one mip level), rows top to bottom.
struct Image {
    int width = 0;
    int height = 0;
    PixelFormat format = PixelFormat::RGBA8;
    std::vector<std::uint8_t> data;

    bool Empty() const { return width <= 0 || height <= 0; }
};

// A blank RGBA8 image (all bytes zero).
Image MakeImage(int width, int height);

enum class ImageFileType { Unknown, Png, Jpeg, Bmp, Tga, Ppm, Dds };

enum class ImageStatus {
    Ok,
    NotFound, // no such file, or it cannot be opened
    Broken,   // the file exists but is not an image we can decode
};

// What a reader accepts: images larger than these are refused as broken
// before any pixel memory is taken.
struct ImageLimits {
    int maxDimension = 16384;
    std::int64_t maxPixels = std::int64_t{64} << 20;
};

// The largest file worth reading for a picture within the limits. No
// reader takes more than 8 bytes a pixel (16-bit RGBA; a DDS picture with
// all its mip levels takes under 6), so a larger file holds more than any
// picture it may carry could use; a megabyte more leaves room for headers.
std::int64_t MostImageFileBytes(const ImageLimits& limits);

// A decoded file: levels[0] is the full picture, further entries are the
// mip levels a DDS file brings along. Levels are RGBA8, except DXT data
// from a DDS file, which stays compressed.
struct DecodedImage {
    ImageFileType type = ImageFileType::Unknown;
    std::vector<Image> levels;
};

ImageFileType DetectImageType(std::span<const std::uint8_t> bytes);

// Decodes an image held in memory. On failure `out` is left empty and
// `error` (when given) says why.
ImageStatus DecodeImage(std::span<const std::uint8_t> bytes, DecodedImage& out, std::string* error = nullptr,
                        const ImageLimits& limits = {});

// Reads and decodes a file.
ImageStatus LoadImageFile(const std::string& path, DecodedImage& out, std::string* error = nullptr,
                          const ImageLimits& limits = {});

} // namespace platform
