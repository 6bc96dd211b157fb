// One tick of a level and the build of its draw list (which entities are
// near enough to draw, the texture wants around the view, the back-to-front
// sort), on a level of world objects and items on a square grid around the
// player, headless (no window, no sound); and one tick of a level of
// characters among walls, half of them fighting on two sides, the rest
// idling and walking; and the same level of 100 characters each showing
// condition icons, with 200 live effects (arrows crossing it among the
// walls, targeting sparks on their curves), ticked normally and frozen for
// a cast. Reported per tick and as a share of the tick's 33 ms.
//
//   ./bench/level_tick_bench
#include "bench/bench_engine_level.h"
#include "characters/character_services.h"
#include "characters/effects/effect_objects.h"
#include "characters/skills/targeted_skills.h"
#include "core/entities/entity.h"
#include "core/maths/random.h"
#include "core/script/script_scopes.h"
#include "core/variables/variable.h"
#include "player/player_services.h"
#include "runtime/engine.h"
#include "world/level/level.h"
#include "world/level/level_services.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr const char* kCrate = "data/models/test_crate.rs";
constexpr const char* kBody = "data/npcs/body.rs";
constexpr int kWarmUpTicks = 150;

struct CBenchLevel : CBenchEngine {
    // count world objects and items, or with characters that many characters
    // and a wall of crates between every other pair of rows.
    explicit CBenchLevel(int count, bool characters = false) {
        for (const auto& [name, value] : {std::pair{"player_present", "1"},
                                          {"camera_zoom", "400"},
                                          {"time_hour", "12"},
                                          {"time_ticloop", "30"},
                                          {"time_tic", "1000"}})
            game.GetGlobals().GetVariable(name)->SetString(value);
        const SBenchGrid grid(count);
        AddLevel(grid.size);
        if (characters)
            AddCharacters(count, grid);
        // Objects and items in turns, in rows across the level.
        for (int i = 0; i < count && !characters; ++i) {
            auto* const entity = new CEntity(level);
            entity->SetRenderer(kCrate);
            entity->GetVariable("light_showbyday")->SetBool(true);
            entity->GetVariable("light_showbynight")->SetBool(true);
            entity->SetPosition(grid.X(i), grid.Y(i), 0.0f);
            char key[32];
            std::snprintf(key, sizeof key, "%s%05d", i % 2 ? "item" : "obj", i);
            level->AddEntity(key, entity);
        }
        StartLevel();
    }
    void AddCharacters(int count, const SBenchGrid& grid) {
        for (int i = 0; i < count; ++i) {
            const float x = grid.X(i);
            const float y = grid.Y(i);
            auto* const npc = new CEntity(level);
            npc->SetRenderer(kBody);
            npc->SetPosition(x, y, 0.0f);
            const bool fighter = i % 2 == 0;
            for (const auto& [name, value] :
                 {std::pair{"light_showbyday", "1"},
                  {"light_showbynight", "1"},
                  {"health_totalmult", "30"},
                  {"sight_distance", "400"},
                  {"behavior", fighter ? "melee_fight" : (i % 4 == 1 ? "idle" : "random")},
                  {"side", fighter ? (i % 4 == 0 ? "ally" : "hostile") : "neutral"},
                  {"num_attacks", "1"},
                  {"attack_mindamage0", "1"},
                  {"attack_maxdamage0", "3"},
                  {"attack_lag0", "20"},
                  {"is_killable", "1"}})
                npc->GetVariable(name)->SetString(value);
            char key[32];
            std::snprintf(key, sizeof key, "npc%05d", i);
            level->AddEntity(key, npc);
            // A crate a little off every fourth character: walls to walk round.
            if (i % 4 == 3) {
                auto* const crate = new CEntity(level);
                crate->SetRenderer(kCrate);
                crate->GetVariable("light_showbyday")->SetBool(true);
                crate->GetVariable("light_showbynight")->SetBool(true);
                crate->SetPosition(x + SBenchGrid::kSpacing / 2.0f, y - SBenchGrid::kSpacing / 2.0f, 0.0f);
                std::snprintf(key, sizeof key, "struc%05d", i);
                level->AddEntity(key, crate);
            }
        }
    }
};

