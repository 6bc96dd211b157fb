#include "core/resources/renderer_cache.h"

#include "core/files/origin.h"
#include "core/files/save_reads.h"
#include "core/resources/record_use.h"

#include <functional>

std::unique_ptr<CRendererCache> g_rendererCache;

CRendererCache::CRendererCache(int capacity, int reserve) : renderers_(capacity) {
    renderers_.SetOwnsValues(true);
    renderers_.KeepRoomForInsert(reserve);
    AddSaveFileKeeper(*this);
}

CRendererCache::~CRendererCache() { RemoveSaveFileKeeper(*this); }

CRenderer* CRendererCache::GetRenderer(std::string_view name) {
    // A renderer below save/ is outside input's, whoever names it.
    const COriginScope origin(OriginOfFile(name, EOrigin::kGameData));
    // A full table makes room first, before the place of the name is
    // looked up: the renderer let go may be the one the name would find.
    MakeRoom();
    // A renderer is its file: it suits every name of it.
    const SResourcePlace place = keys_.Place(name);
    const std::string& key = place.key;
    CRenderer* renderer = renderers_.FindAs<CRenderer>(key);
    bool read = false;
    if (!renderer) {
        auto created = std::make_unique<CRenderer>(key);
        // A name that still finds no room: the game's own data ends the
        // game with the full table's box, outside input goes without.
        if (keys_.Keep(key, created.get())) {
            keys_.Made(place);
            renderer = created.release();
            read = true;
        } else {
            if (!overflow_)
                overflow_ = std::make_unique<CRenderer>();
            renderer = overflow_.get();
        }
    }
    renderer->AddReference();
    renderer->SetLastUse(NextRecordUse());
    if (read && renderer->GetKeptSaveBytes() > 0) {
        KeepSaveFilesWithinBound(renderer);
    } else if (!read && renderer->GetKeptSaveBytes() > 0) {
        // Read from save/ before: it counts as read again.
        if (const SFileStamp* const file = keys_.FileOf(key))
            CountHeldSaveRead(*file);
    }
    return renderer;
}

void CRendererCache::ReleaseRenderer(std::string_view name) {
    if (CRenderer* renderer = FindRenderer(name)) {
        renderer->DropReference();
        renderer->SetLastUse(NextRecordUse());
    }
}

// Renderers name the other caches' records: nothing above them holds one
// that could be let go for room.
void CRendererCache::MakeRoom() {
    MakeRoomForRecord<CRenderer>(renderers_, std::function<bool()>(), CurrentOrigin());
}

bool CRendererCache::LetGoLeastRecentUnheld() {
    const int unheld = FindLeastRecentUnheld(false, nullptr);
    if (unheld < 0)
        return false;
    renderers_.RemoveAt(unheld);
    return true;
}

int CRendererCache::FindLeastRecentUnheld(bool saveFilesOnly, const void* spare) const {
    return FindLeastRecentlyUsed<CRenderer>(renderers_, [saveFilesOnly, spare](const CRenderer& renderer) {
        return renderer.GetReferenceCount() <= 0 && &renderer != spare &&
               (!saveFilesOnly || renderer.GetKeptSaveBytes() > 0);
    });
}

std::uint64_t CRendererCache::FindLeastRecentUnheldSaveFile(const void* spare) {
    const int unheld = FindLeastRecentUnheld(true, spare);
    return unheld < 0 ? 0 : renderers_.GetValueAs<CRenderer>(unheld)->GetLastUse();
}

void CRendererCache::LetGoLeastRecentUnheldSaveFile(const void* spare) {
    if (const int unheld = FindLeastRecentUnheld(true, spare); unheld >= 0)
        renderers_.RemoveAt(unheld);
}

CRenderer* CRendererCache::FindRenderer(std::string_view name) {
    return renderers_.FindAs<CRenderer>(keys_.Of(name));
}

void CRendererCache::PurgeUnread() {
    for (int i = 0; i < renderers_.GetCount();) {
        const CRenderer* const renderer = renderers_.GetValueAs<CRenderer>(i);
        if (renderer->GetReferenceCount() == 0 && !renderer->HasName())
            renderers_.RemoveAt(i);
        else
            ++i;
    }
}

void CRendererCache::Purge() {
    for (int i = 0; i < renderers_.GetCount();) {
        if (renderers_.GetValueAs<CRenderer>(i)->GetReferenceCount() == 0)
            renderers_.RemoveAt(i);
        else
            ++i;
    }
}

int CRendererCache::CountReferences() const {
    int sum = 0;
    for (int i = 0; i < renderers_.GetCount(); ++i)
        sum += renderers_.GetValueAs<CRenderer>(i)->GetReferenceCount();
    return sum;
}

long long CRendererCache::GetTotalMemorySize() const {
    long long sum = 0;
    for (int i = 0; i < renderers_.GetCount(); ++i)
        sum += static_cast<long long>(renderers_.GetValueAs<CRenderer>(i)->GetMemorySize());
    return sum;
}
