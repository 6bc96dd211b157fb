/*
 * Holds the texture records in a table keyed by name and by file, always under the streaming lock.
 * Get makes room first, then finds a suitable record or makes one that points back to this cache,
 * and takes a reference. The streaming thread's steps each act on the first matching record in
 * table order, one per call. The release walks drop video copies by reference, set use or draw
 * count, and the purge deletes unnamed records and unloads unused ones. The counters and sums walk
 * every record for statistics.
 */
#include "core/resources/texture_cache.h"

#include "core/files/file_namers.h"
#include "core/files/origin.h"
#include "core/resources/record_use.h"

std::unique_ptr<CTextureCache> g_textureCache;

// Function-local statics exist from their first call, whatever order the translation units are
// initialised in.
std::recursive_mutex& GetStreamingLock() {
    static std::recursive_mutex lock;
    return lock;
}

std::recursive_mutex& GetTextureLoadLock() {
    static std::recursive_mutex lock;
    return lock;
}

CTextureCache::CTextureCache(int capacity, int reserve) : textures_(capacity) {
    textures_.SetOwnsValues(true);
    textures_.KeepRoomForInsert(reserve);
}

CTextureCache::~CTextureCache() {
    // Cleared under the streaming lock, so the streaming thread cannot be walking the table while
    // its records are deleted.
    std::lock_guard lock(GetStreamingLock());
    textures_.Clear();
}

template <class Visit> void CTextureCache::ForEach(Visit visit) {
    std::lock_guard lock(GetStreamingLock());
    for (int i = 0; i < textures_.GetCount(); ++i)
        visit(*textures_.GetValueAs<CTexture>(i));
}

template <class Test> int CTextureCache::CountIf(Test test) {
    int count = 0;
    ForEach([&](const CTexture& texture) { count += test(texture) ? 1 : 0; });
    return count;
}

CTexture* CTextureCache::GetTexture(std::string_view name) { return Get(name, nullptr); }

CTexture* CTextureCache::GetTexture(std::string_view name, const STextureForm& form) {
    return Get(name, &form);
}

CTexture* CTextureCache::Get(std::string_view name, const STextureForm* form) {
    std::lock_guard lock(GetStreamingLock());
    // Room first, before the place of the name is looked up: the record let
    // go may be the one the name would find.
    MakeRoom();
    // Called only when a form was given, since the lambda is passed to Place only then.
    const CResourceKeys::Suits sameForm = [form](const CObject& record) {
        return static_cast<const CTexture&>(record).GetForm() == *form;
    };
    CTexture* const texture =
        keys_.Take<CTexture>(keys_.Place(name, form ? &sameForm : nullptr), [this](const std::string& key) {
            auto made = std::make_unique<CTexture>(key, this);
            made->SetNamedBy(CFileNamer::DescribeAll(), CurrentOrigin());
            return made;
        });
    if (!texture)
        return nullptr;
    // The form is written whether the record was just made or found.
    if (form)
        texture->SetForm(*form);
    texture->AddReference();
    // The stamp orders records for room making, which lets go of the unnamed record with the
    // oldest stamp.
    texture->SetLastUse(NextRecordUse());
    return texture;
}

void CTextureCache::MakeRoom() { MakeRoomForRecord<CTexture>(textures_, roomMaker_, CurrentOrigin()); }

void CTextureCache::ReleaseTexture(std::string_view name) {
    std::lock_guard lock(GetStreamingLock());
    if (CTexture* texture = textures_.FindAs<CTexture>(keys_.Of(name))) {
        texture->DropReference();
        texture->SetLastUse(NextRecordUse());
    }
}

CTexture* CTextureCache::FindTexture(std::string_view name) {
    std::lock_guard lock(GetStreamingLock());
    // No reference is taken, so the pointer stays valid only until a purge or room making removes
    // the record.
    return textures_.FindAs<CTexture>(keys_.Of(name));
}

void CTextureCache::ResetUseCounts() {
    ForEach([](CTexture& texture) { texture.ResetUseCount(); });
}

