// Texture preparation: size, mip levels and pixel format of a decoded file.
#include "platform/image/texture_image.h"
#include "platform/image/dxt.h"
#include "platform/image/image_ops.h"

#include <algorithm>

namespace platform {

TextureImage PrepareTexture(DecodedImage decoded, const TextureRequest& request) {
    TextureImage texture;
    texture.deviceFormat = request.format;
    if (decoded.levels.empty())
        return texture;
    Image& base = decoded.levels[0];
    // A zero or negative request size keeps the file's size. Levels are counted at the target size
    // and capped at the full chain.
    const int width = request.width > 0 ? request.width : base.width;
    const int height = request.height > 0 ? request.height : base.height;
    const int levels = request.mipLevels > 0 ? std::min(request.mipLevels, FullMipCount(width, height))
                                             : FullMipCount(width, height);

    // File data stays compressed only when the device takes a compressed format, no resize is
    // needed and the file carries enough mip levels. The file's own DXT variant then becomes the
    // device format, and surplus levels are dropped.
    const bool keepCompressed = IsCompressedFormat(base.format) && IsCompressedFormat(request.format) &&
                                base.width == width && base.height == height &&
                                static_cast<int>(decoded.levels.size()) >= levels;
    if (keepCompressed) {
        texture.deviceFormat = base.format;
        decoded.levels.resize(static_cast<std::size_t>(levels));
        texture.levels = std::move(decoded.levels);
        return texture;
    }

    const bool sameSize = base.format == PixelFormat::RGBA8 && base.width == width && base.height == height;
    // An RGBA8 base already at the target size is moved in; anything else goes through
    // ResizeImage, which also decodes.
    std::vector<Image> chain =
        BuildMipChain(sameSize ? std::move(base) : ResizeImage(base, width, height), levels);
    // A compressed request that could not be kept leaves the levels in RGBA8, while deviceFormat
    // still names the compressed format.
    if (!IsCompressedFormat(request.format) && request.format != PixelFormat::RGBA8)
        for (Image& level : chain)
            level = ConvertImage(level, request.format, request.dither);
    texture.levels = std::move(chain);
    return texture;
}

ImageStatus LoadTextureImage(const std::string& path, const TextureRequest& request, TextureImage& out,
                             std::string* error) {
    // On failure, out stays empty and the loader's status is passed on. Default limits apply.
    out = {};
    DecodedImage decoded;
    const ImageStatus status = LoadImageFile(path, decoded, error);
    if (status == ImageStatus::Ok)
        out = PrepareTexture(std::move(decoded), request);
    return status;
}

} // namespace platform
