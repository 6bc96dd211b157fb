// Recognition of image files by their first bytes, and the dispatch to the
// format readers.
#include "platform/image/image.h"
#include "platform/image/readers.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

namespace platform {

using namespace image_detail;

namespace {

// Checks the size first, so input shorter than the signature is never read past its end.
bool StartsWith(std::span<const std::uint8_t> bytes, const char* magic, std::size_t length) {
    return bytes.size() >= length && std::memcmp(bytes.data(), magic, length) == 0;
}

// A BMP without its 14-byte file header starts with the size of its info
// header and a plane count of 1.
bool LooksLikeHeaderlessDib(std::span<const std::uint8_t> bytes) {
    // The plane count sits at bytes 12 and 13; anything under 16 bytes is refused before any index
    // is read.
    if (bytes.size() < 16)
        return false;
    // A little-endian 32-bit read. The top byte is widened to uint32 before its shift, so a value
    // of 128 or more is not shifted into the sign bit of int.
    const std::uint32_t size =
        bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
    const bool knownSize = size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
    // The plane count is read as a little-endian 16-bit word that must equal 1.
    return knownSize && bytes[12] == 1 && bytes[13] == 0;
}

// unique_ptr calls this deleter only for a non-null handle, so fclose never sees null, and the
// file is closed on every return from LoadImageFile.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace

bool IsCompressedFormat(PixelFormat format) {
    return format == PixelFormat::DXT1 || format == PixelFormat::DXT3 || format == PixelFormat::DXT5;
}

// Compressed sizes round each dimension up to whole 4x4 blocks. A 5x3 DXT1 level is
// ((5+3)/4)*((3+3)/4) = 2 blocks, or 16 bytes. Zero or negative sizes give 0.
std::size_t ImageDataSize(PixelFormat format, int width, int height) {
    if (width <= 0 || height <= 0)
        return 0;
    const std::size_t w = static_cast<std::size_t>(width);
    const std::size_t h = static_cast<std::size_t>(height);
    const std::size_t blocks = ((w + 3) / 4) * ((h + 3) / 4);
    switch (format) {
    case PixelFormat::RGBA8:
        return w * h * 4;
    case PixelFormat::RGB565:
    case PixelFormat::RGBA5551:
    case PixelFormat::RGBA4444:
        return w * h * 2;
    case PixelFormat::DXT1:
        return blocks * 8;
    case PixelFormat::DXT3:
    case PixelFormat::DXT5:
        return blocks * 16;
    }
    // Reached only for a value outside the enumerators.
    return 0;
}

// With the default 64 Mi pixels this is 67108864*8 + 1048576 = 537919488 bytes.
std::int64_t MostImageFileBytes(const ImageLimits& limits) { return limits.maxPixels * 8 + (1 << 20); }

Image MakeImage(int width, int height) {
    Image image;
    image.width = width;
    image.height = height;
    // Non-positive sizes keep their width and height but get no data, so Empty() reports true.
    image.data.assign(ImageDataSize(PixelFormat::RGBA8, width, height), 0);
    return image;
}

// Formats with a signature are tested first. TGA, which only passes a plausibility test, comes
// last, so a file with a real signature is never taken for TGA. The PPM test accepts only the
// kinds ReadPpm handles (2, 3, 5, 6), followed by a blank or a comment.
ImageFileType DetectImageType(std::span<const std::uint8_t> bytes) {
    if (StartsWith(bytes, "\x89PNG\r\n\x1a\n", 8))
        return ImageFileType::Png;
    if (StartsWith(bytes, "\xff\xd8\xff", 3))
        return ImageFileType::Jpeg;
    if (StartsWith(bytes, "DDS ", 4))
        return ImageFileType::Dds;
    if (StartsWith(bytes, "BM", 2) || LooksLikeHeaderlessDib(bytes))
        return ImageFileType::Bmp;
    if (bytes.size() >= 3 && bytes[0] == 'P' && bytes[1] >= '2' && bytes[1] <= '6' && bytes[1] != '4' &&
        (bytes[2] == ' ' || bytes[2] == '\t' || bytes[2] == '\r' || bytes[2] == '\n' || bytes[2] == '#'))
        return ImageFileType::Ppm;
    if (LooksLikeTga(bytes))
        return ImageFileType::Tga;
    return ImageFileType::Unknown;
}

bool image_detail::CheckImageSize(std::int64_t width, std::int64_t height, const ImageLimits& limits,
                                  std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "empty image";
        return false;
    }
    // The product is evaluated only when both sides are within maxDimension. For example,
    // 16384x16384 passes the dimension test, but its 268435456 pixels exceed the default 67108864.
    if (width > limits.maxDimension || height > limits.maxDimension || width * height > limits.maxPixels) {
        error = "image too large (" + std::to_string(width) + "x" + std::to_string(height) + ")";
        return false;
    }
    return true;
}

ImageStatus DecodeImage(std::span<const std::uint8_t> bytes, DecodedImage& out, std::string* error,
                        const ImageLimits& limits) {
    // Readers only append to out.levels, so it is cleared before dispatch.
    out = {};
    std::string reason;
    bool ok = false;
    const ImageFileType type = DetectImageType(bytes);
    switch (type) {
    case ImageFileType::Png:
        ok = ReadPng(bytes, out, reason, limits);
        break;
    case ImageFileType::Jpeg:
        ok = ReadJpeg(bytes, out, reason, limits);
        break;
    case ImageFileType::Bmp:
        ok = ReadBmp(bytes, out, reason, limits);
        break;
    case ImageFileType::Tga:
        ok = ReadTga(bytes, out, reason, limits);
        break;
    case ImageFileType::Ppm:
        ok = ReadPpm(bytes, out, reason, limits);
        break;
    case ImageFileType::Dds:
        ok = ReadDds(bytes, out, reason, limits);
        break;
    case ImageFileType::Unknown:
        reason = "unknown image format";
        break;
    }
    // A reader that reports success without a non-empty first level still counts as broken.
    if (ok && (out.levels.empty() || out.levels[0].Empty())) {
        ok = false;
        reason = "no picture";
    }
    if (!ok) {
        // Cleared again, so levels a reader appended before failing are not handed back.
        out = {};
        if (error)
            *error = reason;
        return ImageStatus::Broken;
    }
    // The type is set only on success; a failed decode leaves it Unknown.
    out.type = type;
    return ImageStatus::Ok;
}

ImageStatus LoadImageFile(const std::string& path, DecodedImage& out, std::string* error,
                          const ImageLimits& limits) {
    out = {};
    std::error_code ignored;
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    // Opening a directory for reading can succeed on some systems, so it is checked separately.
    // The error_code overload keeps is_directory from throwing. Both cases count as NotFound.
    if (!file || std::filesystem::is_directory(path, ignored)) {
        if (error)
            *error = "cannot open " + path;
        return ImageStatus::NotFound;
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[65536];
    std::size_t got;
    // Reads in 64 KiB stack chunks until fread returns 0, which happens at end of file and on
    // error alike.
    while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0)
        bytes.insert(bytes.end(), chunk, chunk + got);
    // ferror tells a read failure apart from end of file. A failed read is Broken, not NotFound,
    // since the file did open.
    if (std::ferror(file.get())) {
        if (error)
            *error = "cannot read " + path;
        return ImageStatus::Broken;
    }
    return DecodeImage(bytes, out, error, limits);
}

} // namespace platform
