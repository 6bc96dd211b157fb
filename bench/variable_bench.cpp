// Variable tables at the size of a process (2048 variables): get-or-create
// of existing names, and writing and reading the whole table as a block.
#include "core/variable_table.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kCount = 2048;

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

void GetOrCreateExisting(benchmark::State& state) {
    const auto names = Names();
    CVariableTable table(kCount);
    Fill(table, names);
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(table.GetVariable(names[i++ % names.size()]));
}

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
    for (auto _ : state) {
        std::FILE* in = fmemopen(text.data(), text.size(), "r");
        table.ReadVariableBlock(in);
        std::fclose(in);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}

} // namespace

BENCHMARK(GetOrCreateExisting);
BENCHMARK(CreateAll);
BENCHMARK(WriteBlock);
BENCHMARK(ReadBlock);
