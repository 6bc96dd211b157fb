#include "core/resources/sound_cache.h"

#include "core/files/file_namers.h"

std::unique_ptr<CSoundCache> g_soundCache;

CSound::CSound(std::string_view name) : name_(name) {}

CSound::~CSound() = default;

void CSound::Load(CSoundLoader* loader) {
    if (!object_ && loader)
        object_ = loader->LoadSound(*this);
}

CSoundCache::CSoundCache(int capacity) : sounds_(capacity) { sounds_.SetOwnsValues(true); }

CSound* CSoundCache::GetSound(std::string_view name) { return Get(name, nullptr); }

CSound* CSoundCache::GetSound(std::string_view name, int flags) { return Get(name, &flags); }

CSound* CSoundCache::Get(std::string_view name, const int* flags) {
    const CResourceKeys::Suits sameFlags = [flags](const CObject& record) {
        return static_cast<const CSound&>(record).GetFlags() == *flags;
    };
    CSound* const sound =
        keys_.Take<CSound>(keys_.Place(name, flags ? &sameFlags : nullptr), [](const std::string& key) {
            auto made = std::make_unique<CSound>(key);
            made->SetNamedBy(CFileNamer::DescribeAll());
            return made;
        });
    if (!sound)
        return nullptr;
    if (flags)
        sound->SetFlags(*flags);
    sound->AddReference();
    return sound;
}

CSound* CSoundCache::GetAndLoadSound(std::string_view name) {
    CSound* const sound = GetSound(name);
    if (sound) {
        sound->AddUse();
        sound->Load(loader_);
    }
    return sound;
}

void CSoundCache::ReleaseSound(std::string_view name) {
    if (CSound* sound = FindSound(name))
        sound->DropReference();
}

CSound* CSoundCache::FindSound(std::string_view name) { return sounds_.FindAs<CSound>(keys_.Of(name)); }

void CSoundCache::Purge() {
    for (int i = 0; i < sounds_.GetCount();) {
        CSound* const sound = sounds_.GetValueAs<CSound>(i);
        if (sound->GetReferenceCount() == 0) {
            sounds_.RemoveAt(i);
            continue;
        }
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