void LevelTick(benchmark::State& state) {
    CBenchLevel bench(static_cast<int>(state.range(0)));
    std::size_t drawn = 0;
    for (auto _ : state) {
        bench.level->Update();
        drawn = bench.level->BuildDrawList().size();
        benchmark::DoNotOptimize(drawn);
    }
    state.counters["drawn"] = static_cast<double>(drawn);
    ReportTickBudget(state);
}
BENCHMARK(LevelTick)->Arg(500)->Arg(4000)->Unit(benchmark::kMicrosecond);

void CharacterTick(benchmark::State& state) {
    CBenchLevel bench(static_cast<int>(state.range(0)), true);
    // The first seconds of play set every fighter up once (its attack slots,
    // ranges and counters); the ticks measured are the ones after it.
    for (int tick = 0; tick < kWarmUpTicks; ++tick)
        bench.level->Update();
    for (auto _ : state)
        bench.level->Update();
    ReportTickBudget(state);
}
BENCHMARK(CharacterTick)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

// Keeps 200 effects alive: three arrows for every targeting spark, shot and
// cast from one character at another across the level.
class CEffectLoad {
public:
    static constexpr int kEffects = 200;
    static constexpr int kCharacters = 100;

    explicit CEffectLoad(CLevel& level) : level_(level) {
        for (int i = 0; i < kCharacters; ++i) {
            CEntity* const npc = Character(i);
            npc->GetVariable("state_curse")->SetInt(1000000);
            npc->GetVariable("state_slow")->SetInt(1000000);
            npc->GetVariable("health_totalmult")->SetInt(1000000);
            npc->GetVariable("health_total")->SetInt(1000000);
        }
    }
    void TopUp() {
        std::vector<std::string> alive;
        for (const std::string& key : keys_)
            if (level_.FindEntity(key))
                alive.push_back(key);
        keys_.swap(alive);
        while (static_cast<int>(keys_.size()) < kEffects) {
            CEntity* const from = Character(next_ % kCharacters);
            CEntity* const to = Character((next_ * 37 + 11) % kCharacters);
            ++next_;
            if (next_ % 4 == 0) {
                const int before = VariableInt(LevelGlobals(), "skill_number");
                CreateTargetingEffect(level_, *from, *to, "SLOW", 1);
                level_.GetVariable("wait")->SetInt(0);
                keys_.push_back("sfxSkill" + std::to_string(before + 1));
            } else if (CEntity* const arrow = CreateEffect(level_, *from, to, "arrow", "")) {
                arrow->GetVariable("damage")->SetInt(0);
                keys_.push_back(std::string(VariableText(*arrow, "name")));
            }
        }
    }

private:
    CEntity* Character(int i) {
        char key[32];
        std::snprintf(key, sizeof key, "npc%05d", i);
        return level_.FindEntity(key);
    }
    CLevel& level_;
    std::vector<std::string> keys_;
    int next_ = 0;
};

void EffectTick(benchmark::State& state) {
    CBenchLevel bench(CEffectLoad::kCharacters, true);
    CEffectLoad load(*bench.level);
    const bool frozen = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        load.TopUp();
        if (frozen)
            bench.level->HoldStill(50);
        state.ResumeTiming();
        bench.level->Update();
    }
    ReportTickBudget(state);
}
// 0: the normal tick; 1: the tick frozen for a cast.
BENCHMARK(EffectTick)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // A scratch folder for the engine's files, seeing the sample data.
    const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "korva_level_tick_bench";
    std::filesystem::remove_all(scratch);
    std::filesystem::create_directories(scratch / "save");
    std::filesystem::create_directory_symlink(std::filesystem::path(KORVA_SOURCE_DIR) / "data",
                                              scratch / "data");
    std::filesystem::current_path(scratch);
    SeedRandom(1);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::filesystem::current_path(std::filesystem::temp_directory_path());
    std::filesystem::remove_all(scratch);
    return 0;
}
