// What a level's walls cost in memory: a slot folder's renderer of 2^20
// walls (the most a renderer holds; about 26 MB of text), named by the 64
// entities of a level that stand one over the other, loaded as the game
// loads a level; then the first of them takes the full collision test,
// which asks after the walls of each of the others. The peak memory is
// read from the outside:
//
//   /usr/bin/time -v ./bench/wall_memory_bench
#include "bench/bench_level_files.h"
#include "core/entities/entity.h"
#include "core/resources/resource_caches.h"
#include "tests/support/globals_only_game.h"
#include "tests/support/installed_level_services.h"
#include "world/level/level.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int kEntities = 64;
constexpr int kSide = 4096;
constexpr const char* kRenderer = "save/save1/walls.rs";

void LevelOfOneRendererOfManyWalls(benchmark::State& state) {
    const CBenchFolder folder;
    CSilentHost host;
    CCoreHost* const previousHost = SetCoreHost(&host);
    WriteBenchFile(kRenderer, ManyWallsRendererText(kSide));
    const std::vector<SBenchEntity> entities(kEntities, SBenchEntity{kRenderer, kSide / 2, -kSide / 2});
    WriteBenchFile("save/save1/walls.ls", BenchLevelText(entities, kSide));
    const CGlobalsOnlyGame game(8192);
    const CInstalledLevelServices services;
    int walls = 0;
    for (auto _ : state) {
        CreateResourceCaches();
        {
            CLevel level;
            CEntity* const first =
                LoadBenchLevel(level, "save/save1/walls.ls") ? level.FindEntity("struc_bench0") : nullptr;
            if (!first) {
                state.SkipWithError("the level did not load");
                break;
            }
            benchmark::DoNotOptimize(first->CollidesWithBounds());
            walls = first->GetRendererWallCount();
        }
        PurgeResourceCaches();
        DestroyResourceCaches();
    }
    state.counters["entities"] = kEntities;
    state.counters["walls"] = walls;
    SetCoreHost(previousHost);
}

} // namespace

BENCHMARK(LevelOfOneRendererOfManyWalls)->Iterations(1)->Unit(benchmark::kMillisecond);
