// What the benchmarks that tick a level headless share: the engine with its
// standard processes and a level as its "game", with the player's and the
// characters' services installed; the places of a square grid of entities
// on the level; and the share of the tick's 33 ms that an iteration takes.
#pragma once

#include "core/entities/entity.h"
#include "core/resources/resource_caches.h"
#include "core/variables/variable.h"
#include "runtime/engine.h"
#include "tests/support/globals_only_game.h"
#include "tests/support/installed_level_services.h"
#include "world/level/level.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <utility>

class CBenchEngine {
public:
    CBenchEngine() {
        CreateResourceCaches();
        engine = std::make_unique<CEngine>();
        engine->CreateProcesses();
    }
    ~CBenchEngine() {
        engine->DestroyProcesses();
        engine.reset();
        DestroyResourceCaches();
    }
    CBenchEngine(const CBenchEngine&) = delete;
    CBenchEngine& operator=(const CBenchEngine&) = delete;

    // The level as the engine's "game", its play area from 0 to `size`
    // across and from -size to 0 down.
    void AddLevel(float size) {
        engine->AddProcess("game", new CLevel);
        level = dynamic_cast<CLevel*>(engine->FindProcess("game"));
        for (const auto& [name, value] :
             {std::pair{"boundx1", 0.0f}, {"boundx2", size}, {"boundy1", -size}, {"boundy2", 0.0f}})
            level->GetVariable(name)->SetFloat(value);
        size_ = size;
    }
    // The entry in the middle of the play area, the player spawned at it,
    // and the level started.
    void StartLevel() {
        auto* const entry = new CEntity(level);
        entry->SetPosition(size_ / 2.0f, -size_ / 2.0f, 0.0f);
        level->AddEntity("entry0", entry);
        level->SpawnPlayerAndPopulate();
        level->StartLevel();
    }

    CGlobalsOnlyGame game{8192};
    CInstalledLevelServices services;
    std::unique_ptr<CEngine> engine;
    CLevel* level = nullptr;

private:
    float size_ = 0.0f;
};

// The places of `count` entities in rows kSpacing apart, and the side of
// the square play area around them.
struct SBenchGrid {
    static constexpr float kSpacing = 100.0f;

    explicit SBenchGrid(int count)
        : side(static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))))),
          size(static_cast<float>(side + 1) * kSpacing) {}
    float X(int i) const { return static_cast<float>(i % side + 1) * kSpacing; }
    float Y(int i) const { return -static_cast<float>(i / side + 1) * kSpacing; }

    int side;
    float size;
};

// Seconds per iteration over the tick's seconds, in per cent.
inline void ReportTickBudget(benchmark::State& state) {
    constexpr double kTickSeconds = 1.0 / 30.0;
    state.counters["budget_%"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kTickSeconds / 100.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
