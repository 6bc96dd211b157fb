// What one character's script can make one tick of the level cost through
// built-ins whose work grows with the level or with what data brings. Each
// benchmark is one tick of a square level (the engine, its standard
// processes and the level, with the player's and the characters' services
// installed, headless) holding the player, one character whose running
// script calls a built-in in an endless loop, and some plain characters
// standing in rows:
//   ReInitTick/<side>       "while (1) { ReInit(); }" (each call starts the
//                           level again, the path grid with it);
//   LevelStart/<side>/<characters>  one start of such a level, outside a
//                           script; SampleLevelStart/<name> one of a sample
//                           level, read from its file;
//   SetRendererTick/<kind>  the character's renderer changed back and forth
//                           between two renderers of the sample, or between
//                           one of them and one of 20,000 textures a set;
//   PassTimeTick            "while (1) { PassTime(1); }";
//   and one tick of each other built-in whose work grows (the fights
//   stopped and resumed over 4,000 characters, the lights of the hour, items
//   lying in the level, the journal of a slot that claims 8,000 entries,
//   the textures of a renderer).
// The tick measured is the third: the first two set the characters up
// (IdleTick is such a tick of the largest level). "steps/tick" is the
// script work the tick took (core/script/script_work.h), "starts" the
// level starts it made.
//
//   ./bench/builtin_work_bench
#include "bench/bench_engine_level.h"
#include "core/files/files.h"
#include "core/maths/random.h"
#include "core/script/script.h"
#include "core/script/script_work.h"
#include "world/builtins/builtin_table.h"
#include "tests/world/builtin_script_game.h"
#include "world/paths/path_grid.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr const char* kBody = "data/npcs/body.rs";
constexpr const char* kCrate = "data/models/test_crate.rs";
constexpr const char* kScriptFolder = "data/bench/";
constexpr const char* kWide = "data/bench/wide.rs";

// The sample's character renderer with one texture set of 20,000 textures.
void WriteWideRenderer() {
    std::ifstream body(kBody);
    std::string line;
    std::getline(body, line); // sets and textures per set
    std::getline(body, line); // the first texture
    std::ofstream wide(kWide);
    wide << "1 20000\n";
    for (int i = 0; i < 20000; ++i)
        wide << line << "\n";
    for (int i = 0; i < 8; ++i)
        std::getline(body, line); // the other textures
    wide << body.rdbuf();
}

// Counts the level's starts.
class CCountingLevel : public CLevel {
public:
    void StartLevel() override {
        ++starts;
        CLevel::StartLevel();
    }
    int starts = 0;
};

// A square level of that side: the player, `standing` characters in rows
// and the character "npc_looping" who runs the script once StartLooping
// gives it, started as after a level change.
struct CLoopingLevel : CBenchEngine {
    using NamedGlobals = std::initializer_list<std::pair<const char*, const char*>>;

    CLoopingLevel(float side, int standing, const std::string& script, NamedGlobals globals = {}) {
        for (const auto& [name, value] : {std::pair{"player_present", "1"},
                                          {"camera_zoom", "400"},
                                          {"time_hour", "12"},
                                          {"time_ticloop", "30"},
                                          {"time_tic", "1000"},
                                          {"msg_passtime1", "hour"},
                                          {"msg_passtime2", "hours"}})
            game.GetGlobals().GetVariable(name)->SetString(value);
        for (const auto& [name, value] : globals)
            game.GetGlobals().GetVariable(name)->SetString(value);
        engine->AddProcess("game", counting = new CCountingLevel);
        level = counting;
        for (const auto& [name, value] :
             {std::pair{"boundx1", 0.0f}, {"boundx2", side}, {"boundy1", -side}, {"boundy2", 0.0f}})
            level->GetVariable(name)->SetFloat(value);
        const SBenchGrid grid(standing);
        for (int i = 0; i < standing; ++i)
            AddCharacter("npc" + std::to_string(100000 + i), grid.X(i), grid.Y(i), {{"side", "neutral"}});
        path_ = kScriptFolder + std::to_string(++scripts_) + ".ai";
        std::ofstream(path_) << '"' << script << '"';
        AddCharacter("npc_looping", side / 2.0f + 100.0f, -side / 2.0f, {{"behavior", "scripted"}});
        AddCharacter("npc_wide", side / 2.0f - 100.0f, -side / 2.0f, {});
        level->FindEntity("npc_wide")->SetRenderer(kWide);
        auto* const entry = new CEntity(level);
        entry->SetPosition(side / 2.0f, -side / 2.0f, 0.0f);
        level->AddEntity("entry0", entry);
        level->SpawnPlayerAndPopulate();
        level->StartLevel();
        counting->starts = 0;
    }

