// What naming files costs when the names come from levels and saved games:
// a level whose 40 entities name one large renderer (about 7 MB of text)
// each in its own spelling (letter case, "./", doubled slashes,
// backslashes), loaded as the game loads a level; and opening a file by a
// name in the wrong letter case in a save folder of 100,000 files. Both
// work in a temporary folder of their own. The level's peak memory is read
// from the outside:
//
//   /usr/bin/time -v ./bench/resource_names_bench --benchmark_filter=LevelNaming
//   ./bench/resource_names_bench --benchmark_filter=CaseMissingName
#include "characters/character_services.h"
#include "core/files.h"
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

std::string LevelText() {
    std::string text = "ver1.3 \n0 0 1 0.8359375 0.626953125 0.003 0\n";
    for (int i = 0; i < 64; ++i)
        text += "0 0 0 0 0 0 0 0 0\n";
    text += "400 -400 -525 400 -400 -525 0 0 \n0 0 0 0 0 0 0 0 0 \n1 1 1 1 1 1 0 0 0 \n1 0\n"
            "{\n angle \"0\"\n boundx1 \"0\"\n boundx2 \"800\"\n boundy1 \"-800\"\n boundy2 \"0\"\n}\n\n{\n";
    for (int i = 0; i < kSpellings; ++i) {
        const std::string at = std::to_string(40 + i * 15) + " " + std::to_string(-40 - i * 15);
        text += "\nstruc_big" + std::to_string(i) + "\n\"" + Spelling(i) +
                "\"\n1 0 0 0 0\n0 0\n0 0 0 0\n1 1 0\n1 1 1 1 1 1 0 0 0 \n0\n" + at + " 0 " + at +
                " 0 0 0 \n" + at + " \n0 0 0 0 0 0 0 0 0 \n1 1 1 1 1 1 0 0 0 \n1 0\n{\n}\n";
    }
    return text + "\n}\n";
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
        {
            CLevel level;
            level.Load();
            const UniqueFile file = OpenFile("data/levels/names.ls", "rb");
            if (!file || !level.LoadState(file.get()) || !level.LoadEntities(file.get()))
                state.SkipWithError("the level did not load");
            held = g_rendererCache->GetCount();
        }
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
    // The folder as it stands some time after it was written.
    const struct timespec old[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 3600, 0}};
    ::utimensat(AT_FDCWD, "save/save1", old, 0);
    int i = 0;
    for (auto _ : state) {
        std::snprintf(name, sizeof name, "save/save1/FILE%06d.GS", (i++ * 7919) % kFolderFiles);
        if (!OpenFile(name, "rb"))
            state.SkipWithError("a file was not found");
    }
    SetCoreHost(previousHost);
}

} // namespace

BENCHMARK(LevelNamingOneRendererManyWays)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(CaseMissingNameInALargeFolder)->Unit(benchmark::kMicrosecond);
