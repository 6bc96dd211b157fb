// Frames per second of a screen full of sprite entities (the sample
// sprite, a directional frame with an alpha-ramped texture) drawn through
// the engine's scene set-up and entity drawing, against the same quads
// drawn by a minimal fixed-function OpenGL loop in the same window. Needs
// a display (Mesa's software renderer under Xvfb is what it was made for);
// without DISPLAY it says so and does nothing.
//
//   DISPLAY=:1 ./bench/sprite_bench
#include "core/entity.h"
#include "core/entity_hooks.h"
#include "core/process.h"
#include "core/random.h"
#include "core/renderer.h"
#include "core/renderer_cache.h"
#include "core/resource_caches.h"
#include "platform/image/texture_image.h"
#include "platform/window.h"
#include "runtime/engine.h"
#include "runtime/entity_drawing.h"
#include "runtime/graphics_system.h"
#include "runtime/scene.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 640, kHeight = 480;

class CDrawingHooks : public CEntityHooks {
public:
    void DrawEntity(CProcess& process, CEntity& entity) override { ::DrawEntity(process, entity); }
};

struct CSetup {
    std::unique_ptr<platform::Window> window;
    std::unique_ptr<CEngine> engine;
    std::unique_ptr<CGraphicsSystem> graphics;
    CDrawingHooks hooks;
};

CSetup* g_setup = nullptr;
std::map<std::pair<int, int>, double> g_fps; // (kind, count) → frames per second

// Sprite positions, the same for both loops.
std::vector<std::pair<float, float>> Positions(int count) {
    SeedRandom(1);
    std::vector<std::pair<float, float>> positions;
    for (int i = 0; i < count; ++i)
        positions.emplace_back(static_cast<float>(Random() % (kWidth - 64) - (kWidth - 64) / 2),
                               static_cast<float>(Random() % (kHeight - 64) - (kHeight - 64) / 2));
    return positions;
}

void Record(benchmark::State& state, int kind, std::chrono::steady_clock::duration spent) {
    const double seconds = std::chrono::duration<double>(spent).count();
    const double fps = seconds > 0 ? static_cast<double>(state.iterations()) / seconds : 0.0;
    state.counters["fps"] = fps;
    g_fps[{kind, static_cast<int>(state.range(0))}] = fps;
}

void EntitySprites(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    CProcess process;
    process.SetView(0, 0, 1, 1, 0.75f);
    process.SetPosition(0, 0, -kWidth / 2.0f);
    char key[32];
    int i = 0;
    for (const auto& [x, y] : Positions(count)) {
        std::snprintf(key, sizeof key, "sprite%05d", i++);
        auto* entity = new CEntity(&process);
        process.AddEntity(key, entity);
        entity->SetRenderer("data/specialfx/test_sprite.rs");
        entity->SetAnimation(1); // the directional frame
        entity->SetPosition(x, y, 0);
    }
    CEntityHooks* previous = SetEntityHooks(&g_setup->hooks);
    platform::Window& window = *g_setup->window;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        g_setup->graphics->BeginFrame();
        BeginProcessScene(process);
        process.Draw();
        EndProcessScene();
        window.SwapBuffers();
    }
    Record(state, 0, std::chrono::steady_clock::now() - start);
    SetEntityHooks(previous);
}
BENCHMARK(EntitySprites)->Arg(500)->Arg(4000)->Unit(benchmark::kMillisecond);

void PlainGLQuads(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    platform::TextureImage image;
    platform::TextureRequest request;
    if (platform::LoadTextureImage("data/textures/test.png", request, image) != platform::ImageStatus::Ok) {
        state.SkipWithError("no test texture");
        return;
    }
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.Width(), image.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.levels[0].data.data());
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glDisable(GL_FOG);
    glDisable(GL_STENCIL_TEST);
    glViewport(0, 0, kWidth, kHeight);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(-kWidth / 2.0, kWidth / 2.0, -kHeight / 2.0, kHeight / 2.0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // The vertices of the sprite's directional frame, as the entities show it.
    CRenderer* const renderer = g_rendererCache->GetRenderer("data/specialfx/test_sprite.rs");
    const CRendererSubFrame* const sub = renderer->GetSubFrame(2, 0);
    if (!sub || sub->vertices.size() < 4) {
        state.SkipWithError("no sprite frame");
        return;
    }
    float quad[4][5];
    for (int v = 0; v < 4; ++v) {
        const CRendererVertex& from = sub->vertices[static_cast<std::size_t>(v)];
        quad[v][0] = from.x, quad[v][1] = from.y, quad[v][2] = 0, quad[v][3] = from.u, quad[v][4] = from.v;
    }
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, 5 * sizeof(float), &quad[0][0]);
    glTexCoordPointer(2, GL_FLOAT, 5 * sizeof(float), &quad[0][3]);
    glColor4f(1, 1, 1, 1);
    const auto positions = Positions(count);
    platform::Window& window = *g_setup->window;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        for (const auto& [x, y] : positions) {
            glLoadIdentity();
            glTranslatef(x, y, 0);
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        }
        window.SwapBuffers();
    }
    Record(state, 1, std::chrono::steady_clock::now() - start);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glDeleteTextures(1, &texture);
    glPopClientAttrib();
    glPopAttrib();
}
BENCHMARK(PlainGLQuads)->Arg(500)->Arg(4000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        std::printf("sprite_bench: no DISPLAY, nothing measured\n");
        return 0;
    }
    // A scratch folder for the engine's files, seeing the sample data.
    const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "korva_sprite_bench";
    std::filesystem::remove_all(scratch);
    std::filesystem::create_directories(scratch / "save");
    std::filesystem::create_directory_symlink(std::filesystem::path(KORVA_SOURCE_DIR) / "data",
                                              scratch / "data");
    std::filesystem::current_path(scratch);

    CSetup setup;
    platform::WindowSettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.title = "sprite bench";
    std::string error;
    setup.window = platform::Window::Create(settings, error);
    if (!setup.window) {
        std::printf("sprite_bench: no window (%s), nothing measured\n", error.c_str());
        return 0;
    }
    setup.engine = std::make_unique<CEngine>();
    setup.engine->GetSettings().SetDisplaySettings(0, 0, 2, 1, 1,
                                                   0); // 640x480 windowed, 32-bit textures, linear filter
    CreateResourceCaches();
    setup.graphics = std::make_unique<CGraphicsSystem>(*setup.engine, setup.window.get());
    if (!setup.graphics->Start()) {
        std::printf("sprite_bench: no graphics device, nothing measured\n");
        return 0;
    }
    setup.graphics->Resume();
    g_graphics = setup.graphics.get();
    g_setup = &setup;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    for (int count : {500, 4000}) {
        const double engine = g_fps[{0, count}], plain = g_fps[{1, count}];
        if (engine > 0 && plain > 0)
            std::printf("%d sprites: engine %.1f fps, plain GL %.1f fps, engine / plain = %.2f\n", count,
                        engine, plain, engine / plain);
    }
    g_setup = nullptr;
    g_graphics = nullptr;
    setup.graphics->Shutdown();
    setup.graphics.reset();
    DestroyResourceCaches();
    setup.engine.reset();
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    std::filesystem::remove_all(scratch);
    return 0;
}
