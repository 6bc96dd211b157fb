// Image files come from the data folders and from players' mods: any bytes
// must decode or fail without faults at the size limits the game itself
// reads textures with, and whatever decodes must survive the texture
// preparation the game asks for (a power-of-two size or the file's own,
// one mip level or all of them, any device format with 16-bit dithering).
//
// The last two bytes of the input choose the request; the file is the rest.
#include "platform/image/image.h"
#include "platform/image/texture_image.h"

#include <cstdint>
#include <cstdlib>

namespace {

// The game's textures are at most this wide or high once loaded.
constexpr int kMostSideLog2 = 11;

platform::TextureRequest ChooseRequest(std::uint8_t choice, std::uint8_t sizes, const platform::Image& base) {
    static constexpr platform::PixelFormat kFormats[] = {
        platform::PixelFormat::RGBA8,    platform::PixelFormat::RGB565, platform::PixelFormat::RGBA5551,
        platform::PixelFormat::RGBA4444, platform::PixelFormat::DXT1,   platform::PixelFormat::DXT3,
        platform::PixelFormat::DXT5};
    platform::TextureRequest request;
    request.format = kFormats[choice % std::size(kFormats)];
    request.mipLevels = choice & 0x08 ? 0 : 1;
    request.dither = (choice & 0x10) != 0;
    if (choice & 0x20) { // the file's own size, when it is not too large to keep
        request.width = base.width <= (1 << kMostSideLog2) ? 0 : 1 << kMostSideLog2;
        request.height = base.height <= (1 << kMostSideLog2) ? 0 : 1 << kMostSideLog2;
    } else {
        request.width = 1 << (sizes % 16 % (kMostSideLog2 + 1));
        request.height = 1 << (sizes / 16 % (kMostSideLog2 + 1));
    }
    return request;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const std::uint8_t sizes = data[size - 2];
    const std::uint8_t choice = data[size - 1];
    platform::DecodedImage decoded;
    // The game's own limits: ImageLimits as it stands.
    if (platform::DecodeImage({data, size - 2}, decoded) != platform::ImageStatus::Ok)
        return 0;
    const platform::Image& base = decoded.levels[0];
    const platform::ImageLimits limits;
    if (base.width < 1 || base.height < 1 || base.width > limits.maxDimension ||
        base.height > limits.maxDimension || std::int64_t{base.width} * base.height > limits.maxPixels)
        std::abort();
    if (base.data.size() != platform::ImageDataSize(base.format, base.width, base.height))
        std::abort();

    const platform::TextureRequest request = ChooseRequest(choice, sizes, base);
    const int width = request.width ? request.width : base.width;
    const int height = request.height ? request.height : base.height;
    const platform::TextureImage texture = platform::PrepareTexture(std::move(decoded), request);
    if (texture.Width() != width || texture.Height() != height)
        std::abort();
    for (const platform::Image& level : texture.levels)
        if (level.data.size() != platform::ImageDataSize(level.format, level.width, level.height))
            std::abort();
    return 0;
}
