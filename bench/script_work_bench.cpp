// What scripts that a level or a saved game brings can make one tick of the
// level cost: scripted characters whose running script is heavy, loops for
// ever, or cannot be loaded. Each benchmark is a level of characters placed
// on a grid (the engine, its standard processes and the level, with the
// player's and the characters' services installed, headless), ticked as the
// program ticks it:
//   HeavyExpressionTick  10 characters running
//                        "while (1) { x = <a balanced sum of 4,096 ones>; }";
//   LoopingTick          3,800 characters running "while (1) { }";
//   LoopingLogGrowth     the same level: the session log's growth over 60
//                        ticks (log_bytes), reported per tick as well;
//   UnloadableTick       2,000 characters naming a script file that cannot
//                        be loaded (64 kB without a script string), after
//                        two ticks that have seen them once.
// "steps/tick" and "steps/run" are the most script work one level tick and
// one run took while measured (core/script/script_work.h).
//
//   ./bench/script_work_bench
#include "bench/bench_engine_level.h"
#include "core/maths/random.h"
#include "core/script/script_work.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr const char* kBody = "data/npcs/body.rs";
constexpr const char* kHeavy = "data/bench/heavy.ai";
constexpr const char* kLooping = "data/bench/looping.ai";
constexpr const char* kUnloadable = "data/bench/unloadable.ai";

// "(S + S)" of two halves, down to single ones.
std::string BalancedSum(int ones) {
    if (ones == 1)
        return "1";
    return "(" + BalancedSum(ones / 2) + "+" + BalancedSum(ones - ones / 2) + ")";
}

void WriteScripts() {
    fs::create_directories("data/bench");
    std::ofstream(kHeavy) << "\"while (1) { x = " << BalancedSum(4096) << "; }\"";
    std::ofstream(kLooping) << "\"while (1) { }\"";
    std::ofstream(kUnloadable) << std::string(64 * 1024, 'x');
}

struct CScriptedLevel : CBenchEngine {
    CScriptedLevel(int count, const char* script) {
        for (const auto& [name, value] : {std::pair{"player_present", "1"},
                                          {"camera_zoom", "400"},
                                          {"time_hour", "12"},
                                          {"time_ticloop", "30"},
                                          {"time_tic", "1000"}})
            game.GetGlobals().GetVariable(name)->SetString(value);
        const SBenchGrid grid(count);
        AddLevel(grid.size);
        for (int i = 0; i < count; ++i) {
            auto* const npc = new CEntity(level);
            npc->SetRenderer(kBody);
            npc->SetPosition(grid.X(i), grid.Y(i), 0.0f);
            for (const auto& [name, value] : {std::pair{"light_showbyday", "1"},
                                              {"light_showbynight", "1"},
                                              {"behavior", "scripted"},
                                              {"running_script", script}})
                npc->GetVariable(name)->SetString(value);
            char key[32];
            std::snprintf(key, sizeof key, "npc%05d", i);
            level->AddEntity(key, npc);
        }
        StartLevel();
    }
    void Tick() { engine->UpdateProcesses(); }
};

std::uintmax_t LogBytes() {
    std::error_code error;
    const std::uintmax_t bytes = fs::file_size(CEngine::kSessionLogPath, error);
    return error ? 0 : bytes;
}

void Report(benchmark::State& state) {
    ReportTickBudget(state);
    state.counters["steps/tick"] = static_cast<double>(CScriptWork::GetMostInTick());
    state.counters["steps/run"] = static_cast<double>(CScriptWork::GetMostInRun());
}

void Ticks(benchmark::State& state, int count, const char* script, int warmUp) {
    CScriptedLevel bench(count, script);
    for (int tick = 0; tick < warmUp; ++tick)
        bench.Tick();
    CScriptWork::ForgetMost();
    for (auto _ : state)
        bench.Tick();
    Report(state);
}

void HeavyExpressionTick(benchmark::State& state) { Ticks(state, 10, kHeavy, 0); }
BENCHMARK(HeavyExpressionTick)->Iterations(1)->Unit(benchmark::kMillisecond);

void LoopingTick(benchmark::State& state) { Ticks(state, 3800, kLooping, 0); }
BENCHMARK(LoopingTick)->Iterations(1)->Unit(benchmark::kMillisecond);

void LoopingLogGrowth(benchmark::State& state) {
    constexpr int kTicks = 60;
    CScriptedLevel bench(3800, kLooping);
    std::uintmax_t grown = 0;
    for (auto _ : state) {
        const std::uintmax_t before = LogBytes();
        for (int tick = 0; tick < kTicks; ++tick)
            bench.Tick();
        // The engine writes what it holds back when its log closes.
        state.PauseTiming();
        bench.engine->DestroyProcesses();
        bench.engine.reset();
        grown = LogBytes() - before;
        bench.engine = std::make_unique<CEngine>();
        bench.engine->CreateProcesses();
        state.ResumeTiming();
    }
    state.counters["log_bytes"] = static_cast<double>(grown);
    state.counters["log_bytes/tick"] = static_cast<double>(grown) / kTicks;
}
BENCHMARK(LoopingLogGrowth)->Iterations(1)->Unit(benchmark::kMillisecond);

void UnloadableTick(benchmark::State& state) { Ticks(state, 2000, kUnloadable, 2); }
BENCHMARK(UnloadableTick)->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // A scratch folder for the engine's files and the scripts, seeing the
    // sample data through links.
    const fs::path scratch = fs::temp_directory_path() / "korva_script_work_bench";
    fs::remove_all(scratch);
    fs::create_directories(scratch / "save");
    fs::create_directories(scratch / "data");
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(KORVA_SOURCE_DIR) / "data"))
        fs::create_symlink(entry.path(), scratch / "data" / entry.path().filename());
    fs::current_path(scratch);
    WriteScripts();
    SeedRandom(1);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    fs::current_path(fs::temp_directory_path());
    fs::remove_all(scratch);
    return 0;
}
