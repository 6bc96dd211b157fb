// The script interpreter against Lua 5.4 on the same small programs: a
// counting loop of a million iterations, text joining, and a nested loop
// with a condition. Each program is tokenised (or compiled) once and run
// many times; the Lua versions use global variables, as every script
// variable is a named lookup. At the end the time ratios are printed.
#include "core/script.h"
#include "core/script_context.h"

#include <benchmark/benchmark.h>
#include <lua.hpp>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

struct Program {
    const char* name;
    const char* script;
    const char* lua;
    const char* resultName; // a variable to check after one run
    const char* expected;
};

const Program kPrograms[] = {
    {"Counting", "i = 0; while (i < 1000000) { i = i + 1; } r = i;",
     "i = 0 while i < 1000000 do i = i + 1 end r = i", "r", "1000000"},
    {"TextJoin", "i = 0; while (i < 10000) { s = 'name_' & i; s = s & '_end'; i++; } r = s;",
     "i = 0 while i < 10000 do s = 'name_' .. i s = s .. '_end' i = i + 1 end r = s", "r", "name_9999_end"},
    {"NestedLoop",
     "n = 0; for (i = 0; i < 300; i++) { for (j = 0; j < 300; j++) { if ((i + j) % 3 == 0) n++; } } r = n;",
     "n = 0 i = 0 while i < 300 do j = 0 while j < 300 do if (i + j) % 3 == 0 then n = n + 1 end j = j + 1 "
     "end "
     "i = i + 1 end r = n",
     "r", "30000"},
};

// Keeps the value of one local before the run empties them.
class CBenchContext final : public CScriptLocalContext {
public:
    void EndRun(bool outermost) override {
        if (watch)
            seen = locals.GetVariable(watch)->GetString();
        CScriptLocalContext::EndRun(outermost);
    }
    const char* watch = nullptr;
    std::string seen;
};

void RunScript(benchmark::State& state, const Program& program) {
    CBenchContext context;
    CScript script(program.name, program.script, nullptr);
    context.watch = program.resultName;
    script.Execute(context);
    if (context.seen != program.expected) {
        state.SkipWithError(("script left " + context.seen).c_str());
        return;
    }
    context.watch = nullptr;
    for (auto _ : state)
        benchmark::DoNotOptimize(script.Execute(context));
}

void RunLua(benchmark::State& state, const Program& program) {
    lua_State* const lua = luaL_newstate();
    luaL_openlibs(lua);
    if (luaL_loadstring(lua, program.lua) != LUA_OK) {
        state.SkipWithError(lua_tostring(lua, -1));
        lua_close(lua);
        return;
    }
    const int chunk = luaL_ref(lua, LUA_REGISTRYINDEX);
    const auto run = [&] {
        lua_rawgeti(lua, LUA_REGISTRYINDEX, chunk);
        return lua_pcall(lua, 0, 0, 0) == LUA_OK;
    };
    run();
    lua_getglobal(lua, program.resultName);
    const std::string seen = lua_tostring(lua, -1) ? lua_tostring(lua, -1) : "";
    lua_pop(lua, 1);
    if (seen != program.expected) {
        state.SkipWithError(("Lua left " + seen).c_str());
        lua_close(lua);
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(run());
    lua_close(lua);
}

// The console output as usual, and each benchmark's time per iteration kept.
class CRatioReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (!run.error_occurred && run.run_type == Run::RT_Iteration)
                times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char** argv) {
    for (const Program& program : kPrograms) {
        benchmark::RegisterBenchmark((std::string("Script/") + program.name).c_str(), RunScript, program)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("Lua/") + program.name).c_str(), RunLua, program)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    CRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nScript time / Lua time:\n");
    for (const Program& program : kPrograms) {
        const auto script = reporter.times.find(std::string("Script/") + program.name);
        const auto lua = reporter.times.find(std::string("Lua/") + program.name);
        if (script != reporter.times.end() && lua != reporter.times.end() && lua->second > 0)
            std::printf("  %-12s %8.1f\n", program.name, script->second / lua->second);
    }
    benchmark::Shutdown();
    return 0;
}