    void AddCharacter(const std::string& key, float x, float y, NamedGlobals variables) {
        auto* const npc = new CEntity(level);
        npc->SetRenderer(kBody);
        npc->SetPosition(x, y, 0.0f);
        npc->GetVariable("light_showbyday")->SetString("1");
        npc->GetVariable("light_showbynight")->SetString("1");
        for (const auto& [name, value] : variables)
            npc->GetVariable(name)->SetString(value);
        level->AddEntity(key, npc);
    }
    void Tick() { engine->UpdateProcesses(); }
    // After two ticks that have set the characters up, the looping one
    // takes its script.
    void StartLooping() {
        Tick();
        Tick();
        level->FindEntity("npc_looping")->GetVariable("running_script")->SetString(path_);
    }

    CBuiltinScriptGame builtins{game.GetGlobals()};
    CCountingLevel* counting = nullptr;

private:
    static inline int scripts_ = 0;
    std::string path_;
};

void LoopingTick(benchmark::State& state, float side, int standing, const std::string& script,
                 CLoopingLevel::NamedGlobals globals = {}) {
    CLoopingLevel bench(side, standing, script, globals);
    bench.StartLooping();
    CScriptWork::ForgetMost();
    for (auto _ : state)
        bench.Tick();
    ReportTickBudget(state);
    state.counters["steps/tick"] = static_cast<double>(CScriptWork::GetMostInTick());
    state.counters["starts"] = bench.counting->starts;
}

void ReInitTick(benchmark::State& state) {
    LoopingTick(state, static_cast<float>(state.range(0)), 100, "while (1) { ReInit(); }");
}
BENCHMARK(ReInitTick)->Arg(2048)->Arg(40960)->Iterations(1)->Unit(benchmark::kMillisecond);

// Processor time over steps taken, in nanoseconds a step.
benchmark::Counter NanosecondsPerStep(const benchmark::State& state, double stepsPerIteration) {
    return benchmark::Counter(static_cast<double>(state.iterations()) * stepsPerIteration / 1e9,
                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Starts of the level, with the steps a start on a script's behalf is
// charged (the marking as its grid's build took it) and what they cost.
void TimeStarts(benchmark::State& state, CLevel& level) {
    const std::int64_t steps = level.GetStartWork();
    for (auto _ : state)
        level.StartLevel();
    const std::int64_t marking = level.GetPathGrid()->GetBuildSteps();
    state.counters["entities"] = level.GetEntityCount();
    state.counters["steps"] = static_cast<double>(steps);
    state.counters["marking"] = static_cast<double>(marking);
    state.counters["ns/step"] = NanosecondsPerStep(
        state, static_cast<double>(steps + marking / CPathGrid::kMarkingStepsPerScriptStep));
}

void LevelStart(benchmark::State& state) {
    CLoopingLevel bench(static_cast<float>(state.range(0)), static_cast<int>(state.range(1)), "");
    TimeStarts(state, *bench.level);
}
BENCHMARK(LevelStart)
    ->Args({2048, 100})
    ->Args({40960, 100})
    ->Args({2048, 0})
    ->Args({8000, 4000})
    ->Args({8000, 0})
    ->Args({9600, 0})
    ->Args({19200, 0})
    ->Args({30000, 0})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// A start of each sample level as read from its file, as ReInit would make
// it: the steps it is charged and the marking steps of its path grid.
void SampleLevelStart(benchmark::State& state, const char* name) {
    CBenchEngine bench;
    CBuiltinScriptGame builtins(bench.game.GetGlobals());
    for (const auto& [global, value] : {std::pair{"camera_zoom", "400"}, {"time_hour", "12"}})
        bench.game.GetGlobals().GetVariable(global)->SetString(value);
    bench.engine->AddProcess("game", new CLevel);
    auto* const level = dynamic_cast<CLevel*>(bench.engine->FindProcess("game"));
    const UniqueFile file = OpenFile(std::string("data/levels/") + name + ".ls", "rb");
    if (!file || !level->LoadState(file.get()) || !level->LoadEntities(file.get())) {
        state.SkipWithError("the level does not read");
        return;
    }
    level->StartLevel();
    TimeStarts(state, *level);
}
BENCHMARK_CAPTURE(SampleLevelStart, village, "village")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SampleLevelStart, meadow, "meadow")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SampleLevelStart, hollow, "hollow")->Unit(benchmark::kMicrosecond);

