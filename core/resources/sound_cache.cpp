/*
 * Implements the sound records and their cache. Get finds a name's place through `keys_`, first
 * freeing room in a full table. It then takes or makes the record there and adds a reference with
 * a fresh use stamp. ReleaseSound gives the reference back. Load reads the samples through the
 * installed loader; outside input's reads are limited per script tick, and loads that failed for
 * their file are not retried while the file is unchanged. Purge and the save-file keeper methods
 * let go of unreferenced records, or of samples no entity uses.
 */
#include "core/resources/sound_cache.h"

#include "core/files/contained_paths.h"
#include "core/files/file_facts.h"
#include "core/files/file_namers.h"
#include "core/files/origin.h"
#include "core/resources/record_use.h"
#include "core/script/script_work.h"

#include <algorithm>

std::unique_ptr<CSoundCache> g_soundCache;

namespace {

// The bytes of outside input's sound files read in the tick in progress
// (CScriptWork::GetTicks() tells the ticks apart).
struct STickSoundReads {
    std::int64_t tick = -1;
    std::int64_t bytes = 0;
};
STickSoundReads g_tickSoundReads;

// Whether a file of that many bytes may be read in this tick; the first of
// a tick always may. Outside a tick every file may.
bool TakeTickSoundRead(std::int64_t bytes) {
    if (!CScriptWork::IsBounded())
        return true;
    // A new tick starts counting from zero bytes.
    if (g_tickSoundReads.tick != CScriptWork::GetTicks())
        g_tickSoundReads = {CScriptWork::GetTicks(), 0};
    // The `bytes > 0` test lets the tick's first file through whatever its size. With the 16 MiB
    // limit, a 20 MiB first file passes, and a one-byte file after it is refused.
    if (g_tickSoundReads.bytes > 0 && g_tickSoundReads.bytes + bytes > CSound::kMostOutsideBytesInATick)
        return false;
    // A file of zero size still counts as one byte. Any later file in the tick is then held to the
    // limit.
    g_tickSoundReads.bytes += std::max<std::int64_t>(bytes, 1);
    return true;
}

} // namespace

CSound::CSound(std::string_view name) : name_(name) {}

CSound::~CSound() = default;

void CSound::Load(CSoundLoader* loader) {
    // A sound that is already loaded, or a cache with no loader, leaves the record as it is.
    if (object_ || !loader)
        return;
    // Stamped before it is read: a file changed meanwhile is read again.
    const SFileStamp file = IsContainedDataPath(name_) ? StampFile(name_) : SFileStamp{};
    // A read refused for the tick remembers nothing, so the next play tries again.
    if (HasFailedFor(file) || (IsOutsideInput(origin_) && !TakeTickSoundRead(file.size)))
        return;
    bool fileAtFault = false;
    object_ = loader->LoadSound(*this, fileAtFault);
    // `failed_` is set only when the loader blames the file. A later load with an equal stamp is
    // then skipped by HasFailedFor.
    failed_ = !object_ && fileAtFault;
    failedFile_ = file;
    if (!object_)
        return;
    lastUse_ = NextRecordUse();
    // The bytes are counted only for sounds read from save/. A positive count asks the keepers to
    // stay within their bound, with this record passed along; this cache's own search skips the
    // record given as spare.
    keptSave_ = CKeptSaveBytes(KeptSaveBytesOf(name_, StampFile(name_).size));
    if (keptSave_.Get() > 0)
        KeepSaveFilesWithinBound(this);
}

void CSound::ReleaseSoundObject() {
    // Releasing the samples also zeroes the kept-save count, so the record no longer weighs on the
    // bound.
    object_.reset();
    keptSave_ = CKeptSaveBytes();
}

CSoundCache::CSoundCache(int capacity) : sounds_(capacity) {
    // The table owns its records, so RemoveAt in Purge deletes them.
    sounds_.SetOwnsValues(true);
    AddSaveFileKeeper(*this);
}

CSoundCache::~CSoundCache() { RemoveSaveFileKeeper(*this); }

CSound* CSoundCache::GetSound(std::string_view name) { return Get(name, nullptr); }

CSound* CSoundCache::GetSound(std::string_view name, int flags) { return Get(name, &flags); }

