// What naming files costs when the names come from levels and saved games:
// a level whose 40 entities name one large renderer (about 7 MB of text)
// each in its own spelling (letter case, "./", doubled slashes,
// backslashes), loaded as the game loads a level; opening a file by a name
// in the wrong letter case in a save folder of 100,000 files; and a level
// whose 400 entities name a saved game's own renderer each in its own
// letter case, the slot's folder holding 100,000 or 270,000 other files (or
// two slots of 140,000, every other entity naming the second's renderer).
// All work in a temporary folder of their own. The level's peak memory is
// read from the outside:
//
//   /usr/bin/time -v ./bench/resource_names_bench --benchmark_filter=LevelNaming
//   ./bench/resource_names_bench --benchmark_filter=CaseMissingName
//   ./bench/resource_names_bench --benchmark_filter=SlotRenderer
#include "characters/character_services.h"
#include "core/files.h"
#include "core/folder_listings.h"
#include "core/renderer_cache.h"
#include "core/resource_caches.h"
#include "core/script_scopes.h"
#include "core/services.h"
#include "core/variable.h"
#include "player/player_services.h"
#include "tests/support/globals_only_game.h"
#include "tests/support/installed_level_services.h"
#include "world/level/level.h"
#include "world/level/level_services.h"

#include <benchmark/benchmark.h>

#include <cctype>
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

class CSilentHost final : public CCoreHost {
public:
    void WriteLog(std::string_view) override {}
    void ShowFatalError(std::string_view) override { quitting_ = true; }
    bool IsVerbose() const override { return false; }
    bool IsQuitting() const override { return quitting_; }
    std::string GetCdPath() const override { return {}; }
    void ReportFileError(std::string_view) override { quitting_ = true; }

private:
    bool quitting_ = false;
};

// A folder of its own, the working folder while the object lives.
class CBenchFolder {
public:
    CBenchFolder() {
        std::string pattern = (fs::temp_directory_path() / "korva-names-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        path_ = pattern;
        previous_ = fs::current_path();
        fs::current_path(path_);
    }
    ~CBenchFolder() {
        fs::current_path(previous_);
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    CBenchFolder(const CBenchFolder&) = delete;
    CBenchFolder& operator=(const CBenchFolder&) = delete;

private:
    fs::path path_;
    fs::path previous_;
};

void WriteFile(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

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
    std::string name = kRenderer;
    int bits = i;
    for (char& c : name) {
        if (std::isalpha(static_cast<unsigned char>(c))) {
            if (bits & 1)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            bits >>= 1;
        }
    }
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

// A level of `count` entities, entity i naming the renderer name(i).
template <class Name> std::string LevelText(int count, Name name) {
    std::string text = "ver1.3 \n0 0 1 0.8359375 0.626953125 0.003 0\n";
    for (int i = 0; i < 64; ++i)
        text += "0 0 0 0 0 0 0 0 0\n";
    text +=
        "400 -400 -525 400 -400 -525 0 0 \n0 0 0 0 0 0 0 0 0 \n1 1 1 1 1 1 0 0 0 \n1 0\n"
        "{\n angle \"0\"\n boundx1 \"0\"\n boundx2 \"8000\"\n boundy1 \"-8000\"\n boundy2 \"0\"\n}\n\n{\n";
    for (int i = 0; i < count; ++i) {
        const std::string at = std::to_string(40 + i * 15) + " " + std::to_string(-40 - i * 15);
        text += "\nstruc_big" + std::to_string(i) + "\n\"" + name(i) +
                "\"\n1 0 0 0 0\n0 0\n0 0 0 0\n1 1 0\n1 1 1 1 1 1 0 0 0 \n0\n" + at + " 0 " + at +
                " 0 0 0 \n" + at + " \n0 0 0 0 0 0 0 0 0 \n1 1 1 1 1 1 0 0 0 \n1 0\n{\n}\n";
    }
    return text + "\n}\n";
}

std::string LevelText() { return LevelText(kSpellings, Spelling); }

// The folder as it stands some time after it was written.
void AgeFolder(const char* folder) {
    const struct timespec old[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 3600, 0}};
    ::utimensat(AT_FDCWD, folder, old, 0);
}

// Loads the level file as the game loads a level; false when it did not.
bool LoadLevel(const char* path) {
    CLevel level;
    level.Load();
    const UniqueFile file = OpenFile(path, "rb");
    return file && level.LoadState(file.get()) && level.LoadEntities(file.get());
}

void LevelNamingOneRendererManyWays(benchmark::State& state) {
    const CBenchFolder folder;
    CSilentHost host;
    CCoreHost* const previousHost = SetCoreHost(&host);
    WriteFile(kRenderer, BigRenderer());
    WriteFile("data/levels/names.ls", LevelText());
    const CGlobalsOnlyGame game(8192);
    const CInstalledLevelServices services;
    int held = 0;
    for (auto _ : state) {
        CreateResourceCaches();
        if (!LoadLevel("data/levels/names.ls"))
            state.SkipWithError("the level did not load");
        held = g_rendererCache->GetCount();
        PurgeResourceCaches();
        DestroyResourceCaches();
    }
    state.counters["renderers"] = held;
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
    std::string name = "save" + std::to_string(slot) + "/own.rs";
    for (char& c : name) {
        if (std::isalpha(static_cast<unsigned char>(c))) {
            if (variant & 1)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            variant >>= 1;
        }
    }
    return "save/" + name;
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
        WriteFile(std::string(name) + "/own.rs", kSmallRenderer);
        for (int i = 0; i < files; ++i) {
            std::snprintf(name, sizeof name, "save/save%d/file%06d.gs", slot, i);
            ::close(::open(name, O_CREAT | O_WRONLY | O_CLOEXEC, 0644));
        }
        std::snprintf(name, sizeof name, "save/save%d", slot);
        AgeFolder(name);
    }
    WriteFile("data/levels/slot.ls", LevelText(kSlotSpellings, [slots](int i) {
                  return SlotRendererSpelling(1 + i % slots, i / slots);
              }));
    AgeFolder("save");
    const CGlobalsOnlyGame game(8192);
    const CInstalledLevelServices services;
    const long long listingsBefore = CountFolderListings();
    int held = 0;
    for (auto _ : state) {
        CreateResourceCaches();
        LoadLevel("data/levels/slot.ls");
        held = g_rendererCache->GetCount();
        PurgeResourceCaches();
        DestroyResourceCaches();
    }
    state.counters["renderers"] = held;
    state.counters["listings"] = static_cast<double>(CountFolderListings() - listingsBefore);
    SetCoreHost(previousHost);
}

} // namespace

BENCHMARK(LevelNamingOneRendererManyWays)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(CaseMissingNameInALargeFolder)->Unit(benchmark::kMicrosecond);
BENCHMARK(LevelNamingASlotRendererInAHugeFolder)
    ->Args({100000, 1})
    ->Args({270000, 1})
    ->Args({140000, 2})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
