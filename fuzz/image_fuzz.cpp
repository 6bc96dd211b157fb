// Image files come from the data folders and from players' mods: any bytes
// must decode or fail without faults, and whatever decodes must survive the
// texture preparation (resizing, mip levels, 16-bit conversion).
#include "platform/image/image.h"
#include "platform/image/texture_image.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::ImageLimits limits;
    limits.maxDimension = 1024;
    limits.maxPixels = 1 << 18;
    platform::DecodedImage decoded;
    if (platform::DecodeImage({data, size}, decoded, nullptr, limits) != platform::ImageStatus::Ok)
        return 0;
    const platform::Image& base = decoded.levels[0];
    if (base.data.size() != platform::ImageDataSize(base.format, base.width, base.height))
        std::abort();

    platform::TextureRequest request;
    request.width = 1 + base.width % 7;
    request.height = 1 + base.height % 5;
    request.mipLevels = 0;
    request.format = base.width % 2 ? platform::PixelFormat::RGBA5551 : platform::PixelFormat::RGBA4444;
    const platform::TextureImage texture = platform::PrepareTexture(decoded, request);
    if (texture.Width() != request.width || texture.Height() != request.height)
        std::abort();
    return 0;
}
