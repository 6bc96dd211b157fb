// What one character's script can make one tick of the level cost through
// built-ins whose work grows with the level or with what data brings. Each
// benchmark is one tick of a square level (the engine, its standard
// processes and the level, with the player's and the characters' services
// installed, headless) holding the player, one character whose running
// script calls a built-in in an endless loop, and some plain characters
// standing in rows:
//   ReInitTicks/<side>      thirty ticks of "while (1) { ReInit(); }" (each
//                           call starts the level again, the path grid
//                           with it, at most once a tick);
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
//   Loop/<body>             every built-in in endless loops of six
//                           characters on the village beside 3,000 others
//                           (below): what a step of each costs.
//
//   ./bench/builtin_work_bench
#include "bench/bench_engine_level.h"
#include "core/files/files.h"
#include "core/files/folder_listings.h"
#include "core/maths/random.h"
#include "core/script/script.h"
#include "core/script/script_scopes.h"
#include "core/script/script_work.h"
#include "runtime/entity_services.h"
#include "runtime/media/audio_services.h"
#include "runtime/media/positional_sound.h"
#include "world/builtins/builtin_table.h"
#include "tests/support/letter_cases.h"
#include "tests/support/loading_picture.h"
#include "tests/world/builtin_script_game.h"
#include "world/game/game.h"
#include "world/level/level_globals.h"
#include "world/paths/path_grid.h"
#include "world/work/work_prices.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* kBody = "data/npcs/body.rs";
constexpr const char* kCrate = "data/models/test_crate.rs";
constexpr const char* kBeep = "data/soundfx/beep.wav";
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

// The processor time of the whole process, in seconds.
double ProcessSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Thirty ticks of "while (1) { ReInit(); }": the mean tick (the time
// columns), the heaviest (a start), and the starts made.
void ReInitTicks(benchmark::State& state) {
    CLoopingLevel bench(static_cast<float>(state.range(0)), 100, "while (1) { ReInit(); }");
    bench.StartLooping();
    CScriptWork::ForgetMost();
    double most = 0.0;
    for (auto _ : state) {
        const double start = ProcessSeconds();
        bench.Tick();
        most = std::max(most, ProcessSeconds() - start);
    }
    ReportTickBudget(state);
    state.counters["most_ms"] = most * 1e3;
    state.counters["starts"] = bench.counting->starts;
}
BENCHMARK(ReInitTicks)->Arg(2048)->Arg(16800)->Arg(40960)->Iterations(30)->Unit(benchmark::kMillisecond);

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
        state, static_cast<double>(steps + marking / work_prices::kGridMarkingStepsPerStep));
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

// A folder of that many files read to find a name in another letter case,
// as a look reads one the game has changed a moment ago (whose listing is
// not kept), in processor time a read: what the built-ins are charged for
// such reads (world/work/work_prices.h: kFolderRead and kFolderName).
void FolderRead(benchmark::State& state) {
    const std::string folder = "save/folder_read" + std::to_string(state.range(0));
    fs::create_directories(folder);
    for (int i = 0; i < state.range(0); ++i)
        std::ofstream(folder + "/file" + std::to_string(i) + ".wav");
    for (auto _ : state) {
        // Changed just now: its listing serves only this read.
        state.PauseTiming();
        ::utimensat(AT_FDCWD, folder.c_str(), nullptr, 0);
        state.ResumeTiming();
        benchmark::DoNotOptimize(MatchInFolder(folder, "Nowhere.wav", false));
    }
    state.counters["names"] = static_cast<double>(state.range(0));
    fs::remove_all(folder);
}
BENCHMARK(FolderRead)->Arg(0)->Arg(64)->Arg(4096)->Arg(65536)->Unit(benchmark::kMicrosecond);

