#include "core/resources/renderer_cache.h"

std::unique_ptr<CRendererCache> g_rendererCache;

CRendererCache::CRendererCache(int capacity) : renderers_(capacity) { renderers_.SetOwnsValues(true); }

CRendererCache::~CRendererCache() = default;

CRenderer* CRendererCache::GetRenderer(std::string_view name) {
    // A renderer is its file: it suits every name of it.
    const SResourcePlace place = keys_.Place(name);
    const std::string& key = place.key;
    CRenderer* renderer = renderers_.FindAs<CRenderer>(key);
    if (!renderer) {
        auto created = std::make_unique<CRenderer>(key);
        if (renderers_.Insert(key, created.get())) {
            keys_.Made(place);
            renderer = created.release();
        } else {
            if (!overflow_)
                overflow_ = std::make_unique<CRenderer>();
            renderer = overflow_.get();
        }
    }
    renderer->AddReference();
    return renderer;
}

void CRendererCache::ReleaseRenderer(std::string_view name) {
    if (CRenderer* renderer = FindRenderer(name))
        renderer->DropReference();
}

CRenderer* CRendererCache::FindRenderer(std::string_view name) {
    return renderers_.FindAs<CRenderer>(keys_.Of(name));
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
