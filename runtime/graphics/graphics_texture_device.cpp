#include "runtime/graphics/graphics_texture_device.h"

#include "core/files/disc_folder.h"
#include "core/files/file_namers.h"
#include "core/files/origin.h"
#include "core/files/files.h"
#include "core/resources/texture.h"
#include "core/resources/texture_cache.h"
#include "core/services.h"

#include <cstdint>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

using platform::ImageStatus;
using platform::PixelFormat;
using platform::TextureImage;

namespace {

long long ByteSizeOf(const TextureImage& image) {
    return TextureByteSize(image.deviceFormat, image.Width(), image.Height(),
                           static_cast<int>(image.levels.size()));
}

// Reads and decodes a picture file, the path matched regardless of letter
// case. Only a regular file of a size that a picture could use is read.
ImageStatus ReadPicture(std::string_view path, platform::DecodedImage& picture, std::string& error) {
    const platform::ImageLimits limits;
    std::vector<std::uint8_t> bytes;
    switch (ReadFileBytes(path, platform::MostImageFileBytes(limits), bytes, error)) {
    case EFileRead::kRead:
        return platform::DecodeImage(bytes, picture, &error, limits);
    case EFileRead::kMissing:
        return ImageStatus::NotFound;
    case EFileRead::kRefused:
        break;
    }
    return ImageStatus::Broken;
}

// Kept as the copy of a picture that cannot be shown: the texture counts
// as loaded, so it is not read again every time it is wanted, and is drawn
// without an image.
std::unique_ptr<CTextureCopy> BrokenCopy() { return std::make_unique<CSystemTextureCopy>(TextureImage{}); }

} // namespace

CSystemTextureCopy::CSystemTextureCopy(TextureImage image) : image_(std::move(image)) {
    bytes_ = ByteSizeOf(image_);
}

platform::TextureId GetTextureId(const CTextureCopy* video) {
    // Asked for every draw: the class is final, so comparing the exact type
    // answers what a dynamic_cast would, without walking the hierarchy.
    if (!video || typeid(*video) != typeid(CVideoTextureCopy))
        return 0;
    return static_cast<const CVideoTextureCopy*>(video)->GetId();
}

CGraphicsTextureDevice::CGraphicsTextureDevice(platform::GraphicsDevice& device, CTextureCache& cache,
                                               const STextureSettings& settings)
    : device_(device), cache_(cache), settings_(settings), mainThread_(std::this_thread::get_id()) {}

std::unique_ptr<CTextureCopy> CGraphicsTextureDevice::LoadTexture(CTexture& texture) {
    const std::string& name = texture.GetName();
    if (!OnMainThread() && IsHandedOver(name))
        return nullptr; // waits for the main thread

    PixelFormat format = PixelFormat::RGBA8;
    switch (ChooseTextureFormat(texture.GetFormatKind(), settings_.mode, device_.Caps().s3tc, format)) {
    case EFormatChoice::kOk:
        break;
    case EFormatChoice::kUnsupported:
        LogPrintf("%s\n", ("Unsupported texture format: " + name).c_str());
        FatalError("Unsupported texture format: " + name);
        return nullptr;
    case EFormatChoice::kInvalid:
        // The kind comes from a renderer file of the game's data (a saved
        // game's renderer never hands one on): the data's designer must
        // hear of it. The picture is kept as broken, so that it is not
        // read, nor reported, again.
        LogPrintf("%s\n", ("Invalid texture format: " + name).c_str());
        FatalError("Invalid texture format: " + name);
        return BrokenCopy();
    }

    platform::DecodedImage picture;
    std::string error;
    ImageStatus status = ReadPicture(name, picture, error);
    if (status == ImageStatus::NotFound) {
        CCoreHost& host = GetCoreHost();
        if (host.IsQuitting())
            return nullptr;
        const auto readOnDisc = [&name, &picture, &error] {
            const std::string onDisc = PathOnDisc(name);
            return onDisc.empty() ? ImageStatus::NotFound : ReadPicture(onDisc, picture, error);
        };
        status = readOnDisc();
        if (status == ImageStatus::NotFound && !OnMainThread()) {
            HandOver(name);
            return nullptr;
        }
        // Read when first drawn: the log names who named it back then.
        const CNamedBefore namedBy(texture.GetNamedBy());
        const COriginScope origin(texture.GetOrigin(), EOriginScope::kInPlace);
        while (status == ImageStatus::NotFound) {
            if (!AskForMissingFile(name)) {
                // One that outside input named is left out, kept as broken
                // so that it is neither read nor logged again.
                if (host.IsQuitting())
                    return nullptr;
                return BrokenCopy();
            }
            // The file may have been put back where it was.
            status = ReadPicture(name, picture, error);
            if (status == ImageStatus::NotFound)
                status = readOnDisc();
        }
    }
    if (status == ImageStatus::Broken) {
        LogPrintf("Broken texture file: %s (%s)\n", name.c_str(), error.c_str());
        return BrokenCopy();
    }

    const platform::Image& base = picture.levels[0];
    const int maxTextureSize = device_.Caps().maxTextureSize;
    const STextureSize size = FitLoadSize(ChooseLoadSize(texture, settings_, maxTextureSize), base.width,
                                          base.height, maxTextureSize, platform::ImageLimits{}.maxPixels);
    texture.SetLoadSize(size.width, size.height);
    platform::TextureRequest request;
    request.width = size.width;
    request.height = size.height;
    request.mipLevels = ChooseMipLevels(texture, settings_, size);
    request.format = format;
    request.dither = true;
    return std::make_unique<CSystemTextureCopy>(platform::PrepareTexture(std::move(picture), request));
}

