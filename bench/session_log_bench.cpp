// What scripted characters can make the session log cost: a level of
// characters placed on a grid (the engine, its standard processes and the
// level, with the player's and the characters' services installed,
// headless), ticked as the program ticks it, with the engine's own log in
// a scratch folder:
//   MessageLinesTick     4 characters running
//                        "while (1) { Message('a\nb'); }";
//   FailingScriptsTick   4,000 characters, each with a script of its own
//                        that fails on every run (a division by zero);
//   StoppedLogTick       the 4 characters of MessageLinesTick with the log
//                        already at its limit (a tick after its stop).
// "log_bytes/tick" is what the log grew by over the ticks measured, the
// lines the engine holds back written when it closes.
//
//   ./bench/session_log_bench
#include "bench/bench_engine_level.h"
#include "bench/bench_level_files.h"
#include "core/maths/random.h"
#include "runtime/session_log.h"
#include "tests/world/builtin_script_game.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr const char* kBody = "data/npcs/body.rs";
constexpr const char* kMessages = "data/bench/messages.ai";
constexpr int kFailingScripts = 4000;

std::string FailingScript(int i) {
    char path[64];
    std::snprintf(path, sizeof path, "data/bench/failing%04d.ai", i);
    return path;
}

void WriteScripts() {
    fs::create_directories("data/bench");
    std::ofstream(kMessages) << "\"while (1) { Message('a\\nb'); }\"";
    for (int i = 0; i < kFailingScripts; ++i)
        std::ofstream(FailingScript(i)) << "\"x = " << i << " / 0;\"";
}

// The characters, the i-th running the script named by `script`, with the
// game's built-ins.
struct CScriptedLevel : CBenchEngine {
    CScriptedLevel(int count, const std::function<std::string(int)>& script) {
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
            for (const char* shown : {"light_showbyday", "light_showbynight"})
                npc->GetVariable(shown)->SetString("1");
            npc->GetVariable("behavior")->SetString("scripted");
            npc->GetVariable("running_script")->SetString(script(i));
            char key[32];
            std::snprintf(key, sizeof key, "npc%05d", i);
            level->AddEntity(key, npc);
        }
        StartLevel();
    }
    void Tick() { engine->UpdateProcesses(); }

    // The game's own built-ins for the scripts.
    CBuiltinScriptGame builtins{game.GetGlobals()};
};

std::uintmax_t LogBytes() {
    std::error_code error;
    const std::uintmax_t bytes = fs::file_size(CEngine::kSessionLogPath, error);
    return error ? 0 : bytes;
}

// Ticks the level as measured; the log's growth over them, reported per tick.
void TickAndWeighTheLog(benchmark::State& state, int count, const std::function<std::string(int)>& script) {
    fs::remove(CEngine::kSessionLogPath);
    std::uintmax_t grown = 0;
    {
        CScriptedLevel bench(count, script);
        // The first tick loads the scripts.
        bench.Tick();
        const std::uintmax_t before = LogBytes();
        for (auto _ : state)
            bench.Tick();
        bench.engine->DestroyProcesses();
        bench.engine.reset();
        grown = LogBytes() - before;
        bench.engine = std::make_unique<CEngine>();
        bench.engine->CreateProcesses();
    }
    state.counters["log_bytes/tick"] = static_cast<double>(grown) / static_cast<double>(state.iterations());
    ReportTickBudget(state);
}

void MessageLinesTick(benchmark::State& state) {
    TickAndWeighTheLog(state, 4, [](int) { return std::string(kMessages); });
}
BENCHMARK(MessageLinesTick)->Iterations(10)->Unit(benchmark::kMillisecond);

void FailingScriptsTick(benchmark::State& state) {
    TickAndWeighTheLog(state, kFailingScripts, FailingScript);
}
BENCHMARK(FailingScriptsTick)->Iterations(10)->Unit(benchmark::kMillisecond);

void StoppedLogTick(benchmark::State& state) {
    // A log at its limit, as sixteen megabytes of lines leave it (sparse).
    fs::remove(CEngine::kSessionLogPath);
    std::ofstream(CEngine::kSessionLogPath).close();
    fs::resize_file(CEngine::kSessionLogPath, CSessionLog::kMostBytes);
    CScriptedLevel bench(4, [](int) { return std::string(kMessages); });
    bench.Tick();
    for (auto _ : state)
        bench.Tick();
    ReportTickBudget(state);
}
BENCHMARK(StoppedLogTick)->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // A folder of its own for the engine's files and the scripts, seeing
    // the sample data through links.
    const CBenchFolder folder;
    fs::create_directories("save/");
    fs::create_directories("data/");
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(KORVA_SOURCE_DIR) / "data"))
        fs::create_symlink(entry.path(), fs::path("data") / entry.path().filename());
    WriteScripts();
    SeedRandom(1);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
