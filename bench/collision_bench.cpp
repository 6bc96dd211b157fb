// Collision tests for one mover among a level's walled entities (the sample
// crate: four walls), spread over a square field 100 units apart: the full
// test, the walls-only test, a swept path test, a thick segment test and a
// motion step, at 500 and 4000 entities and with a full entity table (a
// process holds at most 4096 entities, the mover among them, so a larger
// level cannot be built). Run from the repository's top folder (the
// renderer names its textures from there).
#include "core/entities/entity.h"
#include "core/entities/process.h"
#include "core/resources/resource_caches.h"
#include "fuzz/quiet_host.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr const char* kCrate = "data/models/test_crate.rs";
constexpr int kFullTable = CProcess::kEntityCapacity - 1;

struct Field {
    explicit Field(int count) {
        std::filesystem::current_path(KORVA_SOURCE_DIR);
        CreateResourceCaches();
        process = std::make_unique<CProcess>();
        process->EnableCollisionList();
        // Crates on a grid 100 units apart, inside a play area that holds them all.
        count = std::min(count, kFullTable);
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
        // In the middle of the field, between four crates.
        const float middle = (side / 2) * 100.0f + 50.0f;
        mover->SetPosition(middle, middle, 0.0f);
        process->AddEntity("mover", mover);
    }
    ~Field() {
        process.reset();
        DestroyResourceCaches();
    }
    void Count(benchmark::State& state) const {
        state.SetItemsProcessed(state.iterations());
        state.counters["entities"] = process->GetCollisionEntityCount();
    }
    CQuietHost host{EFatalBoxes::Noted};
    std::unique_ptr<CProcess> process;
    CEntity* mover = nullptr;
};

void FullTest(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(field.mover->CollidesWithBounds());
    field.Count(state);
}

void WallsOnlyTest(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(field.mover->CollidesWithBoundsAt());
    field.Count(state);
}

void PathTest(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)));
    const float x = field.mover->GetPositionX() + 40.0f;
    const float y = field.mover->GetPositionY() + 10.0f;
    for (auto _ : state)
        benchmark::DoNotOptimize(field.mover->IsPathBlocked(x, y, true));
    field.Count(state);
}

// A line of sight 300 units long across a few crates.
void SegmentTest(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)));
    CEntity* hits[8] = {};
    const float x = field.mover->GetPositionX(), y = field.mover->GetPositionY();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            field.mover->FindEntityHitBySegment(x, y, x + 300.0f, y + 120.0f, true, hits, 8));
    field.Count(state);
}

// One tick of a mover walking to and fro along a free lane between two rows
// of crates: the motion step, the new bounds and the full test.
void MoveStep(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)));
    CEntity& mover = *field.mover;
    const float x = mover.GetPositionX(), y = mover.GetPositionY();
    int tick = 0;
    for (auto _ : state) {
        if (tick++ % 20 == 0)
            mover.MoveTo(tick % 40 < 20 ? x + 200.0f : x, y, 0.0f, 10.0f, 0.0f);
        mover.Update(false);
    }
    field.Count(state);
}

void Sizes(benchmark::internal::Benchmark* bench) { bench->Arg(500)->Arg(4000)->Arg(kFullTable); }

} // namespace

BENCHMARK(FullTest)->Apply(Sizes);
BENCHMARK(WallsOnlyTest)->Apply(Sizes);
BENCHMARK(PathTest)->Apply(Sizes);
BENCHMARK(SegmentTest)->Apply(Sizes);
BENCHMARK(MoveStep)->Apply(Sizes);
