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
//                        two ticks that have seen them once;
//   SharedScriptFirstTick
//                        400 characters naming one 64 kB script (a return,
//                        then statements to the end of the file): the first
//                        tick, which loads them all;
//   HeavyTermsTicks      40 characters of one 64 kB script
//                        "while (1) { x = <a balanced sum of 16,000 ones>; }":
//                        twelve ticks, in which every one of them runs;
//   SwappingScriptsTick  200 characters whose 64 kB scripts set
//                        running_script to the next one's file: a tick after
//                        ten, every character loading another file each tick;
//   RenamedTurns         12 characters whose script gives them all one name
//                        and never ends: the fewest and the most runs one of
//                        them had in 60 ticks;
//   StepLimitReach       the largest N for which each loop of a table
//                        finishes within one run (no level: a run of its own);
//   HeaviestTick/<name>  twenty characters running one of the heaviest
//                        loops a slot's script can write: a tick after two
//                        (NewLocals: each run makes a thousand locals, then
//                        ends).
// "steps/tick" and "steps/run" are the most script work one level tick and
// one run took while measured (core/script/script_work.h). Peak memory is
// read from outside, one benchmark at a time:
//
//   ./bench/script_work_bench
//   /usr/bin/time -v ./bench/script_work_bench --benchmark_filter=HeavyTermsTicks
#include "bench/bench_engine_level.h"
#include "core/maths/random.h"
#include "core/script/script.h"
#include "core/script/script_code.h"
#include "core/script/script_context.h"
#include "core/script/script_steps.h"
#include "core/script/script_work.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* kBody = "data/npcs/body.rs";
constexpr const char* kHeavy = "data/bench/heavy.ai";
constexpr const char* kLooping = "data/bench/looping.ai";
constexpr const char* kUnloadable = "data/bench/unloadable.ai";
constexpr const char* kShared = "data/bench/shared.ai";
constexpr const char* kHeavyTerms = "data/bench/heavy_terms.ai";
constexpr const char* kRenamed = "data/bench/renamed.ai";
constexpr int kSwapping = 200;
constexpr std::size_t kScriptFileBytes = 64 * 1024;

// "(S + S)" of two halves, down to single ones.
std::string BalancedSum(int ones) {
    if (ones == 1)
        return "1";
    return "(" + BalancedSum(ones / 2) + "+" + BalancedSum(ones - ones / 2) + ")";
}

std::string SwapPath(int i) { return "data/bench/swap/s" + std::to_string(i % kSwapping) + ".ai"; }

// A script of the given start, filled with statements that never run up to
// the bound of what is read of a script file.
std::string FilledScript(const std::string& start) {
    std::string text = "\"" + start;
    const std::string statement = " this.a = this.b + 1;";
    while (text.size() + statement.size() + 1 <= kScriptFileBytes)
        text += statement;
    return text + "\"";
}

void WriteScripts() {
    fs::create_directories("data/bench/swap");
    std::ofstream(kHeavy) << "\"while (1) { x = " << BalancedSum(4096) << "; }\"";
    std::ofstream(kLooping) << "\"while (1) { }\"";
    std::ofstream(kUnloadable) << std::string(64 * 1024, 'x');
    std::ofstream(kShared) << FilledScript("return;");
    std::ofstream(kHeavyTerms) << "\"while (1) { x = " << BalancedSum(16000) << "; }\"";
    std::ofstream(kRenamed) << "\"this.name = 'x'; this.turns = this.turns + 1; while (1) { }\"";
    for (int i = 0; i < kSwapping; ++i)
        std::ofstream(SwapPath(i)) << FilledScript("this.running_script = '" + SwapPath(i + 1) +
                                                   "'; return;");
}

