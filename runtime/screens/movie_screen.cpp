// The movie screen: one texture per frame, drawn as a full-scene quad.
#include "runtime/screens/movie_screen.h"

#include "core/resources/texture_cache.h"
#include "platform/movie/movie_decoder.h"
#include "runtime/engine.h"
#include "runtime/graphics/graphics_system.h"

#include <memory>

namespace {

// Owned here; the movie player's installed screen points at it.
std::unique_ptr<CGraphicsMovieScreen> g_movieScreen;

} // namespace

bool CGraphicsMovieScreen::BeginMovie(int width, int height) {
    if (width <= 0 || height <= 0 || !graphics_.GetDevice())
        return false;
    // Unused textures are dropped first to make room for the per-frame textures.
    if (g_textureCache)
        g_textureCache->UnloadUnused(); // room for the frames
    return true;
}

bool CGraphicsMovieScreen::DrawMovieFrame(const platform::MovieFrame& frame) {
    platform::GraphicsDevice* device = graphics_.GetDevice();
    // The buffer must hold four bytes per pixel: a 640 x 480 frame needs at least 1,228,800 bytes.
    if (!device || frame.width <= 0 || frame.height <= 0 ||
        frame.rgba.size() <
            static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height) * 4)
        return false;
    platform::TextureImage image;
    platform::Image level;
    level.width = frame.width;
    level.height = frame.height;
    level.format = platform::PixelFormat::RGBA8;
    level.data = frame.rgba;
    image.levels.push_back(std::move(level));
    // Each frame gets a new texture, created before the previous one is released. If creation
    // fails, texture_ becomes 0 and nothing is drawn.
    const platform::TextureId texture = device->CreateTexture(image);
    if (texture_)
        device->ReleaseTexture(texture_);
    texture_ = texture;
    if (!texture)
        return false;

    // Viewport covers the whole screen at the engine's screen size, with depth range 0 to 1.
    device->SetViewport(
        {0, 0, engine_.GetSettings().GetScreenWidth(), engine_.GetSettings().GetScreenHeight(), 0, 1});
    // Vertices are given in clip space: the quad from corner to corner.
    device->SetTransform(platform::TransformKind::Projection, platform::Matrix4::Identity());
    device->SetTransform(platform::TransformKind::View, platform::Matrix4::Identity());
    device->SetTransform(platform::TransformKind::World, platform::Matrix4::Identity());
    // The draw is plain and opaque: lighting, fog, depth test and write, stencil and blending are
    // all off.
    device->SetLighting(false);
    device->SetFog(false, 0, 0, 1);
    device->SetFill(platform::FillMode::Solid);
    device->SetCull(platform::CullMode::None);
    device->SetDepth(false, false, platform::CompareFunc::Always);
    device->SetStencil(false, platform::CompareFunc::NotEqual, 0, platform::StencilOp::Replace);
    device->SetBlend(false, platform::BlendFactor::One, platform::BlendFactor::Zero);
    device->SetTextureFactor(0xffffffff);
    device->SetTexture(texture);
    // The top-left vertex has texture coordinate (0, 0), so the frame's first row lands at the
    // top. z = 0.5 lies inside the depth range.
    const platform::TexturedVertex quad[4] = {
        {-1, 1, 0.5f, 0, 0}, {1, 1, 0.5f, 1, 0}, {-1, -1, 0.5f, 0, 1}, {1, -1, 0.5f, 1, 1}};
    // Four vertices as a triangle strip make two triangles.
    device->Draw(platform::PrimitiveType::TriangleStrip, quad, 2);
    // Only the texture binding and lighting are put back; the other states stay as set above.
    device->SetTexture(0);
    device->SetLighting(true);
    return true;
}

bool CGraphicsMovieScreen::ShowMovieFrame(const platform::MovieFrame& frame) {
    if (!DrawMovieFrame(frame))
        return false;
    // Presents only when the draw succeeded.
    graphics_.PresentFrame();
    return true;
}

void CGraphicsMovieScreen::EndMovie() {
    if (texture_ && graphics_.GetDevice())
        graphics_.GetDevice()->ReleaseTexture(texture_);
    // Zeroed even without a device, so a later EndMovie, such as the destructor's, does not
    // release it again.
    texture_ = 0;
}

void InstallMovieScreen(CGraphicsSystem& graphics, const CEngine& engine) {
    // Uninstalled first, so the old screen is never installed while the unique_ptr destroys it.
    SetMovieScreen(nullptr);
    g_movieScreen = std::make_unique<CGraphicsMovieScreen>(graphics, engine);
    SetMovieScreen(g_movieScreen.get());
}

void RemoveMovieScreen() {
    // Same order: uninstall, then destroy. The destructor releases the last frame's texture.
    SetMovieScreen(nullptr);
    g_movieScreen.reset();
}