// Between two renderers of the sample, and between the sample's character
// and one whose texture set holds 20,000 textures (WriteWideRenderer).
void SetRendererTick(benchmark::State& state, const char* other) {
    LoopingTick(state, 2048.0f, 100,
                std::string("while (1) { SetRenderer('npc_looping', '") + other +
                    "'); SetRenderer('npc_looping', '" + kBody + "'); }");
}
BENCHMARK_CAPTURE(SetRendererTick, sample, kCrate)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SetRendererTick, wide, kWide)->Iterations(1)->Unit(benchmark::kMillisecond);

void PassTimeTick(benchmark::State& state) { LoopingTick(state, 2048.0f, 100, "while (1) { PassTime(1); }"); }
BENCHMARK(PassTimeTick)->Iterations(1)->Unit(benchmark::kMillisecond);

void IdleTick(benchmark::State& state) { LoopingTick(state, 8000.0f, 4000, "while (1) { }"); }
BENCHMARK(IdleTick)->Iterations(1)->Unit(benchmark::kMillisecond);

void StopFightingTick(benchmark::State& state) {
    LoopingTick(state, 8000.0f, 4000, "while (1) { StopFighting(); ResumeFighting(); }");
}
BENCHMARK(StopFightingTick)->Iterations(1)->Unit(benchmark::kMillisecond);

void RestartLevelTick(benchmark::State& state) {
    LoopingTick(state, 8000.0f, 4000, "while (1) { RestartLevel(); }");
}
BENCHMARK(RestartLevelTick)->Iterations(1)->Unit(benchmark::kMillisecond);

void GiveItemGroundTick(benchmark::State& state) {
    LoopingTick(state, 8000.0f, 4000, "while (1) { GiveItemGround('ring'); }");
}
BENCHMARK(GiveItemGroundTick)->Iterations(1)->Unit(benchmark::kMillisecond);

void CheckEntryTick(benchmark::State& state) {
    LoopingTick(state, 2048.0f, 100, "while (1) { CheckEntry(-5); }", {{"journal_numactiveentries", "8000"}});
}
BENCHMARK(CheckEntryTick)->Iterations(1)->Unit(benchmark::kMillisecond);

void CacheGraphicsTick(benchmark::State& state) {
    LoopingTick(state, 2048.0f, 100, "while (1) { CacheGraphics('npc_wide'); }");
}
BENCHMARK(CacheGraphicsTick)->Iterations(1)->Unit(benchmark::kMillisecond);

