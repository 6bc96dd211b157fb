// The frame services of the graphics side: the start and the end of every
// frame, presents, and the present rounds around the engine's message boxes.
#include "core/resources/texture_cache.h"
#include "platform/cursor.h"
#include "platform/window.h"
#include "runtime/engine.h"
#include "runtime/graphics/graphics_system.h"
#include "runtime/media/media_hooks.h"

namespace {

// Buffers a present cycles through: the front buffer and one back buffer.
constexpr int kFlipChainLength = 2;

} // namespace

void CGraphicsSystem::BeginFrame() {
    if (!device_)
        return;
    const int width = engine_.GetSettings().GetScreenWidth();
    const int height = engine_.GetSettings().GetScreenHeight();
    if (window_) {
        // Where the scene is scaled into a larger screen, the bars around it
        // are cleared as well.
        int drawableWidth = 0, drawableHeight = 0;
        window_->GetDrawableSize(drawableWidth, drawableHeight);
        const platform::ViewportRect out = window_->GetSceneViewport();
        if (out.x != 0 || out.y != 0 || out.width != drawableWidth || out.height != drawableHeight) {
            device_->SetSceneOutput(1, 1, 0, 0, drawableWidth, drawableHeight);
            device_->SetViewport({0, 0, 1, 1, 0, 1});
            device_->Clear(true, false, false, 0xff000000, 1.0f, 0);
            UpdateSceneOutput();
        }
    }
    device_->SetViewport({0, 0, width, height, 0, 1});
    device_->Clear(true, false, false, 0xff000000, 1.0f, 0);
}

void CGraphicsSystem::EndFrame() {
    CMediaHooks& media = GetMediaHooks();
    media.UpdateListener(engine_);
    if (device_)
        device_->SetTexture(0);
    if (engine_.IsQuitting())
        return;
    if (media.StartRequestedMovie(engine_))
        return; // the frame a movie starts in is not presented
    if (g_textureCache)
        g_textureCache->UnloadUnused();
    Present();
    if (textures_)
        textures_->LoadHandedOverTextures();
}

void CGraphicsSystem::PresentFrame() {
    if (device_)
        device_->SetTexture(0);
    Present();
    if (textures_)
        textures_->LoadHandedOverTextures();
}

void CGraphicsSystem::Present() {
    if (!device_)
        return;
    device_->ProcessPendingReleases();
    device_->KeepFrame(); // what a screenshot shows
    if (window_)
        window_->SwapBuffers();
    backBufferIndex_ = (backBufferIndex_ + 1) % kFlipChainLength;
}

void CGraphicsSystem::ShowSystemCursor(bool show) { platform::ShowCursor(show); }

void CGraphicsSystem::PresentBeforeBox() {
    presentsBeforeBox_ = 0;
    if (!device_)
        return;
    while (backBufferIndex_ != 0) {
        Present();
        ++presentsBeforeBox_;
    }
}

void CGraphicsSystem::PresentAfterBox() {
    if (!device_)
        return;
    for (int rest = (kFlipChainLength - presentsBeforeBox_ % kFlipChainLength) % kFlipChainLength; rest > 0;
         --rest)
        Present();
    presentsBeforeBox_ = 0;
}
