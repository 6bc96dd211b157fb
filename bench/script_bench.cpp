// The script interpreter against Lua 5.4 on the same small programs: a
// counting loop of a million iterations, text joining, a nested loop with a
// condition, a loop over entity variables ("this.E.V" and "engine.P.E.V")
// and a loop with a built-in call per iteration. Each program is tokenised
// (or compiled) once and run many times; the Lua versions use global
// variables and tables, as every script variable is a named lookup. At the
// end the time ratios are printed.
//
// The scripts run on a process "game" that holds an entity "door", through
// the program's own scopes, with the game's built-in table behind calls.
#include "bench/ratio_reporter.h"
#include "core/entities/entity.h"
#include "core/entities/process.h"
#include "core/script/script.h"
#include "core/script/script_scopes.h"
#include "core/variables/list.h"
#include "world/builtins/builtin_table.h"

#include <benchmark/benchmark.h>
#include <lua.hpp>

#include <memory>
#include <string>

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
    {"EntityVariables",
     "this.door.n = 0; engine.game.door.m = 0; i = 0;"
     "while (i < 100000) { this.door.n = this.door.n + 1; engine.game.door.m = engine.game.door.m + 2; i++; }"
     "r = engine.game.door.m;",
     "door = {n = 0, m = 0} this = {door = door} engine = {game = {door = door}} i = 0 "
     "while i < 100000 do this.door.n = this.door.n + 1 engine.game.door.m = engine.game.door.m + 2 "
     "i = i + 1 end r = engine.game.door.m",
     "r", "200000"},
    {"BuiltinCall", "i = 0; s = 0; while (i < 100000) { s = s + RandomInt(10); i++; } r = i;",
     "i = 0 s = 0 while i < 100000 do s = s + math.random(10) i = i + 1 end r = i", "r", "100000"},
};

// The engine side: one process, "game", with one entity, "door".
class CBenchEngine final : public CScriptEngine {
public:
    CBenchEngine() {
        processes_.SetOwnsValues(false);
        processes_.Insert("game", &process);
        process.AddEntity("door", new CEntity(&process));
    }
    CVariableTable& GetEngineVariables() override { return variables_; }
    CProcess* FindProcess(std::string_view name) override { return processes_.FindAs<CProcess>(name); }

    CProcess process;

private:
    CVariableTable variables_{256};
    CList processes_{16};
};

// The game side: the globals and the game's built-in table.
class CBenchGame final : public CScriptGame {
public:
    CVariableTable& GetGlobals() override { return globals_; }
    bool CallBuiltin(CScript&, std::string_view name, int count, CVariable* const* arguments,
                     CVariable& result) override {
        return CallBuiltinFunction(name, {count, arguments, result});
    }

private:
    CVariableTable globals_{8192};
};

// The program's scopes; keeps the value of one local before the run empties them.
class CBenchScopes final : public CScriptScopes {
public:
    void EndRun(bool outermost) override {
        if (watch)
            seen = GetLocals().GetVariable(watch)->GetString();
        CScriptScopes::EndRun(outermost);
    }
    const char* watch = nullptr;
    std::string seen;
};

struct World {
    World() {
        SetScriptEngine(&engine);
        SetScriptGame(&game);
    }
    ~World() {
        SetScriptGame(nullptr);
        SetScriptEngine(nullptr);
    }
    CBenchEngine engine;
    CBenchGame game;
    CBenchScopes scopes;
};

void RunScript(benchmark::State& state, const Program& program) {
    World world;
    CScript script(program.name, program.script, &world.engine.process);
    script.SetStepLimit(0); // the loops here run far past the game's bound
    world.scopes.watch = program.resultName;
    script.Execute(world.scopes);
    if (world.scopes.seen != program.expected) {
        state.SkipWithError(("script left " + world.scopes.seen).c_str());
        return;
    }
    world.scopes.watch = nullptr;
    for (auto _ : state)
        benchmark::DoNotOptimize(script.Execute(world.scopes));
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
    for (const Program& program : kPrograms)
        reporter.PrintRatio(program.name, std::string("Script/") + program.name,
                            std::string("Lua/") + program.name);
    benchmark::Shutdown();
    return 0;
}
