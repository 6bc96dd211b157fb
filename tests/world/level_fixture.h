// A level on an engine without devices: the resource caches, the engine
// with its standard processes, a globals table standing in for the game
// object, the player's and the characters' services installed, and a
// working folder whose data/ links the repository's sample data (data/levels,
// data/scripts and data/cutscenes are real folders, so tests can write their
// own level files, scripts and cutscenes there).
#pragma once

#include "core/entities/entity.h"
#include "core/files/files.h"
#include "core/maths/random.h"
#include "core/resources/resource_caches.h"
#include "core/script/script_scopes.h"
#include "core/variables/variable.h"
#include "runtime/engine.h"
#include "tests/runtime/engine_fixture.h"
#include "tests/support/globals_only_game.h"
#include "tests/support/installed_level_services.h"
#include "tests/support/test_host.h"
#include "world/level/level.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

using NamedValues = std::initializer_list<std::pair<const char*, const char*>>;

class LevelTest : public ::testing::Test {
protected:
    // Real folders, so that tests write their own files there and not into
    // the repository's data/ behind a link; the sample scripts and
    // cutscenes are linked in one by one.
    static constexpr const char* kWritableFolders[] = {"levels", "scripts", "cutscenes"};

    LevelTest() {
        namespace fs = std::filesystem;
        CreateResourceCaches();
        for (const char* name : kWritableFolders)
            fs::create_directories(dir.Path() / "data" / name);
        for (const fs::directory_entry& entry : fs::directory_iterator(SourcePath("data"))) {
            const std::string name = entry.path().filename().string();
            if (std::find(std::begin(kWritableFolders), std::end(kWritableFolders), name) ==
                std::end(kWritableFolders))
                fs::create_directory_symlink(entry.path(), dir.Path() / "data" / name);
        }
        fs::create_symlink(SourcePath("data/levels/test.ls"), dir.Path() / "data/levels/test.ls");
        for (const char* name : {"scripts", "cutscenes"})
            for (const fs::directory_entry& entry :
                 fs::directory_iterator(fs::path(SourcePath("data")) / name))
                fs::create_symlink(entry.path(), dir.Path() / "data" / name / entry.path().filename());
        engine = std::make_unique<CEngine>();
        engine->CreateProcesses();
        host = std::make_unique<CTestHost>();
        SeedRandom(12345);
        SetGlobals({{"player_present", "1"},
                    {"player_ai_directory", "data/scripts/"},
                    {"camera_zoom", "400"},
                    {"time_hour", "12"},
                    {"time_minute", "0"},
                    {"time_ticloop", "30"},
                    {"time_tic", "1000"},
                    {"spawnx", "1"}});
    }
    ~LevelTest() override {
        host.reset();
        engine->DestroyProcesses();
        engine.reset();
        DestroyResourceCaches();
    }

    CVariableTable& Globals() { return game_.GetGlobals(); }
    void SetGlobals(NamedValues values) {
        for (const auto& [name, value] : values)
            Globals().GetVariable(name)->SetString(value);
    }
    std::string Global(const char* name) { return Globals().GetVariable(name)->GetString(); }
    // The shipped starting globals. Reading a block replaces the table, so
    // a test sets its own globals after this.
    void ReadShippedGlobals() {
        UniqueFile globals = OpenFile("data/globals.gs", "r");
        EXPECT_TRUE(globals);
        if (globals)
            Globals().ReadVariableBlock(globals.get());
    }

    // A new level registered as "game", filled from a level file as the
    // game object does; null when it is no longer "game".
    CLevel* LoadLevel(const std::string& path = "data/levels/test.ls", bool* complete = nullptr) {
        engine->AddProcess("game", new CLevel);
        auto* const level = dynamic_cast<CLevel*>(engine->FindProcess("game"));
        UniqueFile file = OpenFile(path, "rb");
        EXPECT_TRUE(file) << path;
        bool ok = false;
        if (level && file)
            ok = level->LoadState(file.get()) && level->LoadEntities(file.get());
        if (complete)
            *complete = ok;
        return level;
    }
    // A new game or a level change: spawn, then start.
    CLevel* EnterLevel(const std::string& path = "data/levels/test.ls") {
        CLevel* const level = LoadLevel(path);
        level->SpawnPlayerAndPopulate();
        level->StartLevel();
        return level;
    }

    static CEntity* AddEntity(CLevel& level, const std::string& key, NamedValues values = {}) {
        auto* const entity = new CEntity(&level);
        for (const auto& [name, value] : values)
            entity->GetVariable(name)->SetString(value);
        level.AddEntity(key, entity);
        return level.FindEntity(key);
    }
    // Bare entities under "zfill<n>" until the table is full: the next new
    // key is refused.
    // Other entities, as many as the table takes: a level keeps room for
    // the game's own beside them.
    static void FillEntityTable(CProcess& process) {
        for (int i = 0; process.AddEntity("zfill", i, new CEntity(&process)); ++i) {
        }
    }
    static std::string Var(CVariableTable& table, const char* name) {
        return table.GetVariable(name)->GetString();
    }

    CSaveFolder dir;
    std::unique_ptr<CEngine> engine;
    std::unique_ptr<CTestHost> host;

private:
    CInstalledLevelServices levelServices_;
    // The game object as the level sees it: only its globals table.
    CGlobalsOnlyGame game_{8192};
};
