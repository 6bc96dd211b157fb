/*
 * Keeps one texture record's two copies of its image: a system copy made by the device's
 * LoadTexture, and a video copy made by UploadTexture when the texture is drawn. Request and Touch
 * raise the wanted and touched flags, and ResetUseCount clears them at each tick, while draw
 * counts keep the streaming thread from taking copies of textures drawn in this tick or the one
 * before. The copy pointers change only under the record's recursive lock. Load also takes the
 * texture-load lock after it. GetDeviceTexture lets go of the record's lock around each reclaim,
 * because the cache's reclaim takes the streaming lock first.
 */
#include "core/resources/texture.h"

#include "core/resources/texture_cache.h"
#include "core/services.h"

namespace {

// Free video memory kept before an upload, and the amount reclaimed at a time
// when the device runs out during one.
constexpr long long kUploadHeadroom = 2 * 1024 * 1024;
constexpr long long kOutOfMemoryReclaim = 1024 * 1024;

} // namespace

CTexture::CTexture(std::string_view name, CTextureCache* owner) : name_(name), owner_(owner) {}

CTexture::~CTexture() { Unload(); }

void CTexture::SetSizes(int width0, int height0, int width1, int height1) {
    width0_ = width0;
    height0_ = height0;
    width1_ = width1;
    height1_ = height1;
}

STextureForm CTexture::GetForm() const {
    return {width0_, height0_, width1_, height1_, formatKind_, mipLevelsAllowed_};
}

void CTexture::SetForm(const STextureForm& form) {
    SetSizes(form.width0, form.height0, form.width1, form.height1);
    formatKind_ = form.formatKind;
    mipLevelsAllowed_ = form.mipLevelsAllowed;
}

void CTexture::SetLoadSize(int width, int height) {
    loadWidth_ = width;
    loadHeight_ = height;
}

void CTexture::Request() {
    wanted_ = true;
    touched_ = true;
}

void CTexture::CancelRequest() {
    // Touched is cleared only by ResetUseCount, so a cancel in the same tick as a Request or Touch
    // leaves the texture wanted; it takes effect only in a later tick with no touch.
    if (!touched_)
        wanted_ = false;
}

void CTexture::Touch() {
    if (loaded_ || wanted_) {
        wanted_ = true;
        touched_ = true;
    }
}

void CTexture::ResetUseCount() {
    touched_ = false;
    // The exchange reads and zeroes in one step, so a draw counted on another thread between the
    // read and the reset is not lost.
    previousDraws_ = draws_.exchange(0);
}

bool CTexture::HasVideoCopy() const {
    std::lock_guard lock(lock_);
    return video_ != nullptr;
}

CTextureDevice* CTexture::Device() const { return owner_ ? owner_->GetDevice() : nullptr; }

void CTexture::Load() {
    std::lock_guard lock(lock_);
    // A second call finds the system copy and does nothing, so callers may call Load without
    // checking first.
    if (system_)
        return;
    CTextureDevice* const device = Device();
    if (!device)
        return;
    if (IsVerbose())
        LogPrintf("Loading: %s\n", name_.c_str());
    // Taken after the record's lock, as the lock order requires; two records never read their
    // files at once.
    std::lock_guard loadLock(GetTextureLoadLock());
    system_ = device->LoadTexture(*this);
    // Loaded mirrors the system pointer as an atomic, so HasSystemCopy can be read by the
    // streaming thread without the record's lock.
    loaded_ = system_ != nullptr;
}

void CTexture::ReleaseCopies() {
    CTextureDevice* const device = Device();
    if (video_) {
        if (device)
            device->ReleaseVideoCopy(std::move(video_));
        // With no device the video copy is destroyed here instead of being handed back.
        video_.reset();
    }
    loaded_ = false;
    if (device)
        device->UnloadTexture(std::move(system_));
    system_.reset();
}

void CTexture::Unload() {
    std::lock_guard lock(lock_);
    // Unload checks only the system copy; a record with no system copy returns here without
    // touching the video pointer.
    if (!system_)
        return;
    if (IsVerbose())
        LogPrintf("Unloading: %s \n", name_.c_str());
    ReleaseCopies();
}

bool CTexture::UnloadIfUnused() {
    std::lock_guard lock(lock_);
    // The streaming thread checked these without this lock; a draw counted since then makes this
    // return false.
    if (!system_ || wanted_ || IsInUseForDrawing())
        return false;
    Unload();
    return true;
}

void CTexture::ReleaseDeviceTexture() {
    std::lock_guard lock(lock_);
    if (!video_)
        return;
    if (CTextureDevice* const device = Device())
        device->ReleaseVideoCopy(std::move(video_));
    video_.reset();
}

void CTexture::MakeRoom(long long bytes) const {
    CTextureDevice* const device = Device();
    if (!device || !owner_)
        return;
    // Ends when nothing is left to give up, even if the device still reports
    // too little: the upload is then tried all the same.
    for (long long available = device->GetAvailableTextureMemory(); available < bytes;
         available = device->GetAvailableTextureMemory())
        if (owner_->ReloadOrdered(bytes - available) <= 0)
            break;
}

CTextureCopy* CTexture::GetDeviceTexture() {
    CTextureDevice* const device = Device();
    {
        std::lock_guard lock(lock_);
        ++draws_; // counted first: from here on the streaming thread leaves the copies alone
        if (video_)
            return video_.get();
        if (!system_)
            Load();
        if (!system_ || !device)
            return nullptr;
    }
    // The reclaim walks the table under the streaming lock, which is always
    // taken before a record's lock, so it runs with this record unlocked.
    MakeRoom(kUploadHeadroom);
    // Each pass checks again under the lock, since another thread may have uploaded or unloaded
    // while the lock was free.
    for (;;) {
        {
            std::lock_guard lock(lock_);
            if (video_)
                return video_.get();
            if (!system_)
                Load();
            if (!system_)
                return nullptr;
            const EUploadResult result = device->UploadTexture(*this, *system_, video_);
            if (result == EUploadResult::kUploaded && video_)
                return video_.get();
            // Only a lack of video memory is worth a retry; any other failure drops the partial
            // copy and gives up.
            if (result != EUploadResult::kOutOfVideoMemory) {
                video_.reset();
                return nullptr;
            }
            video_.reset();
        }
        // Each retry asks for 1 MiB more; the loop ends once the cache reports nothing released.
        if (!owner_ || owner_->ReloadOrdered(kOutOfMemoryReclaim) <= 0)
            return nullptr; // nothing left to give up
    }
}

void CTexture::SetNamedBy(std::string_view namedBy, EOrigin origin) {
    origin_ = origin;
    // A 300-character description keeps its first 256 characters, and the spare capacity is
    // returned, so each record's share stays bounded.
    namedBy_ = namedBy.substr(0, kMostNamedBy);
    namedBy_.shrink_to_fit();
}

std::size_t CTexture::GetMemorySize() const {
    std::lock_guard lock(lock_);
    // A record with a 1 MiB system copy counts 196 + 1048576 bytes; one without a copy counts 196.
    return kRecordSize + (system_ ? static_cast<std::size_t>(system_->GetByteSize()) : 0);
}

long long CTexture::GetVideoMemorySize() const {
    std::lock_guard lock(lock_);
    return video_ ? video_->GetByteSize() : 0;
}
