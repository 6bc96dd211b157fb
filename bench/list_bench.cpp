// Name-table lookups against the standard maps at the table sizes the engine
// uses (256 for entities' variables, 4096 for a level's entities). At the
// end the times of CList's lookups are printed as ratios to
// std::unordered_map's.
#include "bench/ratio_reporter.h"
#include "core/variables/list.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Multiplying by 7919 modulo 100003 means the numbers in the names do not follow insertion order.
// For example, i = 13 gives 102947 % 100003 = 2944.
std::vector<std::string> Names(int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
        names.push_back("entity_name_" + std::to_string(i * 7919 % 100003));
    return names;
}

struct Fixture {
    // Every entry points at the one member object, so the list is set not to own its values.
    explicit Fixture(int count) : names(Names(count)), list(count) {
        list.SetOwnsValues(false);
        for (auto& n : names) {
            list.Insert(n, &object);
            ordered[n] = &object;
            hashed[n] = &object;
        }
        // Each miss key starts with "missing_" while every stored name starts with "entity_name_",
        // so none can match. There are as many misses as names.
        for (int i = 0; i < count; ++i)
            misses.push_back("missing_" + std::to_string(i));
    }
    std::vector<std::string> names;
    std::vector<std::string> misses;
    // Members are destroyed in reverse order, so list, ordered and hashed go before the object
    // they point at.
    CObject object;
    CList list;
    std::map<std::string, CObject*> ordered;
    std::unordered_map<std::string, CObject*> hashed;
};

// One fixture per table size is kept in a function-local static map. It is built on the first call
// for that size, outside any timing loop, and then shared by every benchmark of that size until
// the program exits.
Fixture& Get(int count) {
    static std::map<int, std::unique_ptr<Fixture>> fixtures;
    auto& f = fixtures[count];
    if (!f)
        f = std::make_unique<Fixture>(count);
    return *f;
}

// The index wraps modulo the name count, so successive lookups walk all stored names in turn.
void CListHit(benchmark::State& state) {
    Fixture& f = Get(static_cast<int>(state.range(0)));
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(f.list.Find(f.names[i++ % f.names.size()]));
}
void CListMiss(benchmark::State& state) {
    Fixture& f = Get(static_cast<int>(state.range(0)));
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(f.list.Find(f.misses[i++ % f.misses.size()]));
}
// The same stored name is looked up on every iteration. This shows CList's cost when a key
// repeats, and unlike the other cases it has no counterpart in the standard maps.
void CListRepeatedName(benchmark::State& state) {
    Fixture& f = Get(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(f.list.Find(f.names[3]));
}
void MapHit(benchmark::State& state) {
    Fixture& f = Get(static_cast<int>(state.range(0)));
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(f.ordered.find(f.names[i++ % f.names.size()]));
}
void MapMiss(benchmark::State& state) {
    Fixture& f = Get(static_cast<int>(state.range(0)));
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(f.ordered.find(f.misses[i++ % f.misses.size()]));
}
void UnorderedMapHit(benchmark::State& state) {
    Fixture& f = Get(static_cast<int>(state.range(0)));
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(f.hashed.find(f.names[i++ % f.names.size()]));
}
void UnorderedMapMiss(benchmark::State& state) {
    Fixture& f = Get(static_cast<int>(state.range(0)));
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(f.hashed.find(f.misses[i++ % f.misses.size()]));
}

} // namespace

// Each benchmark runs at both table sizes, which produces names such as "CListHit/256" that the
// ratio step below depends on.
BENCHMARK(CListHit)->Arg(256)->Arg(4096);
BENCHMARK(CListMiss)->Arg(256)->Arg(4096);
BENCHMARK(CListRepeatedName)->Arg(256)->Arg(4096);
BENCHMARK(MapHit)->Arg(256)->Arg(4096);
BENCHMARK(MapMiss)->Arg(256)->Arg(4096);
BENCHMARK(UnorderedMapHit)->Arg(256)->Arg(4096);
BENCHMARK(UnorderedMapMiss)->Arg(256)->Arg(4096);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    CRatioReporter reporter;
    // The reporter gathers each run's times so the ratios can be computed once all runs are done.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nCList time / std::unordered_map time:\n");
    // For each size and kind, PrintRatio gets a label, the CList run's name and the unordered
    // map's run name. For example, "Hit/256" divides the CListHit/256 time by the
    // UnorderedMapHit/256 time. The std::map and repeated-name runs get no ratio.
    for (const char* size : {"256", "4096"}) {
        for (const char* kind : {"Hit", "Miss"})
            reporter.PrintRatio(std::string(kind) + "/" + size, std::string("CList") + kind + "/" + size,
                                std::string("UnorderedMap") + kind + "/" + size);
    }
    benchmark::Shutdown();
    return 0;
}
