// What the texture records need from the graphics side. The core keeps the
// records, their counts and the residency rules; reading image files,
// choosing formats and sizes, and making and deleting video textures belong
// to the device, which the runtime installs on the texture cache.
#pragma once

#include <memory>

class CTexture;

// One copy of a texture image owned by a record: the decoded image in system
// memory, or the texture object in video memory. The device subclasses it.
class CTextureCopy {
public:
    virtual ~CTextureCopy() = default;
    // Bytes the copy takes over all its levels.
    virtual long long GetByteSize() const = 0;
};

enum class EUploadResult {
    kUploaded,
    kOutOfVideoMemory, // the record reclaims video memory and tries again
    kFailed,           // the device has reported it; the texture is drawn without an image
};

class CTextureDevice {
public:
    virtual ~CTextureDevice() = default;

    // Reads the record's image file into system memory at the size its
    // settings call for, and stores the chosen size with SetLoadSize. Null
    // when nothing could be read (the device has run the missing-file prompt
    // and reported format errors). Called with the record's lock and the
    // texture-load lock held, on the main thread or the streaming thread.
    virtual std::unique_ptr<CTextureCopy> LoadTexture(CTexture& texture) = 0;

    // Makes the video copy of a system copy. Main thread only, with the
    // record's lock held.
    virtual EUploadResult UploadTexture(CTexture& texture, const CTextureCopy& system,
                                        std::unique_ptr<CTextureCopy>& video) = 0;

    // Gives back a video copy. The streaming thread calls this too: a device
    // whose objects belong to the main thread queues the deletion there.
    virtual void ReleaseVideoCopy(std::unique_ptr<CTextureCopy> video) = 0;

    // Gives back a system copy (any thread).
    virtual void UnloadTexture(std::unique_ptr<CTextureCopy> system) = 0;

    // Bytes of video memory still free for textures (an account of the
    // uploaded bytes against a budget).
    virtual long long GetAvailableTextureMemory() const = 0;
};
