// Texture images ready for upload: a file read, resized to the size the
// texture settings ask for, given its mip levels and converted to the pixel
// format the device is to hold. Runs on any thread; the upload itself is the
// graphics device's, on the main thread.
#pragma once

#include "platform/image/image.h"

namespace platform {

struct TextureRequest {
    int width = 0;     // 0: the file's own width
    int height = 0;    // 0: the file's own height
    int mipLevels = 1; // 0: down to 1x1
    PixelFormat format = PixelFormat::RGBA8;
    bool dither = true; // when reducing to 16 bits
};

struct TextureImage {
    // The format the device is to hold. Usually the one asked for; a
    // compressed file kept as it is brings its own DXT format.
    PixelFormat deviceFormat = PixelFormat::RGBA8;
    // Level 0 at the requested size, then the mip levels. The data is in
    // `deviceFormat`, except when a DXT format was asked for and the file
    // could not be kept compressed: then it is RGBA8 and the device
    // compresses it on upload.
    std::vector<Image> levels;

    int Width() const { return levels.empty() ? 0 : levels[0].width; }
    int Height() const { return levels.empty() ? 0 : levels[0].height; }
};

// Shapes a decoded file as the request asks. DXT data of a DDS file stays
// compressed when a DXT format is asked for, the size matches and the file
// holds enough mip levels; otherwise it is decoded and treated like any
// other picture.
TextureImage PrepareTexture(DecodedImage decoded, const TextureRequest& request);

// LoadImageFile followed by PrepareTexture.
ImageStatus LoadTextureImage(const std::string& path, const TextureRequest& request, TextureImage& out,
                             std::string* error = nullptr);

} // namespace platform
