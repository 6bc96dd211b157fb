// CTexture: one image named by renderers, shared by every renderer that names
// it and kept in the texture cache. It counts the renderers that name it and
// the entities that use it in their current texture set, carries the
// residency requests and draw counts of the current and the previous tick,
// and holds up to two copies of the image made by the texture device: one in
// system memory (made on demand or by the streaming thread) and one in video
// memory (made when drawn).
//
// Threads: the main thread and the streaming thread both reach records. The
// copies change only under the record's own lock; the flags and draw counts
// that the streaming thread reads are atomic; reference counts and set uses
// are the main thread's and are read elsewhere only under the streaming lock.
#pragma once

#include "core/files/file_namers.h"
#include "core/files/origin.h"
#include "core/resources/texture_device.h"
#include "core/variables/object.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

class CTextureCache;

// The format kinds a renderer file may give a texture (0 to this).
constexpr int kMostFormatKind = 2;
constexpr bool IsKnownFormatKind(int kind) { return kind >= 0 && kind <= kMostFormatKind; }

// What a renderer says of a picture it names, which its record keeps: the
// sizes at the two qualities, the format kind, and whether mip levels may
// be made. Two names of one file share a record only while they say the
// same (core/resources/resource_keys.h).
struct STextureForm {
    int width0 = 0, height0 = 0, width1 = 0, height1 = 0;
    int formatKind = 0;
    bool mipLevelsAllowed = true;

    bool operator==(const STextureForm&) const = default;
};

class CTexture : public CObject {
public:
    // Bytes the record itself is counted as, without its system copy.
    static constexpr int kRecordSize = 196;
    // What it keeps of who named it: a few names, a line of the log. The
    // cache's capacity bounds the records, so this bounds their sum.
    static constexpr std::size_t kMostNamedBy = 256;

    explicit CTexture(std::string_view name, CTextureCache* owner = nullptr);
    ~CTexture() override;
    CTexture(const CTexture&) = delete;
    CTexture& operator=(const CTexture&) = delete;

    // The image file's name, under which the cache keeps the record. It
    // changes only on the main thread under the streaming lock, when the
    // record is left to another name of its file.
    const std::string& GetName() const { return name_; }
    void SetName(std::string_view name) { name_ = name; }
    // Who named the picture first (core/files/file_namers.h), for the log
    // should its file be missing when it is read, and the origin of that
    // naming (core/files/origin.h), which says whether it is asked for then.
    // Set when the record is made, before any other thread can reach it.
    const std::string& GetNamedBy() const { return namedBy_; }
    EOrigin GetOrigin() const { return origin_; }
    void SetNamedBy(std::string_view namedBy, EOrigin origin);

    // Written by the renderer reader.
    void SetSizes(int width0, int height0, int width1, int height1);
    int GetWidth(int quality) const { return quality ? width1_ : width0_; }
    int GetHeight(int quality) const { return quality ? height1_ : height0_; }
    void SetLoadSize(int width, int height);
    int GetLoadWidth() const { return loadWidth_; }
    int GetLoadHeight() const { return loadHeight_; }
    // 0 colour with at most one-bit alpha, 1 full alpha, 2 like 0 but drawn multiplying.
    void SetFormatKind(int kind) { formatKind_ = kind; }
    int GetFormatKind() const { return formatKind_; }
    void SetMipLevelsAllowed(bool allowed) { mipLevelsAllowed_ = allowed; }
    bool AreMipLevelsAllowed() const { return mipLevelsAllowed_; }
    STextureForm GetForm() const;
    void SetForm(const STextureForm& form);

    // Renderers naming the texture (kept by the cache).
    int GetReferenceCount() const { return references_; }
    void AddReference() { ++references_; }
    void DropReference() { --references_; }
    // The cache's stamp of the last reference taken or given back
    // (core/resources/record_use.h).
    std::uint64_t GetLastUse() const { return lastUse_; }
    void SetLastUse(std::uint64_t use) { lastUse_ = use; }

    // Entities showing the texture in their current set.
    int GetSetUses() const { return setUses_; }
    void AddSetUse() { ++setUses_; }
    void RemoveSetUse() { --setUses_; }

    // Residency requests for the streaming thread.
    void Request();
    // Leaves the request in place when the texture was requested or touched
    // in this tick: another entity still shows it.
    void CancelRequest();
    // Keeps a loaded or wanted texture wanted; nothing otherwise.
    void Touch();
    bool IsWanted() const { return wanted_; }
    bool IsTouched() const { return touched_; }

    // Draws of the current and the previous tick.
    int GetDraws() const { return draws_; }
    int GetPreviousDraws() const { return previousDraws_; }
    // The start of a tick: the current counts become the previous ones.
    void ResetUseCount();
    // Drawn in this tick or the one before: its copies are not taken away
    // by the streaming thread.
    bool IsInUseForDrawing() const { return draws_ > 0 || previousDraws_ > 0; }

    bool HasSystemCopy() const { return loaded_; }
    bool HasVideoCopy() const;

    // Makes the system copy when there is none.
    void Load();
    // Releases both copies.
    void Unload();
    // Releases both copies unless the texture is wanted or drawn in this or
    // the previous tick (checked again under the record's lock). True when
    // it unloaded.
    bool UnloadIfUnused();
    // Counts one draw and returns the video copy, loading and uploading as
    // needed (main thread). Null when the texture cannot be drawn.
    CTextureCopy* GetDeviceTexture();
    // Counts one more draw of a texture whose video copy GetDeviceTexture
    // has just returned (so the count is above 0 and the copy stays).
    void CountDraw() { ++draws_; }
    void ReleaseDeviceTexture();

    std::size_t GetMemorySize() const override;
    long long GetVideoMemorySize() const;

    std::recursive_mutex& GetLock() const { return lock_; }

private:
    CTextureDevice* Device() const;
    // Reclaims video memory until the device reports at least `bytes` free,
    // or nothing more can be given up. Called without the record's lock.
    void MakeRoom(long long bytes) const;
    void ReleaseCopies();

    std::string name_;
    std::string namedBy_;
    EOrigin origin_ = EOrigin::kGameData;
    CTextureCache* const owner_;
    std::uint64_t lastUse_ = 0;
    // The device reads these on the streaming thread while a renderer reader
    // may write them on the main thread.
    std::atomic<int> width0_{0}, width1_{0}, height0_{0}, height1_{0};
    std::atomic<int> loadWidth_{0}, loadHeight_{0};
    std::atomic<int> formatKind_{0};
    std::atomic<bool> mipLevelsAllowed_{true};
    int references_ = 0;
    int setUses_ = 0;
    std::atomic<bool> touched_{false};
    std::atomic<bool> wanted_{false};
    std::atomic<int> draws_{0};
    std::atomic<int> previousDraws_{0};
    std::atomic<bool> loaded_{false};
    std::unique_ptr<CTextureCopy> system_;
    std::unique_ptr<CTextureCopy> video_;
    mutable std::recursive_mutex lock_;
};
