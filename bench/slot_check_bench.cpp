// Choosing and loading saved games whose level states name large renderers
// of the slot's own, headless, in a new game of the sample data:
//   ChooseSlot/<slot>   the load page's check of the slot (each of its states
//                       read as a level reads it);
//   LoadSlot/<slot>     the load itself, its check among it;
// for the slots
//   twenty_states       twenty level states, each of one entity showing the
//                       same renderer of 2^20 walls (some 20 MB of text);
//   three_levels        three level states, each of five entities showing
//                       renderers of their own of 2^20 walls (some 110 MB a
//                       level, within what a level reads from save/).
//   disc_folder         one level state of a level of the slot's own, with
//                       save/config.ini setting the disc folder to a folder
//                       outside the game's that holds a file of that level
//                       of 61.6 MB (3,420 entities of 250 variables).
// Times are the processor time of the whole process; "renderer_MB" is what
// the slot's renderers hold on the disk, "read_MB" what the process read
// (/proc/self/io) while it chose or loaded the slot, "refused" 1 when the
// slot was.
//
//   ./bench/slot_check_bench
#include "bench/bench_level_files.h"
#include "core/resources/resource_caches.h"
#include "runtime/engine.h"
#include "tests/support/installed_level_services.h"
#include "tests/support/process_io.h"
#include "world/game/game.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kSide = 4096;

struct SSlotShape {
    const char* slot;
    int levels;
    int renderersPerLevel;
    bool shared;           // every level's entities show the same renderers
    bool discFile = false; // a file of its first level under the disc folder
};

constexpr SSlotShape kTwentyStates{"save6", 20, 1, true};
constexpr SSlotShape kThreeLevels{"save7", 3, 5, false};
constexpr SSlotShape kDiscFolder{"save8", 1, 0, false, true};

// The disc folder of the row that has one: outside the game's folders.
std::string DiscFolder() {
    return (fs::temp_directory_path() / ("korva_slot_check_disc_" + std::to_string(getpid()))).string() + "/";
}

constexpr int kDiscFileEntities = 3420;
constexpr int kDiscFileVariables = 250;

// A level file of many entities, each of many variables: what reading it
// for its names costs grows with its bytes.
std::string LargeLevelText() {
    std::string text = BenchLevelText({}, kSide);
    text.resize(text.rfind('}'));
    const std::string value(62, 'x');
    std::string variables = "{\n";
    for (int v = 0; v < kDiscFileVariables; ++v)
        variables += " zv" + std::to_string(v) + " \"" + value + "\"\n";
    variables += "}\n";
    for (int i = 0; i < kDiscFileEntities; ++i)
        text += "\nzent" + std::to_string(i) +
                "\n1 0 0 0 0\n0 0\n0 0 0 0\n1 1 0\n1 1 1 1 1 1 0 0 0 \n0\n0 0 0 0 0 0 0 0 \n0 0 \n"
                "0 0 0 0 0 0 0 0 0 \n1 1 1 1 1 1 0 0 0 \n1 0\n" +
                variables;
    return text + "\n}\n";
}

// The slot's globals, states and renderers; the bytes of its renderers.
std::int64_t WriteSlot(const SSlotShape& shape) {
    const std::string folder = std::string("save/") + shape.slot;
    fs::remove_all(folder);
    std::int64_t bytes = 0;
    std::string globals = "{\n currentlevel \"big0\"\n player_present \"1\"\n";
    for (int level = 0; level < shape.levels; ++level) {
        std::vector<SBenchEntity> entities;
        for (int i = 0; i < shape.renderersPerLevel; ++i) {
            const int shift = shape.shared ? i : level * shape.renderersPerLevel + i;
            const std::string renderer = folder + "/walls" + std::to_string(shift) + ".rs";
            if (!fs::exists(renderer)) {
                WriteBenchFile(renderer, ManyWallsRenderer(kSide, shift));
                bytes += static_cast<std::int64_t>(fs::file_size(renderer));
            }
            entities.push_back(SBenchEntity{renderer, kSide / 2, -kSide / 2});
        }
        const std::string name = "big" + std::to_string(level);
        WriteBenchFile(folder + "/" + name + ".ls", BenchLevelText(entities, kSide));
        globals += " ls" + std::to_string(level) + " \"" + name + "\"\n";
    }
    WriteBenchFile(folder + "/globals.gs", globals + "}\n");
    WriteBenchFile("save/config.ini",
                   std::string("CDPath = \"") + (shape.discFile ? DiscFolder() : "") + "\"\n");
    if (shape.discFile)
        WriteBenchFile(DiscFolder() + "data/levels/big0.ls", LargeLevelText());
    return bytes;
}

