// The texture device of the game: CTexture records (core/resources/texture.h)
// are read from image files into system copies (decoded, resized and
// converted images in CPU memory) and uploaded as video copies (textures of
// the graphics device). Installed on the texture cache while the graphics
// device exists.
//
// Threads: images are read on the main thread or the streaming thread;
// textures are made on the main thread only and given back from either
// (the device queues deletions asked for elsewhere).
//
// Files that cannot be read: a file that does not exist is looked for
// under the disc folder, and on the main thread the insert-disc prompt is
// shown between tries until it is found or the player gives up. The
// streaming thread never prompts (it holds the streaming lock, which the
// main thread needs to get to its boxes): it hands the texture over to the
// main thread, which loads it at the end of its next frame. A file that
// exists but cannot be decoded (or is no regular file, or larger than any
// picture could need), and a format kind the renderer file should not
// hold, are logged once and the texture is drawn without an image; such a
// file is never prompted for. The sizes a renderer file asks for are
// bounded by the picture (FitLoadSize).
#pragma once

#include "core/resources/texture_device.h"
#include "platform/graphics/graphics_device.h"
#include "runtime/graphics/graphics_texture_choice.h"

#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

class CTextureCache;

// A decoded image ready for upload. Empty when the file was broken.
class CSystemTextureCopy : public CTextureCopy {
public:
    explicit CSystemTextureCopy(platform::TextureImage image);
    const platform::TextureImage& GetImage() const { return image_; }
    long long GetByteSize() const override { return bytes_; }

private:
    platform::TextureImage image_;
    long long bytes_ = 0;
};

// A texture of the graphics device (0: drawn without an image).
class CVideoTextureCopy final : public CTextureCopy {
public:
    CVideoTextureCopy(platform::TextureId id, long long bytes) : id_(id), bytes_(bytes) {}
    platform::TextureId GetId() const { return id_; }
    long long GetByteSize() const override { return bytes_; }

private:
    platform::TextureId id_;
    long long bytes_;
};

// The device texture of what CTexture::GetDeviceTexture returned (0 for none).
platform::TextureId GetTextureId(const CTextureCopy* video);

class CGraphicsTextureDevice : public CTextureDevice {
public:
    // Made on the main thread, which is then the one that may upload and
    // prompt.
    CGraphicsTextureDevice(platform::GraphicsDevice& device, CTextureCache& cache,
                           const STextureSettings& settings);

    std::unique_ptr<CTextureCopy> LoadTexture(CTexture& texture) override;
    EUploadResult UploadTexture(CTexture& texture, const CTextureCopy& system,
                                std::unique_ptr<CTextureCopy>& video) override;
    void ReleaseVideoCopy(std::unique_ptr<CTextureCopy> video) override;
    void UnloadTexture(std::unique_ptr<CTextureCopy> system) override;
    long long GetAvailableTextureMemory() const override;

    // Main thread: loads the textures the streaming thread could not find,
    // prompting for them. Called at the end of every frame.
    void LoadHandedOverTextures();
    bool IsHandedOver(const std::string& name) const;

    const STextureSettings& GetSettings() const { return settings_; }

private:
    bool OnMainThread() const { return std::this_thread::get_id() == mainThread_; }
    void HandOver(const std::string& name);

    platform::GraphicsDevice& device_;
    CTextureCache& cache_;
    const STextureSettings settings_;
    const std::thread::id mainThread_;

    mutable std::mutex handOverLock_;
    std::set<std::string> handedOver_;
};