void CTextureCache::LoadOnePending() {
    std::lock_guard lock(GetStreamingLock());
    for (int i = 0; i < textures_.GetCount(); ++i) {
        CTexture* const texture = textures_.GetValueAs<CTexture>(i);
        // One load per call keeps each streaming pass short; Load then takes the record's lock and
        // the texture-load lock in the set order.
        if (texture->IsWanted() && !texture->HasSystemCopy()) {
            texture->Load();
            return;
        }
    }
}

void CTextureCache::UnloadOneUnused() {
    std::lock_guard lock(GetStreamingLock());
    for (int i = 0; i < textures_.GetCount(); ++i) {
        CTexture* const texture = textures_.GetValueAs<CTexture>(i);
        // The cheap atomic checks go first; UnloadIfUnused checks again under the record's lock,
        // and when it refuses the walk goes on to the next record.
        if (!texture->IsWanted() && texture->HasSystemCopy() && !texture->IsInUseForDrawing() &&
            texture->UnloadIfUnused())
            return;
    }
}

void CTextureCache::UnloadAll() {
    ForEach([](CTexture& texture) { texture.ReleaseDeviceTexture(); });
}

void CTextureCache::UnloadUnreferenced() {
    ForEach([](CTexture& texture) {
        // Either count at zero is enough: a texture one renderer names but no entity shows loses
        // its video copy.
        if (texture.GetReferenceCount() == 0 || texture.GetSetUses() == 0)
            texture.ReleaseDeviceTexture();
    });
}

void CTextureCache::UnloadUnused() {
    ForEach([](CTexture& texture) {
        // Only this tick's draws count here; the previous tick's are not consulted.
        if (texture.GetDraws() == 0)
            texture.ReleaseDeviceTexture();
    });
}

void CTextureCache::ReleaseUnused() {
    std::lock_guard lock(GetStreamingLock());
    // The index is not advanced after a removal, as the next record then occupies index i.
    for (int i = 0; i < textures_.GetCount();) {
        CTexture* const texture = textures_.GetValueAs<CTexture>(i);
        if (texture->GetReferenceCount() == 0) {
            textures_.RemoveAt(i); // deletes the record, which drops its copies
            continue;
        }
        // Named but shown by no entity: the record stays, with both copies gone.
        if (texture->GetSetUses() == 0)
            texture->Unload();
        ++i;
    }
}

void ReleaseUnusedTextures() {
    // Nothing happens before the global cache is created.
    if (g_textureCache)
        g_textureCache->ReleaseUnused();
}

int CTextureCache::GetCount() {
    std::lock_guard lock(GetStreamingLock());
    return textures_.GetCount();
}

int CTextureCache::GetOutsideCount() {
    std::lock_guard lock(GetStreamingLock());
    return textures_.GetOutsideCount();
}

int CTextureCache::GetOutsideRoom() {
    std::lock_guard lock(GetStreamingLock());
    return textures_.GetOutsideRoom();
}

int CTextureCache::CountLoaded() {
    return CountIf([](const CTexture& texture) { return texture.HasSystemCopy(); });
}

int CTextureCache::CountReferences() {
    int sum = 0;
    ForEach([&](const CTexture& texture) { sum += texture.GetReferenceCount(); });
    return sum;
}

int CTextureCache::CountRequested() {
    return CountIf([](const CTexture& texture) { return texture.IsWanted(); });
}

int CTextureCache::CountCached() {
    // Cached counts loaded textures still wanted; CountUncached counts loaded textures no longer
    // wanted.
    return CountIf([](const CTexture& texture) { return texture.IsWanted() && texture.HasSystemCopy(); });
}

int CTextureCache::CountNotRequested() {
    return CountIf([](const CTexture& texture) { return !texture.IsWanted(); });
}

int CTextureCache::CountUncached() {
    return CountIf([](const CTexture& texture) { return !texture.IsWanted() && texture.HasSystemCopy(); });
}

long long CTextureCache::GetTotalMemorySize() {
    long long sum = 0;
    // Each record's lock is taken inside the streaming lock, keeping the lock order.
    ForEach([&](const CTexture& texture) { sum += static_cast<long long>(texture.GetMemorySize()); });
    return sum;
}

long long CTextureCache::GetTotalVideoMemorySize() {
    long long sum = 0;
    ForEach([&](const CTexture& texture) { sum += texture.GetVideoMemorySize(); });
    return sum;
}
