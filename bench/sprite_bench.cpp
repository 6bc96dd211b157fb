// Frames per second of a screen full of sprite entities (the sample
// sprite, a directional frame with an alpha-ramped texture) drawn through
// the engine's scene set-up and entity drawing, against the same quads
// drawn by a minimal fixed-function OpenGL loop in the same window. Needs
// a display (Mesa's software renderer under Xvfb is what it was made for);
// without DISPLAY it says so and does nothing.
//
//   DISPLAY=:1 ./bench/sprite_bench
#include "bench/plain_gl_loop.h"
#include "core/entities/entity.h"
#include "core/entities/process.h"
#include "core/entity_hooks.h"
#include "core/resources/resource_caches.h"
#include "platform/image/image.h"
#include "platform/window.h"
#include "runtime/engine.h"
#include "runtime/graphics/entity_drawing.h"
#include "runtime/graphics/graphics_system.h"
#include "runtime/graphics/scene.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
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

void Record(benchmark::State& state, int kind, std::chrono::steady_clock::duration spent) {
    const double seconds = std::chrono::duration<double>(spent).count();
    const double fps = seconds > 0 ? static_cast<double>(state.iterations()) / seconds : 0.0;
    state.counters["fps"] = fps;
    g_fps[{kind, static_cast<int>(state.range(0))}] = fps;
}

// A screen process with the sprites as entities, drawn through the
// engine's scene set-up and entity drawing.
class CSpriteScene {
public:
    // faded: the sprites take alphas from 0.1 to 1 in turns.
    explicit CSpriteScene(int count, bool faded = false) {
        process_.SetView(0, 0, 1, 1, 0.75f);
        process_.SetPosition(0, 0, -kWidth / 2.0f);
        char key[32];
        int i = 0;
        for (const auto& [x, y] : SpritePlaces(count, kWidth, kHeight)) {
            std::snprintf(key, sizeof key, "sprite%05d", i++);
            auto* entity = new CEntity(&process_);
            process_.AddEntity(key, entity);
            entity->SetRenderer("data/specialfx/test_sprite.rs");
            entity->SetAnimation(1); // the directional frame
            entity->SetPosition(x, y, 0);
            if (faded)
                entity->SetAlpha(static_cast<float>(i % 10 + 1) / 10.0f);
        }
        previous_ = SetEntityHooks(&g_setup->hooks);
    }
    ~CSpriteScene() { SetEntityHooks(previous_); }
    void DrawFrame(bool present = true) {
        g_setup->graphics->BeginFrame();
        BeginProcessScene(process_);
        process_.Draw();
        EndProcessScene();
        if (present)
            g_setup->window->SwapBuffers();
    }

private:
    CProcess process_;
    CEntityHooks* previous_ = nullptr;
};

void EntitySprites(benchmark::State& state) {
    CSpriteScene scene(static_cast<int>(state.range(0)));
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        scene.DrawFrame();
    Record(state, 0, std::chrono::steady_clock::now() - start);
}
BENCHMARK(EntitySprites)->Arg(500)->Arg(4000)->Unit(benchmark::kMillisecond);

// The same quads drawn by the platform's minimal fixed-function loop.
void PlainGLQuads(benchmark::State& state) {
    CPlainGLLoop quads(*g_setup->window, static_cast<int>(state.range(0)), kWidth, kHeight);
    if (!quads.IsReady()) {
        state.SkipWithError("no test texture or sprite frame");
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        quads.DrawFrame();
    Record(state, 1, std::chrono::steady_clock::now() - start);
}
BENCHMARK(PlainGLQuads)->Arg(500)->Arg(4000)->Unit(benchmark::kMillisecond);

// The two loops in turns, a few frames each, so that both see the same
// machine (other work on it slows both alike): engine frames per second
// over plain frames per second, by wall-clock and by processor time.
SFrameTimes InterleavedRatio(int count, int rounds, int frames) {
    SFrameTimes engine, plain;
    for (int round = 0; round < rounds; ++round) {
        {
            CSpriteScene scene(count);
            scene.DrawFrame();
            const SFrameTimes spent = TimeFrames(frames, [&scene] { scene.DrawFrame(); });
            engine += spent;
        }
        {
            CPlainGLLoop quads(*g_setup->window, count, kWidth, kHeight);
            if (!quads.IsReady())
                return {};
            quads.DrawFrame();
            const SFrameTimes spent = TimeFrames(frames, [&quads] { quads.DrawFrame(); });
            plain += spent;
        }
    }
    return {plain.wall / engine.wall, plain.processor / engine.processor};
}

// A checksum of the engine's picture of the sprites: drawing faster must
// not change a pixel.
std::uint32_t EngineFrameChecksum(int count, bool faded) {
    CSpriteScene scene(count, faded);
    scene.DrawFrame(false);
    platform::Image frame;
    if (!g_setup->graphics->GetDevice()->ReadBackBuffer(frame))
        return 0;
    std::uint32_t hash = 2166136261u;
    for (const std::uint8_t byte : frame.data)
        hash = (hash ^ byte) * 16777619u;
    g_setup->window->SwapBuffers();
    return hash;
}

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
        const SFrameTimes ratio = InterleavedRatio(count, 12, count > 1000 ? 4 : 20);
        std::printf("%d sprites, the loops in turns: engine / plain = %.2f (by processor time %.2f); engine "
                    "frame checksums %08x, faded %08x\n",
                    count, ratio.wall, ratio.processor, EngineFrameChecksum(count, false),
                    EngineFrameChecksum(count, true));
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