EUploadResult CGraphicsTextureDevice::UploadTexture(CTexture& texture, const CTextureCopy& system,
                                                    std::unique_ptr<CTextureCopy>& video) {
    const auto* const copy = dynamic_cast<const CSystemTextureCopy*>(&system);
    if (!copy || copy->GetImage().levels.empty()) {
        // A broken file: drawn without an image, and nothing tried again.
        video = std::make_unique<CVideoTextureCopy>(0, 0);
        return EUploadResult::kUploaded;
    }
    const long long bytes = copy->GetByteSize();
    // The budget is our own account: when nothing else is on the card
    // there is nothing to give up, and the texture goes up all the same.
    if (bytes > device_.AvailableTextureMemory() && device_.UploadedTextureBytes() > 0)
        return EUploadResult::kOutOfVideoMemory;
    const platform::TextureId id = device_.CreateTexture(copy->GetImage());
    if (!id) {
        FatalError("Error Allocating Video RAM for Rendering\n" + texture.GetName());
        return EUploadResult::kFailed;
    }
    video = std::make_unique<CVideoTextureCopy>(id, bytes);
    return EUploadResult::kUploaded;
}

void CGraphicsTextureDevice::ReleaseVideoCopy(std::unique_ptr<CTextureCopy> video) {
    if (const platform::TextureId id = GetTextureId(video.get()))
        device_.ReleaseTexture(id);
}

void CGraphicsTextureDevice::UnloadTexture(std::unique_ptr<CTextureCopy> /*system*/) {}

long long CGraphicsTextureDevice::GetAvailableTextureMemory() const {
    return device_.AvailableTextureMemory();
}

void CGraphicsTextureDevice::HandOver(const std::string& name) {
    std::lock_guard lock(handOverLock_);
    handedOver_.insert(name);
}

bool CGraphicsTextureDevice::IsHandedOver(const std::string& name) const {
    std::lock_guard lock(handOverLock_);
    return handedOver_.count(name) > 0;
}

void CGraphicsTextureDevice::LoadHandedOverTextures() {
    std::vector<std::string> names;
    {
        std::lock_guard lock(handOverLock_);
        names.assign(handedOver_.begin(), handedOver_.end());
    }
    for (const std::string& name : names) {
        // The name stays handed over while the main thread prompts, so the
        // streaming thread does not look for the file meanwhile.
        if (CTexture* const texture = cache_.FindTexture(name); texture && texture->IsWanted())
            texture->Load();
        std::lock_guard lock(handOverLock_);
        handedOver_.erase(name);
    }
}
