// Variable tables at the size of a process (2048 variables): get-or-create
// of existing names, and writing and reading the whole table as a block;
// and the same block read into an entity's table (256 variables), which
// refuses most of it.
#include "core/services.h"
#include "core/variables/variable_table.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Scaled to the size of a process's table; each table below is made with this capacity, except the
// entity-sized one of 256.
constexpr int kCount = 2048;

// The names are scattered rather than in order: i = 13 gives 13 * 7919 = 102947, and 102947 %
// 100003 = 2944, so "var_2944".
std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (int i = 0; i < kCount; ++i)
        names.push_back("var_" + std::to_string(i * 7919 % 100003));
    return names;
}

void Fill(CVariableTable& table, const std::vector<std::string>& names) {
    for (std::size_t i = 0; i < names.size(); ++i)
        table.GetVariable(names[i])->SetString("value number " + std::to_string(i));
}

// The buffer and size from open_memstream are only complete after fclose, so the copy into the
// string must come after it and the free after the copy.
std::string Block(const CVariableTable& table) {
    char* data = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&data, &size);
    table.WriteVariableBlock(out);
    std::fclose(out);
    std::string text(data, size);
    std::free(data);
    return text;
}

// The table is filled first, so every timed lookup finds an existing name; the index wraps round
// the 2048 names.
void GetOrCreateExisting(benchmark::State& state) {
    const auto names = Names();
    CVariableTable table(kCount);
    Fill(table, names);
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(table.GetVariable(names[i++ % names.size()]));
}

// A fresh table each iteration, so every Fill creates all 2048 variables rather than finding them.
void CreateAll(benchmark::State& state) {
    const auto names = Names();
    for (auto _ : state) {
        CVariableTable table(kCount);
        Fill(table, names);
        benchmark::DoNotOptimize(table.GetVariableCount());
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}

void WriteBlock(benchmark::State& state) {
    CVariableTable table(kCount);
    Fill(table, Names());
    for (auto _ : state)
        benchmark::DoNotOptimize(Block(table));
    state.SetItemsProcessed(state.iterations() * kCount);
}

void ReadBlock(benchmark::State& state) {
    CVariableTable source(kCount);
    Fill(source, Names());
    std::string text = Block(source);
    CVariableTable table(kCount);
    // Reading consumes the stream, so each iteration opens a new one over the same text.
    for (auto _ : state) {
        std::FILE* in = fmemopen(text.data(), text.size(), "r");
        table.ReadVariableBlock(in);
        std::fclose(in);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}

// The session log and the fatal box of a game, kept in memory: the boxes
// are counted, since a real one waits for the player.
class CQuietHost : public CCoreHost {
public:
    // Installs itself as the host when built and puts the previous one back when destroyed; a copy
    // would put it back twice, hence no copying.
    CQuietHost() : previous_(SetCoreHost(this)) {}
    ~CQuietHost() override { SetCoreHost(previous_); }
    CQuietHost(const CQuietHost&) = delete;
    CQuietHost& operator=(const CQuietHost&) = delete;

    // Only text ending in a newline counts as a line.
    void WriteLog(std::string_view text) override { logLines += text.ends_with('\n'); }
    void ShowFatalError(std::string_view) override {
        ++boxes;
        quitting_ = true;
    }
    bool IsVerbose() const override { return false; }
    bool IsQuitting() const override { return quitting_; }
    std::string GetCdPath() const override { return {}; }
    // Marks the game as quitting but, unlike a fatal error, adds no box.
    void ReportFileError(std::string_view) override { quitting_ = true; }

    long logLines = 0;
    long boxes = 0;

private:
    CCoreHost* previous_;
    bool quitting_ = false;
};

void ReadBlockPastCapacity(benchmark::State& state) {
    CVariableTable source(kCount);
    Fill(source, Names());
    std::string text = Block(source);
    // Declared before the table so the table is destroyed while this host is still installed.
    CQuietHost host;
    CVariableTable table(256);
    for (auto _ : state) {
        std::FILE* in = fmemopen(text.data(), text.size(), "r");
        table.ReadVariableBlock(in);
        std::fclose(in);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
    const auto reads = static_cast<double>(state.iterations());
    state.counters["boxes"] = static_cast<double>(host.boxes);
    // Log lines divided by reads, so the figure is per read of the 2048-variable block into the
    // 256-variable table.
    state.counters["refused_per_read"] = static_cast<double>(host.logLines) / reads;
}

} // namespace

BENCHMARK(GetOrCreateExisting);
BENCHMARK(CreateAll);
BENCHMARK(WriteBlock);
BENCHMARK(ReadBlock);
BENCHMARK(ReadBlockPastCapacity);
