// What naming files costs when the names come from levels and saved games:
// a level whose 40 entities name one large renderer (about 7 MB of text)
// each in its own spelling (letter case, "./", doubled slashes,
// backslashes), or each by its own hard link of one file in a slot folder,
// loaded as the game loads a level; opening a file by a name in the wrong
// letter case in a save folder of 100,000 files; and a level whose 400
// entities name a saved game's own renderer each in its own letter case, the
// slot's folder holding 100,000 or 270,000 other files (or two slots of
// 140,000, every other entity naming the second's renderer). Each works in
// a temporary folder of its own. A level's peak memory is read from the
// outside:
//
//   /usr/bin/time -v ./bench/resource_names_bench --benchmark_filter=ManyWays
//   /usr/bin/time -v ./bench/resource_names_bench --benchmark_filter=HardLinks
//   ./bench/resource_names_bench --benchmark_filter=CaseMissingName
//   ./bench/resource_names_bench --benchmark_filter=SlotRenderer
#include "characters/character_services.h"
#include "bench/bench_level_files.h"
#include "core/files/files.h"
#include "core/files/folder_listings.h"
#include "core/resources/renderer_cache.h"
#include "core/resources/resource_caches.h"
#include "core/script/script_scopes.h"
#include "core/services.h"
#include "core/variables/variable.h"
#include "player/player_services.h"
#include "tests/support/globals_only_game.h"
#include "tests/support/installed_level_services.h"
#include "tests/support/letter_cases.h"
#include "world/level/level.h"
#include "world/level/level_services.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kSpellings = 40;
constexpr int kFolderFiles = 100000;
constexpr const char* kRenderer = "data/models/big_model.rs";

// A model of many one-triangle frames: about 7 MB of text, several times
// that in memory once read.
std::string BigRenderer() {
    constexpr int kFrames = 180000;
    std::string text = "0 0\n0 0\n0 1\n" + std::to_string(kFrames) + "\n";
    for (int i = 0; i < kFrames; ++i)
        text += "0 0  0 0 0 0 0  1 0 0 1 0  0 1 0 0 1\n";
    return text + "1\n1 0 \"\"\n1 0 0\n-16 -16 16 16\n0\n";
}

// The i-th way of naming the same file.
std::string Spelling(int i) {
    std::string name = SpelledByBits(kRenderer, static_cast<unsigned>(i));
    switch (i % 4) {
    case 1:
        return "./" + name;
    case 2:
        return name.replace(name.find('/'), 1, "//");
    case 3:
        return name.replace(name.find('/'), 1, "\\");
    default:
        return name;
    }
}

// The level of the renderer's spellings, or of its links.
std::string LevelText(std::string (*name)(int)) {
    std::vector<SBenchEntity> entities;
    for (int i = 0; i < kSpellings; ++i)
        entities.push_back({name(i), 40 + i * 15, -40 - i * 15});
    return BenchLevelText(entities, 800);
}

// The i-th of the renderer's hard links in a slot folder.
std::string Link(int i) { return "save/save1/big" + std::to_string(100 + i) + ".rs"; }

// The folder as it stands some time after it was written.
void AgeFolder(const char* folder) {
    const struct timespec old[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 3600, 0}};
    ::utimensat(AT_FDCWD, folder, old, 0);
}

// Loads the level once per iteration with fresh caches, and says how many
// renderers it held.
void LoadLevelOfNames(benchmark::State& state, const std::string& path) {
    const CGlobalsOnlyGame game(8192);
    const CInstalledLevelServices services;
    int held = 0;
    for (auto _ : state) {
        CreateResourceCaches();
        {
            CLevel level;
            if (!LoadBenchLevel(level, path))
                state.SkipWithError("the level did not load");
            held = g_rendererCache->GetCount();
        }
        PurgeResourceCaches();
        DestroyResourceCaches();
    }
    state.counters["renderers"] = held;
}

void LevelNamingOneRendererManyWays(benchmark::State& state) {
    const CBenchFolder folder;
    CSilentHost host;
    CCoreHost* const previousHost = SetCoreHost(&host);
    WriteBenchFile(kRenderer, BigRenderer());
    WriteBenchFile("data/levels/names.ls", LevelText(Spelling));
    LoadLevelOfNames(state, "data/levels/names.ls");
    SetCoreHost(previousHost);
}

