// What the walls drawn for developers cost: a slot's globals may hold
// `draw_walls "1"`, and a slot's renderer may hold 2^20 walls. A level of
// 256 entities of one such renderer, all in view, loaded as the game loads
// a level; each iteration is one drawing of the level (headless: the
// entities and the debug lines reach no device, the lines are emptied
// after each drawing as the scene empties them).
//
//   ./bench/debug_walls_bench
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

constexpr int kEntities = 256;
constexpr int kSide = 4096;

void DrawWallsOfManyEntities(benchmark::State& state) {
    const CBenchFolder folder;
    CSilentHost host;
    CCoreHost* const previousHost = SetCoreHost(&host);
    const std::string path = WriteManyWallsLevel(kEntities, kSide);
    CGlobalsOnlyGame game(8192);
    game.GetGlobals().GetVariable("draw_walls")->SetString("1");
    const CInstalledLevelServices services;
    CreateResourceCaches();
    {
        CLevel level;
        if (!LoadBenchLevel(level, path)) {
            state.SkipWithError("the level did not load");
        } else {
            level.SetPosition(kSide / 2, -kSide / 2, -400.0f);
            int lines = 0;
            for (auto _ : state) {
                level.Draw();
                lines = level.GetDebugVertexCount() / 2;
                level.ClearDebugLines();
            }
            state.counters["entities"] = kEntities;
            state.counters["debug_lines"] = lines;
        }
    }
    PurgeResourceCaches();
    DestroyResourceCaches();
    SetCoreHost(previousHost);
}

} // namespace

BENCHMARK(DrawWallsOfManyEntities)->Iterations(3)->Unit(benchmark::kMillisecond);
