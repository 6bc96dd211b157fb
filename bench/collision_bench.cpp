// Collision tests for one mover among a level's walled entities (the sample
// crate: four walls), spread over a square field: the full test, the
// walls-only test and a swept path test per iteration, at 500 and 4000
// entities. Run from the repository's top folder (the renderer names its
// textures from there).
#include "core/entity.h"
#include "core/process.h"
#include "core/resource_caches.h"
#include "fuzz/quiet_host.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr const char* kCrate = "data/models/test_crate.rs";

struct Field {
    explicit Field(int count) {
        std::filesystem::current_path(KORVA_SOURCE_DIR);
        CreateResourceCaches();
        process = std::make_unique<CProcess>();
        process->EnableCollisionList();
        // Crates on a grid 100 units apart, inside a play area that holds them all.
        const int side = static_cast<int>(std::ceil(std::sqrt(count)));
        process->GetVariable("boundx1")->SetFloat(-200.0f);
        process->GetVariable("boundy1")->SetFloat(-200.0f);
        process->GetVariable("boundx2")->SetFloat(side * 100.0f + 200.0f);
        process->GetVariable("boundy2")->SetFloat(side * 100.0f + 200.0f);
        for (int i = 0; i < count; ++i) {
            auto* crate = new CEntity(process.get());
            crate->SetRenderer(kCrate);
            crate->SetPosition((i % side) * 100.0f, (i / side) * 100.0f, 0.0f);
            process->AddEntity("crate", i, crate);
        }
        mover = new CEntity(process.get());
        mover->SetRenderer(kCrate);
        mover->SetPosition(side * 50.0f + 50.0f, side * 50.0f + 50.0f, 0.0f);
        process->AddEntity("mover", mover);
    }
    ~Field() {
        process.reset();
        DestroyResourceCaches();
    }
    CQuietHost host;
    std::unique_ptr<CProcess> process;
    CEntity* mover = nullptr;
};

void FullTest(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(field.mover->CollidesWithBounds());
    state.SetItemsProcessed(state.iterations());
}

void WallsOnlyTest(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(field.mover->CollidesWithBoundsAt());
    state.SetItemsProcessed(state.iterations());
}

void PathTest(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)));
    const float x = field.mover->GetPositionX() + 40.0f;
    const float y = field.mover->GetPositionY() + 10.0f;
    for (auto _ : state)
        benchmark::DoNotOptimize(field.mover->IsPathBlocked(x, y, true));
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(FullTest)->Arg(500)->Arg(4000);
BENCHMARK(WallsOnlyTest)->Arg(500)->Arg(4000);
BENCHMARK(PathTest)->Arg(500)->Arg(4000);