// A slot folder holding the renderer under 40 names, hard links of one file.
void LevelNamingOneRendererByHardLinks(benchmark::State& state) {
    const CBenchFolder folder;
    CSilentHost host;
    CCoreHost* const previousHost = SetCoreHost(&host);
    WriteBenchFile(Link(0), BigRenderer());
    for (int i = 1; i < kSpellings; ++i)
        if (::link(Link(0).c_str(), Link(i).c_str()) != 0)
            state.SkipWithError("a link was not made");
    WriteBenchFile("save/save1/names.ls", LevelText(Link));
    LoadLevelOfNames(state, "save/save1/names.ls");
    SetCoreHost(previousHost);
}

void CaseMissingNameInALargeFolder(benchmark::State& state) {
    const CBenchFolder folder;
    CSilentHost host;
    CCoreHost* const previousHost = SetCoreHost(&host);
    fs::create_directories("save/save1");
    char name[64];
    for (int i = 0; i < kFolderFiles; ++i) {
        std::snprintf(name, sizeof name, "save/save1/file%06d.gs", i);
        std::ofstream(name) << "{\n}\n";
    }
    AgeFolder("save/save1");
    int i = 0;
    for (auto _ : state) {
        std::snprintf(name, sizeof name, "save/save1/FILE%06d.GS", (i++ * 7919) % kFolderFiles);
        if (!OpenFile(name, "rb"))
            state.SkipWithError("a file was not found");
    }
    SetCoreHost(previousHost);
}

// A small renderer of one frame.
constexpr const char* kSmallRenderer = "0 0\n0 0\n0 1\n1\n0 0  0 0 0 0 0  1 0 0 1 0  0 1 0 0 1\n"
                                       "1\n1 0 \"\"\n1 0 0\n-16 -16 16 16\n0\n";
constexpr int kSlotSpellings = 400;

// "save/" and the slot's renderer "save<slot>/own.rs" with its letters in
// the case the bits of `variant` give.
std::string SlotRendererSpelling(int slot, int variant) {
    return "save/" + SpelledByBits("save" + std::to_string(slot) + "/own.rs", static_cast<unsigned>(variant));
}

// Arguments: the files in each slot's folder, and the slots.
void LevelNamingASlotRendererInAHugeFolder(benchmark::State& state) {
    const int files = static_cast<int>(state.range(0));
    const int slots = static_cast<int>(state.range(1));
    const CBenchFolder folder;
    CSilentHost host;
    CCoreHost* const previousHost = SetCoreHost(&host);
    char name[64];
    for (int slot = 1; slot <= slots; ++slot) {
        std::snprintf(name, sizeof name, "save/save%d", slot);
        fs::create_directories(name);
        WriteBenchFile(std::string(name) + "/own.rs", kSmallRenderer);
        for (int i = 0; i < files; ++i) {
            std::snprintf(name, sizeof name, "save/save%d/file%06d.gs", slot, i);
            ::close(::open(name, O_CREAT | O_WRONLY | O_CLOEXEC, 0644));
        }
        std::snprintf(name, sizeof name, "save/save%d", slot);
        AgeFolder(name);
    }
    std::vector<SBenchEntity> entities;
    for (int i = 0; i < kSlotSpellings; ++i)
        entities.push_back({SlotRendererSpelling(1 + i % slots, i / slots), 40 + i * 15, -40 - i * 15});
    WriteBenchFile("data/levels/slot.ls", BenchLevelText(entities, 8000));
    AgeFolder("save");
    const CGlobalsOnlyGame game(8192);
    const CInstalledLevelServices services;
    const long long listingsBefore = CountFolderListings();
    int held = 0;
    for (auto _ : state) {
        CreateResourceCaches();
        {
            CLevel level;
            LoadBenchLevel(level, "data/levels/slot.ls");
            held = g_rendererCache->GetCount();
        }
        PurgeResourceCaches();
        DestroyResourceCaches();
    }
    state.counters["renderers"] = held;
    state.counters["listings"] = static_cast<double>(CountFolderListings() - listingsBefore);
    SetCoreHost(previousHost);
}

} // namespace

BENCHMARK(LevelNamingOneRendererManyWays)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(LevelNamingOneRendererByHardLinks)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(CaseMissingNameInALargeFolder)->Unit(benchmark::kMicrosecond);
BENCHMARK(LevelNamingASlotRendererInAHugeFolder)
    ->Args({100000, 1})
    ->Args({270000, 1})
    ->Args({140000, 2})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
