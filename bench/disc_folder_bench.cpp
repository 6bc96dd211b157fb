// What a look for a file of the game's data that data/ does not hold costs,
// in a working folder beside the sample data, the disc folder at the
// engine's start value ("D:/", no such folder):
//   MissingFile/as_named    the path as given, in any letter case;
//   MissingFile/disc_path   where the disc folder would hold it, and whether
//                           it may be looked in (not in save/, however its
//                           path reaches there);
//   MissingFile/whole_look  the loaders' whole look for a name that outside
//                           input gave (no prompt; the log line left out).
//
//   ./bench/disc_folder_bench
#include "bench/bench_level_files.h"
#include "core/files/disc_folder.h"
#include "core/files/file_namers.h"
#include "core/files/origin.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class CDiscHost final : public CCoreHost {
public:
    void WriteLog(std::string_view) override {}
    void ShowFatalError(std::string_view) override {}
    bool IsVerbose() const override { return false; }
    bool IsQuitting() const override { return false; }
    std::string GetCdPath() const override { return "D:/"; }
    void ReportFileError(std::string_view) override {}
};

// A working folder of its own that sees the sample data, with a save
// folder, while the object lives.
class CDiscBenchFolder {
public:
    CDiscBenchFolder() {
        fs::create_directories("save/save1");
        fs::create_directory_symlink(fs::path(KORVA_SOURCE_DIR) / "data", "data");
        previous_ = SetCoreHost(&host_);
    }
    ~CDiscBenchFolder() { SetCoreHost(previous_); }
    CDiscBenchFolder(const CDiscBenchFolder&) = delete;
    CDiscBenchFolder& operator=(const CDiscBenchFolder&) = delete;

private:
    CBenchFolder folder_;
    CDiscHost host_;
    CCoreHost* previous_ = nullptr;
};

// Names of no file, in a folder that is there.
std::vector<std::string> MissingNames() {
    std::vector<std::string> names;
    for (int i = 0; i < 64; ++i)
        names.push_back("data/models/nowhere" + std::to_string(i) + ".rs");
    return names;
}

void MissingFileAsNamed(benchmark::State& state) {
    const CDiscBenchFolder folder;
    const std::vector<std::string> names = MissingNames();
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(OpenNamedFile(names[i++ % names.size()], "rb"));
}

void MissingFileDiscPath(benchmark::State& state) {
    const CDiscBenchFolder folder;
    const std::vector<std::string> names = MissingNames();
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(PathOnDisc(names[i++ % names.size()]));
}

void MissingFileWholeLook(benchmark::State& state) {
    const CDiscBenchFolder folder;
    const std::vector<std::string> names = MissingNames();
    const CNamedBy namer("saved game", "bench");
    const COriginScope outside(EOrigin::kOutside);
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(OpenDataFile(names[i++ % names.size()]));
}

BENCHMARK(MissingFileAsNamed)->Name("MissingFile/as_named");
BENCHMARK(MissingFileDiscPath)->Name("MissingFile/disc_path");
BENCHMARK(MissingFileWholeLook)->Name("MissingFile/whole_look");

} // namespace
