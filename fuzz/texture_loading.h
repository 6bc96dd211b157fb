// Pictures loaded as the game loads them, for fuzz targets whose renderers
// name textures: the game's texture device on a null graphics device with
// the card of the software renderer the game is tested on (S3TC, up to
// 16384 texels a side), installed on the texture cache while the object
// lives. The textures of a renderer are asked for, read by the streaming
// step and uploaded as a draw does, and each loaded copy is checked against
// the bounds the game keeps: no side beyond the card's maximum, no more
// pixels than a picture may have, and no side stretched beyond
// kMostTextureUpscale times the picture's own.
#pragma once

#include "core/files/files.h"
#include "core/resources/renderer.h"
#include "core/resources/texture.h"
#include "core/resources/texture_cache.h"
#include "platform/graphics/null_graphics_device.h"
#include "platform/image/image.h"
#include "runtime/graphics/graphics_texture_device.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

class CFuzzTextures {
public:
    static constexpr int kMaxTextureSize = 16384;

    explicit CFuzzTextures(const STextureSettings& settings)
        : card_(Caps()), device_(card_, *g_textureCache, settings) {
        g_textureCache->SetDevice(&device_);
    }
    ~CFuzzTextures() {
        g_textureCache->UnloadAll();
        g_textureCache->SetDevice(nullptr);
    }
    CFuzzTextures(const CFuzzTextures&) = delete;
    CFuzzTextures& operator=(const CFuzzTextures&) = delete;

    // Loads and uploads up to `most` textures of the renderer's sets.
    void Load(const CRenderer& renderer, int most) {
        std::vector<CTexture*> textures;
        for (int set = 0; set < renderer.GetTextureSetCount(); ++set)
            for (int i = 0; i < renderer.GetTexturesPerSet() && static_cast<int>(textures.size()) < most; ++i)
                if (CTexture* const texture = renderer.GetTexture(set, i))
                    textures.push_back(texture);
        for (CTexture* const texture : textures)
            texture->Request();
        // The streaming thread's step, once for each: a file that does not
        // open is prompted for, and the quiet host gives up.
        for (std::size_t i = 0; i < textures.size(); ++i)
            g_textureCache->LoadOnePending();
        for (CTexture* const texture : textures) {
            texture->GetDeviceTexture();
            Check(*texture);
        }
    }

private:
    static platform::DeviceCaps Caps() {
        platform::DeviceCaps caps;
        caps.s3tc = true;
        caps.maxTextureSize = kMaxTextureSize;
        return caps;
    }

    // A copy with an image holds it at its load size.
    static void Check(const CTexture& texture) {
        if (texture.GetMemorySize() <= static_cast<std::size_t>(CTexture::kRecordSize))
            return; // not loaded, or a broken picture drawn without an image
        const int width = texture.GetLoadWidth(), height = texture.GetLoadHeight();
        const std::int64_t pixels = std::int64_t{width} * height;
        if (width < 1 || height < 1 || width > kMaxTextureSize || height > kMaxTextureSize ||
            pixels > platform::ImageLimits{}.maxPixels)
            std::abort();
        // At most 4 bytes a pixel (RGBA8), each further level a quarter of
        // the one before.
        if (texture.GetMemorySize() - CTexture::kRecordSize >
            static_cast<std::size_t>(pixels) * 4 * 4 / 3 + 64)
            std::abort();
        const auto [pictureWidth, pictureHeight] = PictureSize(texture.GetName());
        if (pictureWidth > 0 &&
            (width > pictureWidth * kMostTextureUpscale || height > pictureHeight * kMostTextureUpscale))
            std::abort();
    }

    // The picture's own size as the file gives it (0 when it does not decode).
    static std::pair<int, int> PictureSize(const std::string& name) {
        std::vector<std::uint8_t> bytes;
        std::string problem;
        platform::DecodedImage picture;
        const platform::ImageLimits limits;
        if (ReadFileBytes(name, platform::MostImageFileBytes(limits), bytes, problem) != EFileRead::kRead ||
            platform::DecodeImage(bytes, picture, nullptr, limits) != platform::ImageStatus::Ok)
            return {0, 0};
        return {picture.levels[0].width, picture.levels[0].height};
    }

    platform::NullGraphicsDevice card_;
    CGraphicsTextureDevice device_;
};
