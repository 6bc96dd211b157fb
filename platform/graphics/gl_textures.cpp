// The OpenGL device's textures: upload of prepared texture images, the
// account of uploaded bytes, releases from other threads, sampler states
// (per texture object in OpenGL) and the frame capture for screenshots.
#include "platform/graphics/gl_device.h"
#include "platform/graphics/gl_headers.h"

#include <cstring>

namespace platform::gl_detail {

namespace {

// The three values glTexImage2D takes: the internal format the card keeps, then the layout and the
// component type of the data handed over.
struct UploadFormat {
    GLint internal;
    GLenum format;
    GLenum type;
};

// Maps a DXT pixel format to its S3TC enum. Any format other than DXT1 or DXT3 gives DXT5, so
// callers pass compressed formats only.
GLenum CompressedFormat(PixelFormat format) {
    switch (format) {
    case PixelFormat::DXT1:
        return GL_COMPRESSED_RGBA_S3TC_DXT1_EXT; // punch-through alpha as the game expects
    case PixelFormat::DXT3:
        return GL_COMPRESSED_RGBA_S3TC_DXT3_EXT;
    default:
        return GL_COMPRESSED_RGBA_S3TC_DXT5_EXT;
    }
}

// How data of `data` format is handed over for a texture of `device` format.
UploadFormat UploadFormatOf(PixelFormat data, PixelFormat device) {
    // Packed 16-bit data goes over as it is, with the matching internal format, whatever the
    // device format. For example, RGBA4444 data gives GL_RGBA4 with GL_UNSIGNED_SHORT_4_4_4_4.
    switch (data) {
    case PixelFormat::RGB565:
        return {GL_RGB5, GL_RGB, GL_UNSIGNED_SHORT_5_6_5};
    case PixelFormat::RGBA5551:
        return {GL_RGB5_A1, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1};
    case PixelFormat::RGBA4444:
        return {GL_RGBA4, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4};
    default:
        break;
    }
    // RGBA8 data: the device format decides what the card keeps.
    switch (device) {
    case PixelFormat::RGB565:
        return {GL_RGB5, GL_RGBA, GL_UNSIGNED_BYTE};
    case PixelFormat::RGBA5551:
        return {GL_RGB5_A1, GL_RGBA, GL_UNSIGNED_BYTE};
    case PixelFormat::RGBA4444:
        return {GL_RGBA4, GL_RGBA, GL_UNSIGNED_BYTE};
    case PixelFormat::DXT1:
    case PixelFormat::DXT3:
    case PixelFormat::DXT5:
        // With a compressed internal format and plain RGBA8 bytes, the driver compresses the data
        // itself during the upload.
        return {static_cast<GLint>(CompressedFormat(device)), GL_RGBA, GL_UNSIGNED_BYTE};
    default:
        return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
    }
}

// Swaps top and bottom rows in place, one row at a time through a scratch row; the stride takes
// four bytes per pixel. With height 5, the loop runs for y 0 and 1, swapping rows 0 with 4 and 1
// with 3, and row 2 stays.
void FlipRows(Image& image) {
    const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
    std::vector<std::uint8_t> row(stride);
    for (int y = 0; y < image.height / 2; ++y) {
        std::uint8_t* top = image.data.data() + y * stride;
        std::uint8_t* bottom = image.data.data() + (image.height - 1 - y) * stride;
        std::memcpy(row.data(), top, stride);
        std::memcpy(top, bottom, stride);
        std::memcpy(bottom, row.data(), stride);
    }
}

} // namespace

TextureId GLGraphicsDevice::CreateTexture(const TextureImage& image) {
    // Releases queued by other threads run first, so their bytes leave uploadedBytes_ before this
    // upload is counted.
    ProcessPendingReleases();
    // Returns 0 (no texture) for a missing or empty base level, a base larger than the card
    // allows, or a DXT device format without S3TC.
    if (image.levels.empty() || image.levels[0].Empty())
        return 0;
    const Image& base = image.levels[0];
    if (base.width > caps_.maxTextureSize || base.height > caps_.maxTextureSize)
        return 0;
    if (IsCompressedFormat(image.deviceFormat) && !caps_.s3tc)
        return 0;

    // Drains errors left by earlier calls, so the single glGetError after the uploads reports only
    // this texture's failures.
    while (glGetError() != GL_NO_ERROR) {
    }
    TextureRecord record;
    glGenTextures(1, &record.name);
    glBindTexture(GL_TEXTURE_2D, record.name);
    record.levels = static_cast<int>(image.levels.size());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    // The level range tells OpenGL how many levels to expect. For example, three levels give a max
    // level of 2, and a single level gives 0.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, record.levels - 1);
    for (int level = 0; level < record.levels; ++level) {
        const Image& data = image.levels[level];
        // A level whose data is shorter than its format and size call for ends the upload. That
        // level and every later one are neither uploaded nor counted.
        if (data.data.size() < ImageDataSize(data.format, data.width, data.height))
            break;
        if (IsCompressedFormat(data.format)) {
            glCompressedTexImage2D(
                GL_TEXTURE_2D, level, CompressedFormat(data.format), data.width, data.height, 0,
                static_cast<GLsizei>(ImageDataSize(data.format, data.width, data.height)), data.data.data());
        } else {
            const UploadFormat upload = UploadFormatOf(data.format, image.deviceFormat);
            glTexImage2D(GL_TEXTURE_2D, level, upload.internal, data.width, data.height, 0, upload.format,
                         upload.type, data.data.data());
        }
        // The account counts each level at the device format, not at the data format: RGBA8 data
        // for an RGB565 device counts as RGB565 bytes.
        record.bytes += static_cast<std::int64_t>(ImageDataSize(image.deviceFormat, data.width, data.height));
    }
    const bool failed = glGetError() != GL_NO_ERROR;
    // The previous binding is restored before the failure check, so the bound texture matches
    // bound_ whether the upload worked or not.
    glBindTexture(GL_TEXTURE_2D, bound_ ? textures_[bound_].name : whiteTexture_);
    if (failed) {
        glDeleteTextures(1, &record.name);
        return 0;
    }
    // Only a successful upload takes an id and adds its bytes to the account.
    const TextureId id = nextId_++;
    uploadedBytes_ += record.bytes;
    textures_.emplace(id, record);
    return id;
}

void GLGraphicsDevice::ReleaseTexture(TextureId texture) {
    if (!texture)
        return;
    // Only the main thread deletes at once. Other threads queue the id under pendingLock_ until
    // the main thread's next ProcessPendingReleases or CreateTexture.
    if (std::this_thread::get_id() == mainThread_) {
        DeleteTexture(texture);
        return;
    }
    const std::lock_guard lock(pendingLock_);
    pendingReleases_.push_back(texture);
}

void GLGraphicsDevice::ProcessPendingReleases() {
    std::vector<TextureId> pending;
    {
        const std::lock_guard lock(pendingLock_);
        // Swapping the queue out keeps the lock short. DeleteTexture then runs without the lock
        // while other threads may queue again.
        pending.swap(pendingReleases_);
    }
    for (const TextureId texture : pending)
        DeleteTexture(texture);
}

void GLGraphicsDevice::DeleteTexture(TextureId texture) {
    const auto found = textures_.find(texture);
    // Unknown ids, including ones already deleted, are ignored, so a duplicate release does
    // nothing.
    if (found == textures_.end())
        return;
    // Unbinding first makes SetTexture(0) bind the white texture, so bound_ never names an erased
    // record.
    if (bound_ == texture)
        SetTexture(0);
    glDeleteTextures(1, &found->second.name);
    uploadedBytes_ -= found->second.bytes;
    textures_.erase(found);
}

void GLGraphicsDevice::SetTexture(TextureId texture) {
    // The texture bound already (deleting the bound texture binds none).
    if (texture == bound_ && applied_.textureBound)
        return;
    const auto found = textures_.find(texture);
    // An id missing from textures_ is treated as 0, which binds whiteTexture_.
    const TextureId next = found == textures_.end() ? 0 : texture;
    // Everything that binds another texture for a moment binds this one back.
    if (next == bound_ && applied_.textureBound)
        return;
    bound_ = next;
    glBindTexture(GL_TEXTURE_2D, bound_ ? found->second.name : whiteTexture_);
    applied_.textureBound = true;
    // OpenGL keeps the sampler with each texture object, so it is checked after every bind.
    // ApplySampler skips the calls when this texture already holds the current states.
    ApplySampler();
}

std::int64_t GLGraphicsDevice::AvailableTextureMemory() const {
    // Clamped at 0: with a budget of 200 and 300 bytes uploaded, this reports 0, not -100.
    return std::max<std::int64_t>(0, budget_ - uploadedBytes_);
}

// OpenGL keeps filtering and addressing with each texture object: the
// current states are written to the bound texture when they differ from
// what it last received.
void GLGraphicsDevice::ApplySampler() {
    // The white texture (bound_ 0) never receives sampler states.
    if (!bound_)
        return;
    TextureRecord& record = textures_[bound_];
    // appliedOnce makes a new record receive the states even if its default applied value equals
    // sampler_.
    if (record.appliedOnce && record.applied == sampler_)
        return;
    const bool linear = sampler_.filter != TextureFilter::Point;
    GLenum minify = linear ? GL_LINEAR : GL_NEAREST;
    // Mipmapped minification applies only to textures with more than one level. With 4 levels, a
    // Linear filter and MipFilter::Point give GL_LINEAR_MIPMAP_NEAREST; a one-level texture stays
    // GL_LINEAR.
    if (record.levels > 1 && sampler_.mip == MipFilter::Point)
        minify = linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    else if (record.levels > 1 && sampler_.mip == MipFilter::Linear)
        minify = linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    // Where the extension exists, every filter but Anisotropic writes 1, so a texture drops an
    // earlier anisotropy.
    if (caps_.anisotropic)
        glTexParameterf(
            GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT,
            sampler_.filter == TextureFilter::Anisotropic ? static_cast<float>(sampler_.anisotropy) : 1.0f);
    // Wrap is the fallback for any address other than Clamp or Mirror. The same mode goes to both
    // axes.
    const GLenum wrap = sampler_.address == TextureAddress::Clamp    ? GL_CLAMP_TO_EDGE
                        : sampler_.address == TextureAddress::Mirror ? GL_MIRRORED_REPEAT
                                                                     : GL_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    record.applied = sampler_;
    record.appliedOnce = true;
}

void GLGraphicsDevice::KeepFrame() {
    // Nothing is kept while the output rectangle has no area.
    if (outWidth_ <= 0 || outHeight_ <= 0)
        return;
    // The keeping texture is allocated, without data, only when it is missing or the output size
    // changed. Each later frame copies into it.
    if (!keptFrame_ || keptWidth_ != outWidth_ || keptHeight_ != outHeight_) {
        if (!keptFrame_)
            glGenTextures(1, &keptFrame_);
        glBindTexture(GL_TEXTURE_2D, keptFrame_);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, outWidth_, outHeight_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        keptWidth_ = outWidth_;
        keptHeight_ = outHeight_;
    }
    glBindTexture(GL_TEXTURE_2D, keptFrame_);
    glReadBuffer(GL_BACK);
    // Copies the output rectangle of the back buffer, so the finished scene must still be there,
    // before the swap.
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, outX_, outY_, outWidth_, outHeight_);
    glBindTexture(GL_TEXTURE_2D, bound_ ? textures_[bound_].name : whiteTexture_);
}

bool GLGraphicsDevice::ReadKeptFrame(Image& out) {
    if (!keptFrame_)
        return false;
    // The image takes the size the frame was kept at, which can differ from the current output.
    out = MakeImage(keptWidth_, keptHeight_);
    glBindTexture(GL_TEXTURE_2D, keptFrame_);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, out.data.data());
    glBindTexture(GL_TEXTURE_2D, bound_ ? textures_[bound_].name : whiteTexture_);
    FlipRows(out); // OpenGL's rows run bottom to top
    return true;
}

bool GLGraphicsDevice::ReadBackBuffer(Image& out) {
    if (outWidth_ <= 0 || outHeight_ <= 0)
        return false;
    out = MakeImage(outWidth_, outHeight_);
    glReadBuffer(GL_BACK);
    glReadPixels(outX_, outY_, outWidth_, outHeight_, GL_RGBA, GL_UNSIGNED_BYTE, out.data.data());
    FlipRows(out);
    // The image is filled and flipped either way; the result reports only whether an error was
    // pending afterwards.
    return glGetError() == GL_NO_ERROR;
}

} // namespace platform::gl_detail
