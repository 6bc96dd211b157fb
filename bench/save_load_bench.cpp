// Saving and loading the game, headless (no window, no sound), and what
// they write: the sample game saved after a visit to each of its levels and
// loaded again, a shared slot of the same game whose four level states are
// each filled up with holes to 64 MB, the most a state file may hold (a
// sparse file that costs its maker nothing), and slots of the same game
// that hold more than a table of the game takes (8,200 more globals, or
// 4,100 more entities in the village's state): chosen on the load page,
// loaded and deleted, each refused or gone without ending the game.
// Beside the time each reports the bytes the operation wrote (the process's
// write calls, from /proc/self/io) and the disk that the running game's
// folder or the saved slot takes afterwards.
//
//   ./bench/save_load_bench
#include "core/resources/resource_caches.h"
#include "core/variables/variable.h"
#include "runtime/engine.h"
#include "tests/support/installed_level_services.h"
#include "tests/support/process_io.h"
#include "world/game/game.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <tuple>

namespace {

namespace fs = std::filesystem;

constexpr const char* kSampleSlot = "save1";
constexpr const char* kSparseSlot = "save3";
constexpr const char* kFullGlobalsSlot = "save4";
constexpr const char* kFullEntitiesSlot = "save5";
constexpr std::uintmax_t kHoles = std::uintmax_t{64} << 20;
constexpr int kMoreGlobals = 8200;
constexpr int kMoreEntities = 4100;

// The disk a folder's files take (their allocated blocks), and their sizes.
struct SFolderBytes {
    std::int64_t allocated = 0;
    std::int64_t apparent = 0;
};
SFolderBytes FolderBytes(const std::string& folder) {
    SFolderBytes bytes;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        struct stat status {};
        if (::lstat(it->path().c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
            bytes.allocated += static_cast<std::int64_t>(status.st_blocks) * 512;
            bytes.apparent += static_cast<std::int64_t>(status.st_size);
        }
    }
    return bytes;
}

// One pass of the game: the engine and its standard processes, the game
// object, the sample game played into each of its levels and saved.
struct CBenchGame {
    CBenchGame() {
        CreateResourceCaches();
        engine = std::make_unique<CEngine>();
        engine->CreateProcesses();
        game = std::make_unique<CGame>();
        game->NewGame();
        for (const char* level : {"meadow", "hollow", "village"}) {
            game->GetVariable("nextlevel")->SetString(level);
            game->ChangeLevel();
        }
        game->SaveGame(kSampleSlot, "sample");
        MakeSparseSlot();
        MakeFullSlots();
    }
    ~CBenchGame() {
        game.reset();
        engine->DestroyProcesses();
        engine.reset();
        DestroyResourceCaches();
    }

