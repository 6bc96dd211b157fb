#include "core/resources/resource_caches.h"

#include "core/resources/renderer_cache.h"
#include "core/resources/sound_cache.h"
#include "core/resources/texture_cache.h"

void CreateResourceCaches() {
    g_rendererCache = std::make_unique<CRendererCache>();
    g_textureCache = std::make_unique<CTextureCache>();
    g_soundCache = std::make_unique<CSoundCache>();
    // Pictures and sounds are named by renderers: a renderer nothing holds
    // goes to free the records it names.
    const auto letGoRenderer = [] { return g_rendererCache && g_rendererCache->LetGoLeastRecentUnheld(); };
    g_textureCache->SetRoomMaker(letGoRenderer);
    g_soundCache->SetRoomMaker(letGoRenderer);
}

void DestroyResourceCaches() {
    g_rendererCache.reset();
    g_textureCache.reset();
    g_soundCache.reset();
}

void PurgeResourceCaches() {
    if (g_rendererCache)
        g_rendererCache->Purge();
    ReleaseUnusedTextures();
    if (g_soundCache)
        g_soundCache->Purge();
}
