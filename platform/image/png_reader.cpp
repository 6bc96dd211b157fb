// PNG through libpng's simplified reading interface, which catches libpng's
// errors itself and reports them as a failed call.
#include "platform/image/readers.h"

#include <png.h>

namespace platform::image_detail {

namespace {

// Frees libpng's reading state on every path out.
struct PngImage {
    png_image image{};
    PngImage() { image.version = PNG_IMAGE_VERSION; }
    ~PngImage() { png_image_free(&image); }
};

} // namespace

bool ReadPng(Bytes bytes, DecodedImage& out, std::string& error, const ImageLimits& limits) {
    PngImage png;
    if (!png_image_begin_read_from_memory(&png.image, bytes.data(), bytes.size())) {
        error = std::string("PNG: ") + png.image.message;
        return false;
    }
    if (!CheckImageSize(png.image.width, png.image.height, limits, error))
        return false;
    png.image.format = PNG_FORMAT_RGBA;
    Image picture = MakeImage(static_cast<int>(png.image.width), static_cast<int>(png.image.height));
    if (!png_image_finish_read(&png.image, nullptr, picture.data.data(), 0, nullptr)) {
        error = std::string("PNG: ") + png.image.message;
        return false;
    }
    out.levels.push_back(std::move(picture));
    return true;
}

} // namespace platform::image_detail
