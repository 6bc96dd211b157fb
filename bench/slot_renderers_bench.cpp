// What a level costs whose entities each name a renderer file of their own
// in a slot folder: 40 distinct renderers of 2^20 walls each (about 26 MB of
// text each, a gigabyte in all), one entity each, loaded as the game loads a
// level. The level's reads from save/ are bounded in bytes, so only the
// first few are read; the rest stay empty. The load time is the benchmark's;
// the peak memory is read from the outside:
//
//   /usr/bin/time -v ./bench/slot_renderers_bench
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

constexpr int kRenderers = 40;
constexpr int kSide = 4096;

void LevelOfManyDistinctLargeRenderers(benchmark::State& state) {
    const CBenchFolder folder;
    CSilentHost host;
    CCoreHost* const previousHost = SetCoreHost(&host);
    std::vector<SBenchEntity> entities;
    for (int i = 0; i < kRenderers; ++i) {
        const std::string name = "save/save1/walls" + std::to_string(i) + ".rs";
        WriteBenchFile(name, ManyWallsRenderer(kSide, i));
        entities.push_back(SBenchEntity{name, kSide / 2, -kSide / 2});
    }
    WriteBenchFile("save/save1/walls.ls", BenchLevelText(entities, kSide));
    const CGlobalsOnlyGame game(8192);
    const CInstalledLevelServices services;
    long long walls = 0;
    int read = 0;
    for (auto _ : state) {
        CreateResourceCaches();
        {
            CLevel level;
            if (!LoadBenchLevel(level, "save/save1/walls.ls") || !level.FindEntity("struc_bench0")) {
                state.SkipWithError("the level did not load");
                break;
            }
            walls = 0;
            read = 0;
            for (int i = 0; i < kRenderers; ++i) {
                const CEntity* const entity = level.FindEntity("struc_bench" + std::to_string(i));
                const int count = entity ? entity->GetRendererWallCount() : 0;
                walls += count;
                read += count > 0 ? 1 : 0;
            }
        }
        PurgeResourceCaches();
        DestroyResourceCaches();
    }
    state.counters["renderers"] = kRenderers;
    state.counters["read"] = read;
    state.counters["walls"] = static_cast<double>(walls);
    SetCoreHost(previousHost);
}

} // namespace

BENCHMARK(LevelOfManyDistinctLargeRenderers)->Iterations(1)->Unit(benchmark::kMillisecond);