struct CScriptedLevel : CBenchEngine {
    CScriptedLevel(int count, const char* script)
        : CScriptedLevel(count, [script](int) { return std::string(script); }) {}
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
            for (const auto& [name, value] :
                 {std::pair{"light_showbyday", "1"}, {"light_showbynight", "1"}, {"behavior", "scripted"}})
                npc->GetVariable(name)->SetString(value);
            npc->GetVariable("running_script")->SetString(script(i));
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

void Ticks(benchmark::State& state, int count, const std::function<std::string(int)>& script, int warmUp) {
    CScriptedLevel bench(count, script);
    for (int tick = 0; tick < warmUp; ++tick)
        bench.Tick();
    CScriptWork::ForgetMost();
    for (auto _ : state)
        bench.Tick();
    Report(state);
}

std::function<std::string(int)> Everyone(const char* script) {
    return [script](int) { return std::string(script); };
}

void HeavyExpressionTick(benchmark::State& state) { Ticks(state, 10, Everyone(kHeavy), 0); }
BENCHMARK(HeavyExpressionTick)->Iterations(1)->Unit(benchmark::kMillisecond);

void LoopingTick(benchmark::State& state) { Ticks(state, 3800, Everyone(kLooping), 0); }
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

void UnloadableTick(benchmark::State& state) { Ticks(state, 2000, Everyone(kUnloadable), 2); }
BENCHMARK(UnloadableTick)->Iterations(20)->Unit(benchmark::kMillisecond);

void SharedScriptFirstTick(benchmark::State& state) { Ticks(state, 400, Everyone(kShared), 0); }
BENCHMARK(SharedScriptFirstTick)->Iterations(1)->Unit(benchmark::kMillisecond);

void HeavyTermsTicks(benchmark::State& state) {
    CScriptedLevel bench(40, kHeavyTerms);
    CScriptWork::ForgetMost();
    for (auto _ : state)
        for (int tick = 0; tick < 12; ++tick)
            bench.Tick();
    Report(state);
}
BENCHMARK(HeavyTermsTicks)->Iterations(1)->Unit(benchmark::kMillisecond);

void SwappingScriptsTick(benchmark::State& state) { Ticks(state, kSwapping, SwapPath, 10); }
BENCHMARK(SwappingScriptsTick)->Iterations(5)->Unit(benchmark::kMillisecond);

void RenamedTurns(benchmark::State& state) {
    CScriptedLevel bench(12, Everyone(kRenamed));
    for (auto _ : state)
        for (int tick = 0; tick < 60; ++tick)
            bench.Tick();
    int fewest = 1 << 30, most = 0;
    for (int i = 0; i < 12; ++i) {
        char key[32];
        std::snprintf(key, sizeof key, "npc%05d", i);
        const int runs = bench.level->FindEntity(key)->GetVariable("turns")->GetInt();
        fewest = std::min(fewest, runs);
        most = std::max(most, runs);
    }
    state.counters["fewest_runs"] = fewest;
    state.counters["most_runs"] = most;
}
BENCHMARK(RenamedTurns)->Iterations(1)->Unit(benchmark::kMillisecond);

// A context of plain names and one built-in, as a run of its own sees it.
// Every name composed with a number is one variable: the loops' steps are
// counted, not their tables filled.
class CReachContext final : public CScriptContext {
public:
    CVariable* ResolveVariable(CScript&, std::string_view name) override {
        if (name.find_first_of("0123456789") != std::string_view::npos)
            return &composed_;
        std::unique_ptr<CVariable>& variable = plain_[std::string(name)];
        if (!variable)
            variable = std::make_unique<CVariable>();
        return variable.get();
    }
    bool ResolvesStably() const override { return true; }
    bool CallBuiltin(CScript&, std::string_view name, int count, CVariable* const* arguments,
                     CVariable& result) override {
        if (name != "Add" || count != 2)
            return false;
        result.SetFloat(arguments[0]->GetFloat() + arguments[1]->GetFloat());
        return true;
    }
    void EndRun(bool) override {}

private:
    std::map<std::string, std::unique_ptr<CVariable>> plain_;
    CVariable composed_;
};

struct SReachLoop {
    const char* name;
    const char* text; // %d stands for N
};

// Loops of modded scripts, and walks over the entity slots and the globals.
const SReachLoop kReachLoops[] = {
    {"count", "i = 0; while (i < %d) i++;"},
    {"sum", "s = 0; for (i = 0; i < %d; i++) { s = s + i; }"},
    {"table", "for (i = 0; i < %d; i++) { this.t[i] = i * 2; }"},
    {"condition", "i = 0; this.a = 1; this.b = 2; c = 0;"
                  "while (i < %d) { if (this.a == 1 && this.b < 3) { c = c + 1; } i = i + 1; }"},
    {"call", "for (i = 0; i < %d; i++) { x = Add(i, 1); }"},
    {"globals", "for (i = 0; i < %d; i++) { x = globals.g[i]; }"},
    {"entities", "for (i = 0; i < %d; i++) { h = engine.game.npc[i].health; }"},
};

bool Finishes(const SReachLoop& loop, int n) {
    char text[256];
    std::snprintf(text, sizeof text, loop.text, n);
    CReachContext context;
    CScript script(loop.name, text, nullptr);
    return script.Execute(context);
}

void StepLimitReach(benchmark::State& state) {
    for (auto _ : state) {
        for (const SReachLoop& loop : kReachLoops) {
            int finishes = 0, stops = 1 << 22;
            while (stops - finishes > 1) {
                const int n = finishes + (stops - finishes) / 2;
                (Finishes(loop, n) ? finishes : stops) = n;
            }
            state.counters[loop.name] = finishes;
        }
    }
}
BENCHMARK(StepLimitReach)->Iterations(1)->Unit(benchmark::kMillisecond);

// The heaviest work per step that a script can ask for, each loop run by
// enough characters to take the tick's whole allowance.
struct SHeavyLoop {
    const char* name;
    std::string text;
};

std::vector<SHeavyLoop> HeavyLoops() {
    const std::string longText(500, 'a');
    const std::string longName(100, 'n');
    // Nested so deep that the expression inside is walked token by token.
    std::string ifs;
    for (int i = 0; i < 800; ++i)
        ifs += "if (1) ";
    return {
        {"Empty", "while (1) { }"},
        {"Fractions", "while (1) { x = 1.7 * 3.3; }"},
        {"Joins", "s = '" + longText + "'; while (1) { x = s & s; }"},
        {"LongConstants", "while (1) { x = '" + longText + "'; }"},
        {"TextCompares", "s = '" + longText + "b'; t = '" + longText + "c'; while (1) { x = s == t; }"},
        {"ComposedNames", "while (1) { i = (i + 1) % 200; this.v[i] = i; }"},
        {"LongComposedNames",
         "s = '" + longText + "'; while (1) { i = (i + 1) % 200; x = globals." + longName + "[s][i]; }"},
        {"EntityPaths", "while (1) { i = 10 + (i + 1) % 10; x = engine.game.npc000[i].health; }"},
        {"Walks", "while (1) { if (0) { " + std::string(20000, ';') + " } }"},
        {"GrowingNames", "s = '" + longText + "'; while (1) { x = a[s][s][s][s][s][s][s][s][s][s]; }"},
        {"WalkedNames", "s = '" + longText + "'; while (1) { if (0) x = a['" + longText + "']['" + longText +
                            "']['" + longText + "']; }"},
        {"WalkedSum", "while (1) { x = 0, " + BalancedSum(4096) + "; }"},
        {"DeepWalk", "while (1) { " + ifs + "x = " + BalancedSum(4096) + "; }"},
        {"LongNumbers", "s = '" + std::string(500, '1') + "'; while (1) { x = (s & '') + 1; }"},
        // A thousand locals made in each run, each a name of its own.
        {"NewLocals", "i = 0; while (i < 1000) { i = i + 1; x[i] = 1; }"},
    };
}

// Making the code of a script file of the largest size, by its shape: the
// time of one making against the steps it takes (ns/step).
std::vector<std::pair<const char*, std::string>> MakingShapes() {
    const auto fill = [](const std::string& piece) {
        std::string text;
        while (text.size() + piece.size() < kScriptFileBytes - 2)
            text += piece;
        return text;
    };
    std::string numbers;
    for (int i = 0; numbers.size() + 8 < kScriptFileBytes - 2; ++i)
        numbers += "x=" + std::to_string(100000 + i) + ";";
    std::string names;
    for (int i = 0; names.size() + 8 < kScriptFileBytes - 2; ++i)
        names += "n" + std::to_string(i) + " ";
    return {
        {"Statements", fill(" this.a = this.b + 1;")},
        {"BalancedSum", BalancedSum(16000)},
        {"Chain", fill("a=1;")},
        {"Numbers", numbers},
        {"Names", names},
        {"Singles", fill("(")},
        {"Calls", fill("f(a,(b));")},
        {"Comment", "/*" + fill(" ")},
        {"LongTexts", fill("x='" + std::string(120, 'a') + "';")},
        {"Nested", fill("((((((((((1))))))))));")},
    };
}

void Making(benchmark::State& state, const std::string& text) {
    std::size_t memory = 0;
    for (auto _ : state) {
        const CScriptCode code(text);
        memory = code.GetMemorySize();
    }
    const double steps =
        static_cast<double>(script_steps::MakingSteps(static_cast<std::int64_t>(text.size())));
    state.counters["ns/step"] = benchmark::Counter(steps * static_cast<double>(state.iterations()) / 1e9,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["code_bytes"] = static_cast<double>(memory);
}

void HeaviestTick(benchmark::State& state, const std::string& path) {
    CScriptedLevel bench(20, Everyone(path.c_str()));
    for (int tick = 0; tick < 2; ++tick)
        bench.Tick();
    CScriptWork::ForgetMost();
    for (auto _ : state)
        bench.Tick();
    Report(state);
}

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
    for (const auto& [name, text] : MakingShapes())
        benchmark::RegisterBenchmark((std::string("Making/") + name).c_str(), Making, text)
            ->Unit(benchmark::kMillisecond);
    for (const SHeavyLoop& loop : HeavyLoops()) {
        const std::string path = std::string("data/bench/heaviest_") + loop.name + ".ai";
        std::ofstream(path) << '"' << loop.text << '"';
        benchmark::RegisterBenchmark((std::string("HeaviestTick/") + loop.name).c_str(), HeaviestTick, path)
            ->Iterations(5)
            ->Unit(benchmark::kMillisecond);
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    fs::current_path(fs::temp_directory_path());
    fs::remove_all(scratch);
    return 0;
}