// The processor time of the whole process, in seconds.
double ProcessSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// A new game of the sample data, as the load page finds it.
class CSampleGame {
public:
    CSampleGame() {
        CreateResourceCaches();
        engine_ = std::make_unique<CEngine>();
        engine_->CreateProcesses();
        game = std::make_unique<CGame>();
        game->GetVariable("player_gender")->SetString("male");
        game->NewGame();
    }
    ~CSampleGame() {
        game.reset();
        engine_->DestroyProcesses();
        engine_.reset();
        PurgeResourceCaches();
        DestroyResourceCaches();
    }
    CSampleGame(const CSampleGame&) = delete;
    CSampleGame& operator=(const CSampleGame&) = delete;

private:
    CInstalledLevelServices services_;
    std::unique_ptr<CEngine> engine_;

public:
    std::unique_ptr<CGame> game;
};

void TimeSlot(benchmark::State& state, const SSlotShape& shape, bool load) {
    const std::int64_t bytes = WriteSlot(shape);
    CSampleGame sample;
    bool refused = false;
    double most = 0.0;
    std::int64_t read = 0;
    for (auto _ : state) {
        const std::int64_t readBefore = ProcessIoBytes("rchar:");
        const double start = ProcessSeconds();
        std::string reason;
        refused =
            !(load ? sample.game->LoadGame(shape.slot) : sample.game->CheckSaveSlot(shape.slot, reason)) ||
            refused;
        const double seconds = ProcessSeconds() - start;
        read = std::max(read, ProcessIoBytes("rchar:") - readBefore);
        most = std::max(most, seconds);
        state.SetIterationTime(seconds);
    }
    state.counters["most_s"] = most;
    state.counters["renderer_MB"] = static_cast<double>(bytes) / (1 << 20);
    state.counters["read_MB"] = static_cast<double>(read) / (1 << 20);
    state.counters["refused"] = refused;
}

void ChooseSlot(benchmark::State& state, const SSlotShape* shape) { TimeSlot(state, *shape, false); }
void LoadSlot(benchmark::State& state, const SSlotShape* shape) { TimeSlot(state, *shape, true); }

BENCHMARK_CAPTURE(ChooseSlot, twenty_states, &kTwentyStates)
    ->UseManualTime()
    ->Iterations(2)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(LoadSlot, twenty_states, &kTwentyStates)
    ->UseManualTime()
    ->Iterations(2)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(ChooseSlot, three_levels, &kThreeLevels)
    ->UseManualTime()
    ->Iterations(2)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(LoadSlot, three_levels, &kThreeLevels)
    ->UseManualTime()
    ->Iterations(2)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(ChooseSlot, disc_folder, &kDiscFolder)
    ->UseManualTime()
    ->Iterations(2)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(LoadSlot, disc_folder, &kDiscFolder)
    ->UseManualTime()
    ->Iterations(2)
    ->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv) {
    // A scratch folder for the game's files, seeing the sample data; boxes
    // answered at once.
    const fs::path scratch =
        fs::temp_directory_path() / ("korva_slot_check_bench_" + std::to_string(getpid()));
    fs::remove_all(scratch);
    fs::create_directories(scratch / "save");
    fs::create_directory_symlink(fs::path(KORVA_SOURCE_DIR) / "data", scratch / "data");
    fs::current_path(scratch);
    setenv("KORVA_MSGBOX", "cancel", 1);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    fs::current_path(fs::temp_directory_path());
    fs::remove_all(scratch);
    fs::remove_all(DiscFolder());
    return 0;
}