// A sound of `bytes` of silence (a hole, which takes no disk): PCM, one
// channel, 22,050 samples a second of 16 bits.
void WriteSilentSound(const std::string& path, std::uint32_t bytes) {
    const auto put32 = [](std::string& out, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    std::string header = "RIFF";
    put32(header, 36 + bytes);
    header += "WAVEfmt ";
    put32(header, 16);
    header += std::string("\x01\x00\x01\x00", 4);
    put32(header, 22050);
    put32(header, 44100);
    header += std::string("\x02\x00\x10\x00", 4);
    header += "data";
    put32(header, bytes);
    std::ofstream(path, std::ios::binary) << header;
    fs::resize_file(path, header.size() + bytes);
}

// The sounds data/bench/fresh0.wav to fresh2999.wav, of 64 kB each: more
// than the loops read.
constexpr int kFreshSounds = 3000;
void WriteFreshSounds(CLevel&) {
    if (fs::exists("data/bench/fresh0.wav"))
        return;
    for (int i = 0; i < kFreshSounds; ++i)
        WriteSilentSound("data/bench/fresh" + std::to_string(i) + ".wav", 64 << 10);
}

// A sound file of that many bytes of samples read and handed to the sound
// device (OpenAL's null output), in processor time of the whole process a
// byte: what a sound's first play is charged by its size
// (world/work/work_prices.h: kSoundBytesPerStep). Fresh memory for the
// samples, twice over, is most of it.
void SoundRead(benchmark::State& state) {
    if (!OpenAudioDevice()) {
        state.SkipWithError("no sound device (OpenAL's null output)");
        return;
    }
    const auto bytes = static_cast<std::uint32_t>(state.range(0));
    const std::string path = "data/bench/read" + std::to_string(bytes) + ".wav";
    WriteSilentSound(path, bytes);
    double seconds = 0.0;
    for (auto _ : state) {
        const double start = ProcessSeconds();
        benchmark::DoNotOptimize(LoadSoundFile(path));
        seconds += ProcessSeconds() - start;
    }
    ShutdownAudio();
    fs::remove(path);
    state.counters["ns/byte"] = seconds * 1e9 / static_cast<double>(state.iterations()) / bytes;
}
BENCHMARK(SoundRead)->Arg(64 << 10)->Arg(1 << 20)->Arg(8 << 20)->Arg(32 << 20)->Unit(benchmark::kMillisecond);

// ---- Every built-in in endless loops ----
// Six characters of the village, the sample's largest level, each run
// "while (1) { <body> }" beside 3,000 characters standing about, in a new
// game on the sample data as a player starts it (the player holding
// plenty of the items and money the bodies give away). Each row is a
// body; every built-in has a row of its own (main checks it), some with
// the built-in that undoes it. Ticks are measured in processor time of
// the whole process: "idle_ms" a tick of the same level before the loops
// begin, "tick_ms" and "most_ms" the mean and the heaviest tick with them,
// and "ns/step" the time the loops added over the steps the tick took
// (the script's own steps and the built-ins' charges together). No row
// should lie far above the executor's own heaviest step
// (script_work_bench's HeaviestTick rows).
//
// The built-ins that name files have rows of names that miss the caches,
// each of which is looked for on the disk: 1,100 spellings of one file in
// letter cases of their own (more than the caches remember), names never
// met before, files that are not there. Rows marked "a saved game" run
// their loop from a script below save/, as a saved game's own (the files
// it names are outside input, never asked for on the disc); rows marked
// "sound" play with the sound device open (OpenAL's null output), where
// the others have none.

constexpr int kLoopers = 6;
constexpr int kStanding = 3000;

struct SLoopRow {
    std::string body;
    // Done before each tick (a cutscene for StartMusic to name), and what
    // it makes of the level, for the row's name.
    void (*prepare)(CLevel& level) = nullptr;
    const char* setting = nullptr;
    // The loop's script lies below save/, as a saved game's own does: the
    // files it names are outside input, never asked for on the disc.
    bool savedGame = false;
    // The sound device is open (OpenAL's null output).
    bool audio = false;
};

void StartCutscene(CLevel& level) { level.GetVariable("startcutscene")->SetString("welcome"); }
// The inventory's 40 slots hold other items.
void FillTheInventory(CLevel&) {
    CVariableTable& globals = LevelGlobals();
    for (int i = 0; i < 40; ++i) {
        globals.GetVariable("inventory_item" + std::to_string(i))->SetString("other" + std::to_string(i));
        globals.GetVariable("inventory_count" + std::to_string(i))->SetInt(1);
    }
}
// The chest's 50 slots hold other items: a new one looks at every slot.
void FillTheChest(CLevel& level) {
    if (CEntity* const chest = level.FindEntity("obj_chest1"))
        for (int i = 0; i < 50; ++i) {
            chest->GetVariable("container_item" + std::to_string(i))->SetString("other" + std::to_string(i));
            chest->GetVariable("container_count" + std::to_string(i))->SetInt(1);
        }
}
// The globals crate_spelling0 to 1099 and beep_spelling0 to 1099: the
// crate's renderer and a sound of the sample, each name in a letter case of
// its own, more than the caches remember.
constexpr int kSpellings = 1100;
void SpellNames(CLevel&) {
    CVariableTable& globals = LevelGlobals();
    if (*globals.GetVariable("crate_spelling0")->GetString())
        return;
    for (const auto& [prefix, name] : {std::pair{"crate_spelling", kCrate}, {"beep_spelling", kBeep}}) {
        for (int i = 0; i < kSpellings; ++i)
            globals.GetVariable(prefix + std::to_string(i))
                ->SetString(SpelledByBits(name, static_cast<unsigned>(i + 1)));
    }
}
// The guard's explosions reach over the whole village.
void WidenTheGuardsReach(CLevel& level) {
    if (CEntity* const guard = level.FindEntity("npc_guard"))
        guard->GetVariable("trap_distance")->SetInt(100000);
}

// The rows, in the order of the table of built-ins.
const std::vector<SLoopRow>& LoopRows() {
    static const std::vector<SLoopRow> rows = {
        {""},
        {"x = 1;"},
        {"OpenBuySell('npc_merchant');"},
        {"GiveItem('gem');"},
        {"GiveItem('gem');", FillTheInventory, "a full inventory"},
        {"GiveItemGround('gem');"},
        {"CheckItem('gem');"},
        {"CheckItem('gem');", FillTheInventory, "a full inventory"},
        {"CheckItemType('treasure');"},
        {"CheckItemType('treasure');", FillTheInventory, "a full inventory"},
        {"TakeItem('gem', 1);"},
        {"TakeItem('gem', 1);", FillTheInventory, "a full inventory"},
        {"GiveMoney(1);"},
        {"TakeMoney(1);"},
        {"CheckMoney();"},
        {"RandomInt(10);"},
        {"RandomFloat(1.5);"},
        {"FadeOut();"},
        {"BlackOut();"},
        {"FadeIn();"},
        {"Message('a line');"},
        {"RemoveEntity('nothing');"},
        {"globals.i = globals.i + 1; RemoveEntity('npc_stand' & globals.i);"},
        {"RecomputeStats();"},
        {"Heal(5);"},
        {"HealNpc('npc_guard', 3);"},
        {"Energize(5);"},
        {"Energize('red', 5);"},
        {"PassTime(1);"},
        {"Rest(1);"},
        {"Eat(1);"},
        {"MaxAll();"},
        {"StatUp();"},
        {"SkillUp('red');"},
        {"NewSkill('red', 1);"},
        {"StartMusic('data/music/theme.ogg');", StartCutscene, "a cutscene"},
        {"ReInit();"},
        {"ScoreUp(1);"},
        {"ActivateEntry(3);"},
        {"DeactivateEntry(3);"},
        {"ActivateEntry(3); DeactivateEntry(3);"},
        {"RemapEntry(3, 3);"},
        {"CheckEntry(3);"},
        {"ActivateHint(1);"},
        {"PlaySoundFX('npc_guard', 'data/soundfx/beep.wav');"},
        {"PlaySoundFX('npc_guard', 'data/soundfx/missing.wav');", nullptr, "a saved game", true},
        {"globals.i = globals.i + 1; PlaySoundFX('npc_guard', ('data/soundfx/missing' & globals.i) & "
         "'.wav');",
         nullptr, "a saved game", true},
        {"PlaySoundFX('npc_guard', 'data/soundfx/beep.wav');", nullptr, "sound", false, true},
        {"PlaySoundFX('npc_guard', 'data/soundfx/missing.wav');", nullptr, "a saved game, sound", true, true},
        {"globals.i = globals.i + 1; PlaySoundFX('npc_guard', ('data/soundfx/missing' & globals.i) & "
         "'.wav');",
         nullptr, "a saved game, sound", true, true},
        {"globals.i = globals.i + 1; PlaySoundFX('npc_guard', ('save/missing' & globals.i) & '.wav');",
         nullptr, "a saved game, sound", true, true},
        {"globals.i = (globals.i + 1) % 1100; PlaySoundFX('npc_guard', globals.beep_spelling[globals.i]);",
         SpellNames, "a saved game, sound, 1,100 spellings", true, true},
        {"PlaySoundFX('npc_guard', 'data/models/test_crate.rs');", nullptr, "a saved game, sound", true,
         true},
        {"globals.i = globals.i + 1; PlaySoundFX('npc_guard', ('data/bench/fresh' & globals.i) & '.wav');",
         WriteFreshSounds, "sound, 64 kB read anew each call", false, true},
        {"SetTimer(10, 'welcome');"},
        {"ScreenMessage('a line');"},
        {"ScreenMessageUp('npc_guard', 'a line', 1);"},
        {"EquipMelee();"},
        {"EquipMelee(); UnequipMelee();"},
        {"EquipGun(); UnequipSecondary();"},
        {"EquipBow(); UnequipSecondary();"},
        {"EquipBow(); UnequipSecondary();", FillTheInventory, "a full inventory"},
        {"EquipRanged(); UnequipSecondary();"},
        {"EquipShield(); UnequipSecondary();"},
        {"UnequipMelee();"},
        {"UnequipSecondary();"},
        {"StartTrap('explode', 3, '', 'npc_guard', 'npc_villager', '');"},
        {"StartTrap('arrow', 3, '', 'npc_guard', 'npc_villager', '');"},
        {"StartTrap('explode', 1, '', 'npc_guard', '', '');", WidenTheGuardsReach,
         "a reach over the village"},
        {"StartTrap('explode', 0, '', 'npc_guard', 'npc_villager', 'data/models/test_crate.rs');"},
        {"globals.i = globals.i + 1; StartTrap('explode', 0, '', 'npc_guard', 'npc_villager', "
         "('data/models/missing' & globals.i) & '.rs');",
         nullptr, "a saved game", true},
        {"globals.i = globals.i + 1; StartTrap('explode', 0, '', 'npc_guard', 'npc_villager', "
         "('save/missing' & globals.i) & '.rs');",
         nullptr, "a saved game", true},
        {"globals.i = (globals.i + 1) % 1100; StartTrap('explode', 0, '', 'npc_guard', 'npc_villager', "
         "globals.crate_spelling[globals.i]);",
         SpellNames, "a saved game, 1,100 spellings", true},
        {"MaxLife();"},
        {"MaxEnergy();"},
        {"UpdateMap(1, 2);"},
        {"StopFighting(); ResumeFighting();"},
        {"ResumeFighting();"},
        {"RestartLevel();"},
        {"GetDistance('npc_guard', 'player');"},
        {"PlayMovie('intro');"},
        {"CastTargetGround(this.name, 'TELEPORT', 1, 900, -900);"},
        {"CastTargetGround(this.name, 'RUSH', 1, 900, -900);"},
        {"CastTargetEntity(this.name, 'npc_villager', 'SLEEP', 1);"},
        {"CastTargetEntity(this.name, 'npc_villager', 'SLOW', 1);"},
        {"CastTargetEntity(this.name, 'npc_villager', 'HEAL', 1);"},
        {"CastNonTarget(this.name, 'SUMMON', 1);"},
        {"CastNonTarget(this.name, 'PROJECT', 1);"},
        {"CastNonTarget(this.name, 'FLASH', 1);"},
        {"CastNonTarget(this.name, 'FOCUS', 1);"},
        {"CastFighting(this.name, 'POWER', 1);"},
        {"IsType('gem', 'treasure');"},
        {"Face2Face('npc_guard', 'npc_villager');"},
        {"DisablePlayerWalls();"},
        {"EnablePlayerWalls();"},
        {"DisableEntityWalls('npc_guard');"},
        {"EnableEntityWalls('npc_guard');"},
        {"Bump('npc_guard');"},
        {"PutItem('obj_chest1', 'gem', 1);"},
        {"PutItem('obj_chest1', 'gem', 1);", FillTheChest, "a full chest"},
        {"GetPlayerDamage();"},
        {"GetNpcDamage('npc_guard');"},
        {"GetPlayerDrain();"},
        {"SetAnimation('npc_guard', 1);"},
        {"SetRenderer('npc_guard', 'data/models/test_crate.rs'); SetRenderer('npc_guard', "
         "'data/npcs/body.rs');"},
        {"SetRenderer('npc_guard', 'data/models/test_crate.rs'); SetRenderer('npc_guard', "
         "'Data/Models/Test_Crate.rs');"},
        {"globals.i = (globals.i + 1) % 1100; SetRenderer('npc_guard', globals.crate_spelling[globals.i]);",
         SpellNames, "a saved game, 1,100 spellings", true},
        {"SetRenderer('npc_guard', 'data/models/test_crate.rs'); SetRenderer('npc_guard', "
         "'data/models/missing.rs');",
         nullptr, "a saved game", true},
        {"globals.i = globals.i + 1; SetRenderer('npc_guard', ('data/models/missing' & globals.i) & '.rs');",
         nullptr, "a saved game", true},
        {"globals.i = globals.i + 1; SetRenderer('npc_guard', ('save/missing' & globals.i) & '.rs');",
         nullptr, "a saved game", true},
        {"TeleportTo('npc_guard', 'npc_villager');"},
        {"TeleportTo('npc_guard', 900, -900, 0);"},
        {"CacheGraphics('npc_guard');"},
        {"HidePlayer();"},
        {"ShowPlayer();"},
        {"HidePlayer(); ShowPlayer();"},
        {"Round(2.5);"},
        {"RemoveShadow('npc_guard');"},
        {"RestoreShadow('npc_guard');"},
    };
    return rows;
}

// A new game on the sample data, as a player starts it, headless.
class CVillageGame {
public:
    explicit CVillageGame(bool audio) : audio_(audio) {
        CreateResourceCaches();
        engine_ = std::make_unique<CEngine>();
        // With sound, entities play what they are asked to, as in the program.
        if (audio_ && (audio_ = StartAudio(*engine_)))
            InstallEntityServices();
        engine_->CreateProcesses();
        game_ = std::make_unique<CGame>();
        game_->GetVariable("player_gender")->SetString("male");
        game_->NewGame();
        // The loading screen would hold the level's ticks: the game plays at once.
        engine_->EndLoadingScreen();
        TakeDownLoadingPicture(*engine_);
        level = dynamic_cast<CLevel*>(engine_->FindProcess("game"));
    }
    ~CVillageGame() {
        game_.reset();
        engine_->DestroyProcesses();
        if (audio_) {
            RemoveEntityServices();
            ShutdownAudio();
        }
        engine_.reset();
        PurgeResourceCaches();
        DestroyResourceCaches();
    }
    CVillageGame(const CVillageGame&) = delete;
    CVillageGame& operator=(const CVillageGame&) = delete;

    CGame& Game() { return *game_; }
    void Tick() { engine_->UpdateProcesses(); }
    bool HasAudio() const { return audio_; }

private:
    bool audio_;
    CInstalledLevelServices services_;
    std::unique_ptr<CEngine> engine_;
    std::unique_ptr<CGame> game_;

public:
    CLevel* level = nullptr;
};

// Plenty of what the bodies give away, in the inventory's last slots.
void FillPockets(CGame& game) {
    constexpr const char* kHeld[] = {"gem", "sabre", "pistol", "bow", "shield", "money_pouch"};
    for (int i = 0; i < 6; ++i) {
        game.GetVariable("inventory_item" + std::to_string(34 + i))->SetString(kHeld[i]);
        game.GetVariable("inventory_count" + std::to_string(34 + i))->SetInt(2'000'000'000);
    }
    game.GetVariable("money")->SetInt(2'000'000'000);
    game.GetVariable("money_index")->SetInt(39);
}

CEntity* AddVillageCharacter(CLevel& level, const std::string& key, float x, float y) {
    auto* const npc = new CEntity(&level);
    npc->SetRenderer(kBody);
    npc->SetPosition(x, y, 0.0f);
    for (const char* name : {"light_showbyday", "light_showbynight"})
        npc->GetVariable(name)->SetString("1");
    npc->GetVariable("side")->SetString("neutral");
    level.AddEntity(key, npc);
    return npc;
}

// The game as the scripts reach it, counting their built-in calls.
class CCountingCalls : public CScriptGame {
public:
    explicit CCountingCalls(CGame& game) : game_(game), previous_(SetScriptGame(this)) {}
    ~CCountingCalls() override { SetScriptGame(previous_); }
    CCountingCalls(const CCountingCalls&) = delete;
    CCountingCalls& operator=(const CCountingCalls&) = delete;
    CVariableTable& GetGlobals() override { return game_.GetGlobals(); }
    bool CallBuiltin(CScript& script, std::string_view name, int count, CVariable* const* arguments,
                     CVariable& result) override {
        ++calls;
        return game_.CallBuiltin(script, name, count, arguments, result);
    }
    std::int64_t calls = 0;

private:
    CGame& game_;
    CScriptGame* previous_;
};

void BuiltinLoop(benchmark::State& state, const SLoopRow& row) {
    const std::string path = (row.savedGame ? "save/" : kScriptFolder) + std::string("loop") +
                             std::to_string(std::hash<std::string>()(row.body)) + ".ai";
    std::ofstream(path) << "\"while (1) { " << row.body << " }\"";
    CVillageGame village(row.audio);
    CLevel* const level = village.level;
    if (!level) {
        state.SkipWithError("the new game has no level");
        return;
    }
    if (row.audio && !village.HasAudio()) {
        state.SkipWithError("no sound device (OpenAL's null output)");
        return;
    }
    FillPockets(village.Game());
    // The standing characters in rows over the village, the loopers in its middle.
    constexpr int kSide = 55;
    for (int i = 0; i < kStanding; ++i)
        AddVillageCharacter(*level, "npc_stand" + std::to_string(i),
                            60.0f + 35.0f * static_cast<float>(i % kSide),
                            -60.0f - 35.0f * static_cast<float>(i / kSide));
    std::vector<CEntity*> loopers;
    for (int i = 0; i < kLoopers; ++i) {
        CEntity* const npc = AddVillageCharacter(*level, "npc_loop" + std::to_string(i),
                                                 900.0f + 40.0f * static_cast<float>(i), -900.0f);
        npc->GetVariable("behavior")->SetString("scripted");
        loopers.push_back(npc);
    }
    level->StartLevel();
    CCountingCalls counting(village.Game());

    const auto tick = [&] {
        if (row.prepare)
            row.prepare(*level);
        const double start = ProcessSeconds();
        village.Tick();
        return ProcessSeconds() - start;
    };
    tick();
    tick();
    double idle = 0.0;
    constexpr int kIdleTicks = 2;
    for (int i = 0; i < kIdleTicks; ++i)
        idle += tick() / kIdleTicks;
    // The first ticks of the loops are measured, the making of their
    // script among them: a cast stops the world in the first.
    for (CEntity* npc : loopers)
        npc->GetVariable("running_script")->SetString(path);
    CScriptWork::ForgetMost();
    counting.calls = 0;

    double total = 0.0, most = 0.0;
    std::int64_t steps = 0;
    for (auto _ : state) {
        const std::int64_t before = CScriptWork::GetSpent();
        const double seconds = tick();
        steps += CScriptWork::GetSpent() - before;
        total += seconds;
        most = std::max(most, seconds);
    }
    const double ticks = static_cast<double>(state.iterations());
    const double added = std::max(total - idle * ticks, 0.0) * 1e9;
    const double calls = static_cast<double>(std::max<std::int64_t>(counting.calls, 1));
    state.counters["idle_ms"] = idle * 1e3;
    state.counters["tick_ms"] = total / ticks * 1e3;
    state.counters["most_ms"] = most * 1e3;
    state.counters["steps/tick"] = static_cast<double>(steps) / ticks;
    state.counters["calls/tick"] = static_cast<double>(counting.calls) / ticks;
    state.counters["steps/call"] = static_cast<double>(steps) / calls;
    state.counters["ns/call"] = added / calls;
    state.counters["ns/step"] = steps > 0 ? added / static_cast<double>(steps) : 0.0;
}

const bool kLoopRows = [] {
    for (const SLoopRow& row : LoopRows())
        benchmark::RegisterBenchmark(("Loop/" + (row.body.empty() ? std::string("(empty)") : row.body) +
                                      (row.setting ? std::string(" [") + row.setting + "]" : std::string()))
                                         .c_str(),
                                     BuiltinLoop, row)
            ->Iterations(3)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

// Every built-in of the table has a row of its own.
bool EveryBuiltinHasARow() {
    bool every = true;
    for (int i = 0; i < GetBuiltinCount(); ++i) {
        const std::string call = std::string(GetBuiltinName(i)) + "(";
        const auto& rows = LoopRows();
        if (std::none_of(rows.begin(), rows.end(),
                         [&](const SLoopRow& row) { return row.body.starts_with(call); })) {
            std::fprintf(stderr, "No loop row begins with %s\n", call.c_str());
            every = false;
        }
    }
    return every;
}
} // namespace

int main(int argc, char** argv) {
    // A scratch folder for the engine's files and the scripts, seeing the
    // sample data through links.
    const fs::path scratch =
        fs::temp_directory_path() / ("korva_builtin_work_bench_" + std::to_string(getpid()));
    fs::remove_all(scratch);
    fs::create_directories(scratch / "save");
    fs::create_directories(scratch / "data");
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(KORVA_SOURCE_DIR) / "data"))
        fs::create_symlink(entry.path(), scratch / "data" / entry.path().filename());
    fs::current_path(scratch);
    fs::create_directories(kScriptFolder);
    WriteWideRenderer();
    SeedRandom(1);
    setenv("KORVA_MSGBOX", "cancel", 1);
    setenv("ALSOFT_DRIVERS", "null", 0);
    if (!EveryBuiltinHasARow())
        return 1;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CloseAudio();

    fs::current_path(fs::temp_directory_path());
    fs::remove_all(scratch);
    return 0;
}