// One call of a built-in, a thousand times in one run outside a tick, on
// the 2,048 level of 100 characters: its processor time and the steps it
// was charged (the loop's own steps taken off both), so that "ns/step"
// shows what a step of each built-in's work costs.
void CallCost(benchmark::State& state, const std::string& call) {
    CLoopingLevel bench(2048.0f, 100, "");
    constexpr int kCalls = 1000;
    const auto loop = [&](const std::string& body) {
        return "i = 0; while (i < " + std::to_string(kCalls) + ") { " + body + " i = i + 1; }";
    };
    const auto stepsOf = [&](const std::string& text) {
        CScript script("cost", text, bench.level);
        script.SetStepLimit(0);
        const std::int64_t before = CScriptWork::GetSpent();
        script.Execute();
        return CScriptWork::GetSpent() - before;
    };
    const std::int64_t loopSteps = stepsOf(loop(""));
    std::int64_t steps = 0;
    for (auto _ : state)
        steps = stepsOf(loop(call)) - loopSteps;
    state.SetItemsProcessed(state.iterations() * kCalls);
    state.counters["steps/call"] = static_cast<double>(steps) / kCalls;
    state.counters["ns/step"] = NanosecondsPerStep(state, static_cast<double>(steps));
}
const bool kCallCosts = [] {
    for (const char* call : {"StatUp();",
                             "SkillUp('red');",
                             "NewSkill('red', 1);",
                             "TakeItem('ring', 1);",
                             "GiveItem('ring');",
                             "CheckItem('ring');",
                             "CheckItemType('ring');",
                             "GiveItemGround('ring');",
                             "UnequipMelee();",
                             "EquipMelee();",
                             "RecomputeStats();",
                             "Heal(5);",
                             "HealNpc('npc100001', 3);",
                             "Rest(1);",
                             "Eat(1);",
                             "MaxAll();",
                             "PassTime(1);",
                             "TeleportTo('npc_looping', 'npc100002');",
                             "Bump('npc_looping');",
                             "PlaySoundFX('npc_looping', 'data/soundfx/beep.wav');",
                             "StartTrap('explode', 3, '', 'npc100001', 'npc100002', '');",
                             "CastNonTarget('npc_looping', 'heal', 1);",
                             "CastNonTarget('npc_looping', 'SUMMON', 1);",
                             "CastNonTarget('npc_looping', 'PROJECT', 1);",
                             "CastNonTarget('npc_looping', 'FLASH', 1);",
                             "CastTargetEntity('npc_looping', 'npc100003', 'SLOW', 1);",
                             "CastTargetGround('npc_looping', 'TELEPORT', 1, 900, -900);",
                             "CastFighting('npc_looping', 'POWER', 1);",
                             "CastTargetEntity('npc_looping', 'npc100003', 'slow', 1);",
                             "SetAnimation('npc_looping', 1);",
                             "FadeOut();",
                             "ScoreUp(1);",
                             "UpdateMap(1, 2);",
                             "ActivateEntry(3); DeactivateEntry(3);",
                             "CheckEntry(3);",
                             "GetDistance('npc_looping', 'player');",
                             "HidePlayer();",
                             "Face2Face('npc_looping', 'npc100004');",
                             "PutItem('npc100005', 'ring', 1);",
                             "RemoveEntity('nothing');",
                             "GiveMoney(1); TakeMoney(1);",
                             "StopFighting(); ResumeFighting();",
                             "RestartLevel();",
                             "CacheGraphics('npc_looping');",
                             "CacheGraphics('npc_wide');",
                             "SetRenderer('npc_looping', 'data/models/test_crate.rs'); "
                             "SetRenderer('npc_looping', 'data/npcs/body.rs');",
                             "SetRenderer('npc_looping', 'data/bench/wide.rs'); "
                             "SetRenderer('npc_looping', 'data/npcs/body.rs');"})
        benchmark::RegisterBenchmark((std::string("CallCost/") + call).c_str(), CallCost, std::string(call))
            ->Unit(benchmark::kMicrosecond);
    return true;
}();

} // namespace

int main(int argc, char** argv) {
    // A scratch folder for the engine's files and the scripts, seeing the
    // sample data through links.
    const fs::path scratch = fs::temp_directory_path() / "korva_builtin_work_bench";
    fs::remove_all(scratch);
    fs::create_directories(scratch / "save");
    fs::create_directories(scratch / "data");
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(KORVA_SOURCE_DIR) / "data"))
        fs::create_symlink(entry.path(), scratch / "data" / entry.path().filename());
    fs::current_path(scratch);
    fs::create_directories(kScriptFolder);
    WriteWideRenderer();
    SeedRandom(1);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    fs::current_path(fs::temp_directory_path());
    fs::remove_all(scratch);
    return 0;
}