CSound* CSoundCache::Get(std::string_view name, const int* flags) {
    // Room first, before the place of the name is looked up: the record let
    // go may be the one the name would find.
    if (sounds_.GetCount() >= sounds_.GetCapacity())
        MakeRoom();
    // Dereferences `flags`, so it is handed to Place only when flags were given.
    const CResourceKeys::Suits sameFlags = [flags](const CObject& record) {
        return static_cast<const CSound&>(record).GetFlags() == *flags;
    };
    // Take may first move a shared record under another name and then make this name's own record.
    CSound* const sound =
        keys_.Take<CSound>(keys_.Place(name, flags ? &sameFlags : nullptr), [](const std::string& key) {
            auto made = std::make_unique<CSound>(key);
            // Who named the sound is recorded only when the record is made.
            made->SetNamedBy(CFileNamer::DescribeAll(), CurrentOrigin());
            return made;
        });
    if (!sound)
        return nullptr;
    // The flags are written after the record is found, so the name's own record takes what this
    // renderer says.
    if (flags)
        sound->SetFlags(*flags);
    sound->AddReference();
    sound->SetLastUse(NextRecordUse());
    return sound;
}

void CSoundCache::MakeRoom() { MakeRoomForRecord<CSound>(sounds_, roomMaker_); }

CSound* CSoundCache::GetAndLoadSound(std::string_view name) {
    CSound* const sound = GetSound(name);
    if (sound) {
        sound->AddUse();
        sound->Load(loader_);
    }
    return sound;
}

// Adds a reference like Get but never looks at the disk. It neither makes room nor writes flags.
CSound* CSoundCache::GetKnownSound(std::string_view name) {
    CSound* const sound = static_cast<CSound*>(keys_.FindKnown(name));
    if (sound) {
        sound->AddReference();
        sound->SetLastUse(NextRecordUse());
    }
    return sound;
}

void CSoundCache::ReleaseSound(std::string_view name) {
    if (CSound* sound = FindSound(name))
        ReleaseSound(*sound);
}

void CSoundCache::ReleaseSound(CSound& sound) {
    sound.DropReference();
    // The release also stamps the last use, so least-recent choices see when a record was let go.
    sound.SetLastUse(NextRecordUse());
}

// Adds no reference; Of may look at the disk to key the name.
CSound* CSoundCache::FindSound(std::string_view name) { return sounds_.FindAs<CSound>(keys_.Of(name)); }

void CSoundCache::Purge() {
    for (int i = 0; i < sounds_.GetCount();) {
        CSound* const sound = sounds_.GetValueAs<CSound>(i);
        if (sound->GetReferenceCount() == 0) {
            // `i` is not advanced after a removal, so the same index is read again.
            sounds_.RemoveAt(i);
            continue;
        }
        // A referenced sound that no entity uses keeps its record but loses its samples.
        if (sound->GetUses() == 0)
            sound->ReleaseSoundObject();
        ++i;
    }
}

int CSoundCache::CountLoaded() const {
    int count = 0;
    for (int i = 0; i < sounds_.GetCount(); ++i)
        count += sounds_.GetValueAs<CSound>(i)->IsLoaded() ? 1 : 0;
    return count;
}

int CSoundCache::CountReferences() const {
    int sum = 0;
    for (int i = 0; i < sounds_.GetCount(); ++i)
        sum += sounds_.GetValueAs<CSound>(i)->GetReferenceCount();
    return sum;
}

int CSoundCache::FindLeastRecentUnusedSaveFile(const void* spare) const {
    return FindLeastRecentlyUsed<CSound>(sounds_, [spare](const CSound& sound) {
        // Only records whose kept-save count is positive qualify, which means samples currently
        // loaded from save/.
        return sound.GetUses() <= 0 && sound.GetKeptSaveBytes() > 0 && &sound != spare;
    });
}

std::uint64_t CSoundCache::FindLeastRecentUnheldSaveFile(const void* spare) {
    const int unused = FindLeastRecentUnusedSaveFile(spare);
    // Returns 0 when no record qualifies.
    return unused < 0 ? 0 : sounds_.GetValueAs<CSound>(unused)->GetLastUse();
}

// Only the samples go: the record stays for the renderers that name it.
void CSoundCache::LetGoLeastRecentUnheldSaveFile(const void* spare) {
    if (const int unused = FindLeastRecentUnusedSaveFile(spare); unused >= 0)
        sounds_.GetValueAs<CSound>(unused)->ReleaseSoundObject();
}
