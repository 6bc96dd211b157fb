// What a game keeps while it goes round the levels of a saved game whose
// levels each name large renderers of the slot's own: a slot of 8 levels,
// none seen at an angle, each naming 6 renderers of 2^20 walls (about 26 MB
// of text each, 48 files in all), loaded as the load page loads it and then
// changed round from level to level every three ticks, twice round. Each
// level reads what its bytes from save/ allow (4 of its 6 renderers); a
// level not seen at an angle purges no cache when it is entered, so what the
// game keeps of the levels left behind is bounded by the caches alone. The
// counters give the resident memory after each round and at its peak; the
// peak is read from the outside as well:
//
//   /usr/bin/time -v ./bench/slot_level_round_bench
#include "bench/bench_level_files.h"
#include "core/entities/entity.h"
#include "core/resources/resource_caches.h"
#include "core/resources/renderer_cache.h"
#include "runtime/engine.h"
#include "tests/support/installed_level_services.h"
#include "tests/support/process_memory.h"
#include "world/game/game.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kLevels = 8;
constexpr int kRenderersPerLevel = 6;
constexpr int kSide = 4096;
constexpr int kTicksPerLevel = 3;
constexpr int kRounds = 2;

// The most resident memory the process has had, from /proc/self/status.
std::int64_t PeakResidentBytes() {
    std::ifstream status("/proc/self/status");
    std::string name;
    while (status >> name) {
        if (name == "VmHWM:") {
            std::int64_t kilobytes = 0;
            status >> kilobytes;
            return kilobytes * 1024;
        }
        status.ignore(1 << 10, '\n');
    }
    return 0;
}

std::string LevelName(int level) { return "round" + std::to_string(level); }

// The slot's level states and renderers, the running game's globals
// listing them, with the player in the first.
void WriteSlot(CGame& game) {
    for (int level = 0; level < kLevels; ++level) {
        std::vector<SBenchEntity> entities;
        for (int i = 0; i < kRenderersPerLevel; ++i) {
            const int shift = level * kRenderersPerLevel + i;
            const std::string renderer = "save/save1/walls" + std::to_string(shift) + ".rs";
            WriteBenchFile(renderer, ManyWallsRenderer(kSide, shift));
            entities.push_back(SBenchEntity{renderer, kSide / 2, -kSide / 2});
        }
        WriteBenchFile("save/save1/" + LevelName(level) + ".ls", BenchLevelText(entities, kSide));
    }
    for (int level = 0; level < kLevels; ++level)
        game.GetVariable("ls", level)->SetString(LevelName(level));
    game.GetVariable("currentlevel")->SetString(LevelName(0));
    const UniqueFile file = OpenFile("save/save1/globals.gs", "w");
    if (file)
        game.SaveVariables(file.get());
}

void SlotLevelsChangedRound(benchmark::State& state) {
    const CBenchFolder folder;
    std::filesystem::create_directory_symlink(KORVA_SOURCE_DIR "/data", "data");
    const CInstalledLevelServices services;
    CreateResourceCaches();
    {
        const auto engine = std::make_unique<CEngine>();
        engine->CreateProcesses();
        {
            CGame game;
            WriteSlot(game);
            std::vector<double> resident;
            int read = 0;
            for (auto _ : state) {
                if (!game.LoadGame("save1")) {
                    state.SkipWithError("the slot did not load");
                    break;
                }
                for (int round = 0; round < kRounds; ++round) {
                    for (int step = 1; step <= kLevels; ++step) {
                        game.GetVariable("nextlevel")->SetString(LevelName(step % kLevels));
                        game.ChangeLevel();
                        for (int tick = 0; tick < kTicksPerLevel; ++tick)
                            engine->UpdateProcesses();
                    }
                    resident.push_back(static_cast<double>(ResidentBytes()));
                }
                read = 0;
                if (CProcess* const level = engine->FindProcess("game"))
                    for (int i = 0; i < kRenderersPerLevel; ++i)
                        if (const CEntity* const entity =
                                level->FindEntity("struc_bench" + std::to_string(i)))
                            read += entity->GetRendererWallCount() > 0 ? 1 : 0;
            }
            for (std::size_t round = 0; round < resident.size(); ++round)
                state.counters["resident_MB_round" + std::to_string(round + 1)] = resident[round] / (1 << 20);
            state.counters["peak_resident_MB"] = static_cast<double>(PeakResidentBytes()) / (1 << 20);
            state.counters["renderers_read_last_level"] = read;
            state.counters["renderers_cached"] = g_rendererCache ? g_rendererCache->GetCount() : 0;
        }
        engine->DestroyProcesses();
    }
    PurgeResourceCaches();
    DestroyResourceCaches();
}

} // namespace

BENCHMARK(SlotLevelsChangedRound)->Iterations(1)->Unit(benchmark::kMillisecond);
