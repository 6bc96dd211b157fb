// JPEG through libjpeg. The library reports fatal errors through a handler
// that must not return; ours jumps back to the reading function, which
// holds no objects with destructors between the jump and its target.
#include "platform/image/readers.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace platform::image_detail {

namespace {

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void OnError(j_common_ptr info) {
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    info->err->format_message(info, manager->message);
    std::longjmp(manager->jump, 1);
}

void OnMessage(j_common_ptr, int) {} // warnings about damaged data stay quiet

// Converts the scanlines that libjpeg wrote into `pixels` to RGBA in place.
void ExpandToRgba(std::uint8_t* pixels, std::size_t count, int components, bool invertedCmyk) {
    for (std::size_t i = count; i-- > 0;) {
        std::uint8_t* dst = pixels + i * 4;
        const std::uint8_t* src = pixels + i * components;
        if (components == 1) {
            const std::uint8_t grey = src[0];
            dst[0] = dst[1] = dst[2] = grey;
        } else if (components == 3) {
            const std::uint8_t r = src[0], g = src[1], b = src[2];
            dst[0] = r, dst[1] = g, dst[2] = b;
        } else {
            int c = src[0], m = src[1], y = src[2], k = src[3];
            if (!invertedCmyk)
                c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
            dst[0] = static_cast<std::uint8_t>(c * k / 255);
            dst[1] = static_cast<std::uint8_t>(m * k / 255);
            dst[2] = static_cast<std::uint8_t>(y * k / 255);
        }
        dst[3] = 255;
    }
}

// Decodes into `picture`, which belongs to the caller so that nothing here
// needs unwinding when libjpeg jumps out. Returns false with the message
// in `manager`.
bool Decode(Bytes bytes, Image& picture, ErrorManager& manager, const ImageLimits& limits,
            std::string& error) {
    jpeg_decompress_struct info;
    info.err = jpeg_std_error(&manager.base);
    manager.base.error_exit = OnError;
    manager.base.emit_message = OnMessage;
    manager.message[0] = 0;
    if (setjmp(manager.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    info.mem->max_memory_to_use = 512L << 20;
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    if (!CheckImageSize(info.image_width, info.image_height, limits, error)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : info.num_components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_start_decompress(&info);
    const int components = info.output_components;
    if (components != 1 && components != 3 && components != 4) {
        jpeg_destroy_decompress(&info);
        error = "JPEG: unsupported colour layout";
        return false;
    }
    picture = MakeImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height));
    const std::size_t stride = static_cast<std::size_t>(info.output_width) * components;
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = picture.data.data() + info.output_scanline * stride;
        jpeg_read_scanlines(&info, &row, 1);
    }
    const bool inverted = info.saw_Adobe_marker;
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    ExpandToRgba(picture.data.data(), static_cast<std::size_t>(picture.width) * picture.height, components,
                 inverted);
    return true;
}

} // namespace

bool ReadJpeg(Bytes bytes, DecodedImage& out, std::string& error, const ImageLimits& limits) {
    ErrorManager manager;
    Image picture;
    if (!Decode(bytes, picture, manager, limits, error)) {
        if (manager.message[0])
            error = std::string("JPEG: ") + manager.message;
        return false;
    }
    out.levels.push_back(std::move(picture));
    return true;
}

} // namespace platform::image_detail
