// The level's path grid: FindPath across open ground and across a level
// cluttered with wall blocks (one cell in seven, placed by a fixed
// sequence), FindRoute to the far side of the level, and the grid build
// (blocked cells, zones and zone routes) for both. Levels are square, the
// side given in cells (40 units each). Run from the repository's top folder
// (the renderer names its textures from there).
#include "core/entities/entity.h"
#include "core/entities/process.h"
#include "core/resources/resource_caches.h"
#include "fuzz/quiet_host.h"
#include "world/paths/path_grid.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr const char* kCrate = "data/models/test_crate.rs";

float CentreX(int cx) { return (cx + 0.5f) * 40.0f; }
float CentreY(int cy) { return -(cy + 0.5f) * 40.0f; }

struct Level {
    Level(int side, bool cluttered) {
        std::filesystem::current_path(KORVA_SOURCE_DIR);
        CreateResourceCaches();
        process = std::make_unique<CGenericProcess>();
        process->EnableCollisionList();
        process->GetVariable("boundx1")->SetFloat(0);
        process->GetVariable("boundy2")->SetFloat(0);
        process->GetVariable("boundx2")->SetFloat(side * 40.0f);
        process->GetVariable("boundy1")->SetFloat(-side * 40.0f);
        std::uint32_t seed = 12345;
        int blocks = 0;
        for (int cx = 0; cx < side && cluttered; ++cx) {
            for (int cy = 0; cy < side; ++cy) {
                seed = seed * 1664525u + 1013904223u;
                // Keep the rows the movers walk along free at both ends.
                const bool nearEnds = cy >= side / 2 - 1 && cy <= side / 2 + 1 && (cx < 4 || cx > side - 5);
                if ((seed >> 16) % 7 != 0 || nearEnds)
                    continue;
                auto* block = new CEntity(process.get());
                block->SetRenderer(kCrate);
                block->SetScale(1.25f, 1.25f, 1.25f);
                block->SetPosition(CentreX(cx), CentreY(cy), 0);
                process->AddEntity("block", blocks++, block);
            }
        }
    }
    ~Level() {
        grid.reset();
        process.reset();
        DestroyResourceCaches();
    }
    void BuildGrid() { grid = std::make_unique<CPathGrid>(*process); }
    CEntity* AddMover(int cx, int cy) {
        auto* mover = new CEntity(process.get());
        mover->SetRenderer(kCrate);
        mover->SetScale(0.5f, 0.5f, 0.5f);
        mover->SetPosition(CentreX(cx), CentreY(cy), 0);
        process->AddEntity("mover", mover);
        return mover;
    }

    CQuietHost host{EFatalBoxes::Noted};
    std::unique_ptr<CProcess> process;
    std::unique_ptr<CPathGrid> grid;
};

// A search toward a point along the middle row, as many cells away as the
// second argument gives.
void FindPath(benchmark::State& state, bool cluttered) {
    const int side = static_cast<int>(state.range(0));
    const int cells = static_cast<int>(state.range(1));
    Level level(side, cluttered);
    level.BuildGrid();
    CEntity* const mover = level.AddMover(2, side / 2);
    const float x = CentreX(2 + cells), y = CentreY(side / 2);
    int found = 0;
    for (auto _ : state)
        found += level.grid->FindPath(mover, x, y);
    state.counters["found"] = benchmark::Counter(found, benchmark::Counter::kAvgIterations);
    state.counters["waypoints"] = mover->GetVariable("num_waypoints")->GetInt();
    state.counters["entities"] = level.process->GetCollisionEntityCount();
}

void FindPathOpen(benchmark::State& state) { FindPath(state, false); }
void FindPathCluttered(benchmark::State& state) { FindPath(state, true); }

// Across the whole level: the zone table sends the mover one zone on.
void FindRouteCluttered(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    Level level(side, true);
    level.BuildGrid();
    CEntity* const mover = level.AddMover(2, side / 2);
    const float x = CentreX(side - 3), y = CentreY(side / 2);
    int found = 0;
    for (auto _ : state)
        found += level.grid->FindRoute(mover, x, y);
    state.counters["found"] = benchmark::Counter(found, benchmark::Counter::kAvgIterations);
    state.counters["entities"] = level.process->GetCollisionEntityCount();
}

void BuildGrid(benchmark::State& state, bool cluttered) {
    Level level(static_cast<int>(state.range(0)), cluttered);
    for (auto _ : state)
        level.BuildGrid();
    state.counters["zones"] = level.grid->GetZoneTable().GetZoneCount();
    state.counters["entities"] = level.process->GetCollisionEntityCount();
}

void BuildGridOpen(benchmark::State& state) { BuildGrid(state, false); }
void BuildGridCluttered(benchmark::State& state) { BuildGrid(state, true); }

// Cluttered levels of 60, 150 and 165 cells a side hold about 550, 3300 and
// 3950 blocks; the last is close to the most a process's entity table holds
// (4096). Searches go 30 cells far, or 5 to 40 on the middle level.
void ClutteredSizes(benchmark::internal::Benchmark* bench) { bench->Arg(60)->Arg(150)->Arg(165); }

} // namespace

BENCHMARK(FindPathOpen)->Args({60, 30})->Args({150, 30})->Unit(benchmark::kMicrosecond);
BENCHMARK(FindPathCluttered)
    ->Args({60, 30})
    ->Args({150, 30})
    ->Args({165, 30})
    ->Args({150, 5})
    ->Args({150, 10})
    ->Args({150, 20})
    ->Args({150, 40})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(FindRouteCluttered)->Apply(ClutteredSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BuildGridOpen)->Arg(60)->Arg(150)->Arg(480)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildGridCluttered)->Arg(60)->Arg(150)->Unit(benchmark::kMillisecond);