    // The sample slot once more, its globals listing the shipped test
    // level too, each of the four states filled up to 64 MB with holes.
    void MakeSparseSlot() {
        const std::string slot = std::string("save/") + kSparseSlot;
        fs::remove_all(slot);
        fs::copy(std::string("save/") + kSampleSlot, slot, fs::copy_options::recursive);
        fs::copy_file("data/levels/test.ls", slot + "/test.ls");
        std::ifstream in(slot + "/globals.gs");
        std::string globals((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        globals.insert(globals.rfind('}'), " ls3 \"test\"\n");
        std::ofstream(slot + "/globals.gs", std::ios::trunc) << globals;
        for (const char* level : {"village", "meadow", "hollow", "test"}) {
            const std::string state = slot + "/" + level + ".ls";
            fs::resize_file(state, kHoles);
        }
    }

    // The sample slot with more globals than their table takes, and with
    // more entities in the village's state than a level takes; each kept
    // aside to be put in place again for every deletion.
    static void InsertBeforeLastBrace(const std::string& path, const std::string& text) {
        std::ifstream in(path);
        std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        whole.insert(whole.rfind('}'), text);
        std::ofstream(path, std::ios::trunc) << whole;
    }
    static void MakeFullSlots() {
        std::string globals;
        for (int i = 0; i < kMoreGlobals; ++i)
            globals += " extra" + std::to_string(i) + " \"1\"\n";
        std::string entities;
        for (int i = 0; i < kMoreEntities; ++i)
            entities += "\nzbare" + std::to_string(i) +
                        "\n1 0 0 0 0\n0 0\n0 0 0 0\n1 1 0\n1 1 1 1 1 1 0 0 0\n0\n0 0 0 0 0 0 0 0\n0 0\n"
                        "0 0 0 0 0 0 0 0 0\n1 1 1 1 1 1 0 0 0\n1 0\n{\n}\n";
        for (const auto& [slot, file, text] : {std::tuple{kFullGlobalsSlot, "globals.gs", &globals},
                                               std::tuple{kFullEntitiesSlot, "village.ls", &entities}}) {
            const std::string folder = std::string("save/") + slot;
            fs::remove_all(folder);
            fs::copy(std::string("save/") + kSampleSlot, folder, fs::copy_options::recursive);
            InsertBeforeLastBrace(folder + "/" + file, *text);
            fs::remove_all(folder + ".kept");
            fs::copy(folder, folder + ".kept", fs::copy_options::recursive);
        }
    }

    CInstalledLevelServices services;
    std::unique_ptr<CEngine> engine;
    std::unique_ptr<CGame> game;
};

CBenchGame& Game() {
    static CBenchGame game;
    return game;
}

void ReportWritten(benchmark::State& state, std::int64_t written, const std::string& folder) {
    const SFolderBytes bytes = FolderBytes(folder);
    state.counters["written_bytes"] =
        benchmark::Counter(static_cast<double>(written) / static_cast<double>(state.iterations()));
    state.counters["folder_disk_bytes"] = static_cast<double>(bytes.allocated);
    state.counters["folder_file_bytes"] = static_cast<double>(bytes.apparent);
}

void SampleSave(benchmark::State& state) {
    CBenchGame& bench = Game();
    const std::int64_t before = ProcessIoBytes("wchar:");
    for (auto _ : state)
        benchmark::DoNotOptimize(bench.game->SaveGame("save2", "sample"));
    ReportWritten(state, ProcessIoBytes("wchar:") - before, "save/save2");
}
BENCHMARK(SampleSave)->Unit(benchmark::kMillisecond);

// Loads the slot on every iteration; "loaded" is 1 when every load went
// through.
void LoadSlot(benchmark::State& state, const char* slot) {
    CBenchGame& bench = Game();
    bool loaded = true;
    const std::int64_t before = ProcessIoBytes("wchar:");
    for (auto _ : state)
        loaded = bench.game->LoadGame(slot) && loaded;
    ReportWritten(state, ProcessIoBytes("wchar:") - before, CGame::kCurrentDirectory);
    state.counters["loaded"] = loaded;
}

void SampleLoad(benchmark::State& state) { LoadSlot(state, kSampleSlot); }
BENCHMARK(SampleLoad)->Unit(benchmark::kMillisecond);

void SparseSlotLoad(benchmark::State& state) {
    LoadSlot(state, kSparseSlot);
    state.counters["slot_disk_bytes"] =
        static_cast<double>(FolderBytes(std::string("save/") + kSparseSlot).allocated);
}
BENCHMARK(SparseSlotLoad)->Unit(benchmark::kMillisecond)->Iterations(3);

// The slot chosen on the load page (read whole before the page asks "ui" to
// load it), loaded, and deleted; "refused" is 1 when every choice and load
// was refused and the program would go on ("quitting" 0: no fatal box).
void ChooseFullSlot(benchmark::State& state, const char* slot) {
    CBenchGame& bench = Game();
    bool refused = true;
    std::string reason;
    for (auto _ : state)
        refused = !bench.game->CheckSaveSlot(slot, reason) && refused;
    state.counters["refused"] = refused;
    state.counters["quitting"] = bench.engine->IsQuitting();
}
void LoadFullSlot(benchmark::State& state, const char* slot) {
    CBenchGame& bench = Game();
    bool refused = true;
    for (auto _ : state)
        refused = !bench.game->LoadGame(slot) && refused;
    state.counters["refused"] = refused;
    state.counters["quitting"] = bench.engine->IsQuitting();
}
void DeleteFullSlot(benchmark::State& state, const char* slot) {
    CBenchGame& bench = Game();
    const std::string folder = std::string("save/") + slot;
    bool deleted = true;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(folder);
        fs::copy(folder + ".kept", folder, fs::copy_options::recursive);
        state.ResumeTiming();
        bench.game->DeleteSaveSlot(slot);
        deleted = !bench.game->SaveSlotExists(slot) && deleted;
    }
    state.counters["deleted"] = deleted;
    state.counters["quitting"] = bench.engine->IsQuitting();
}

BENCHMARK_CAPTURE(ChooseFullSlot, globals, kFullGlobalsSlot)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadFullSlot, globals, kFullGlobalsSlot)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DeleteFullSlot, globals, kFullGlobalsSlot)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ChooseFullSlot, entities, kFullEntitiesSlot)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadFullSlot, entities, kFullEntitiesSlot)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DeleteFullSlot, entities, kFullEntitiesSlot)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // A scratch folder for the game's files, seeing the sample data; boxes
    // answered at once.
    const fs::path scratch = fs::temp_directory_path() / "korva_save_load_bench";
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
    return 0;
}
