// A pass of the restart loop without devices: the resource caches, an
// engine with its thirteen standard processes, and a working folder with
// the repository's sample data beside a starting globals file and level
// files written by the test; the player's and the characters' services are
// installed as the program installs them. The HUD and the credits screen are stand-ins
// that tests can tell apart.
#pragma once

#include "core/entities/entity.h"
#include "core/entities/process.h"
#include "core/files/files.h"
#include "core/resources/resource_caches.h"
#include "runtime/engine.h"
#include "tests/runtime/engine_fixture.h"
#include "tests/support/installed_level_services.h"
#include "world/game/game.h"
#include "world/game/game_screens.h"
#include "world/level/level.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

class CHudStandIn : public CGenericProcess {};
class CCreditsStandIn : public CGenericProcess {};

using VariableValues = std::map<std::string, std::string>;

class GameTest : public ::testing::Test {
protected:
    GameTest() {
        namespace fs = std::filesystem;
        CreateResourceCaches();
        fs::create_directories(dir.Path() / "data");
        for (const fs::directory_entry& entry : fs::directory_iterator(SourcePath("data"))) {
            const std::string name = entry.path().filename().string();
            if (name != "globals.gs" && name != "levels")
                fs::create_directory_symlink(entry.path(), dir.Path() / "data" / name);
        }
        previousScreens_ = SetGameScreens({[]() -> CProcess* { return new CHudStandIn; },
                                           []() -> CProcess* { return new CCreditsStandIn; }});
        StartEngine();
    }
    ~GameTest() override {
        game.reset();
        StopEngine();
        SetGameScreens(previousScreens_);
        DestroyResourceCaches();
    }

    // The shipped starting globals and levels in place of the test's own;
    // before the game is made.
    void LinkShippedStart() {
        namespace fs = std::filesystem;
        for (const char* name : {"globals.gs", "levels"}) {
            const fs::path target = SourcePath((std::string("data/") + name).c_str());
            if (fs::is_directory(target))
                fs::create_directory_symlink(target, dir.Path() / "data" / name);
            else
                fs::create_symlink(target, dir.Path() / "data" / name);
        }
    }

    void StartEngine() {
        engine = std::make_unique<CEngine>();
        engine->CreateProcesses();
    }
    void StopEngine() {
        if (!engine)
            return;
        engine->DestroyProcesses();
        engine.reset();
    }
    // The end of a pass and the start of the next one, as the shell runs them.
    void EndPass() {
        game.reset();
        StopEngine();
    }
    void NextPass() {
        EndPass();
        StartEngine();
        game = std::make_unique<CGame>();
    }
    void RestartKeepingGame() {
        engine->Restart();
        NextPass();
    }

    void WriteGlobals(const VariableValues& values) {
        std::string text = "{\n";
        for (const auto& [name, value] : values)
            text += " " + name + " \"" + value + "\"\n";
        dir.Write("data/globals.gs", text + "}\n");
    }

    // A level (or level state) file: process variables and entities with
    // their own variables.
    void WriteLevel(const std::string& path, const VariableValues& variables,
                    const std::map<std::string, VariableValues>& entities = {}) {
        CProcess level;
        for (const auto& [name, value] : variables)
            level.GetVariable(name)->SetString(value);
        for (const auto& [key, values] : entities) {
            auto* const entity = new CEntity(&level);
            for (const auto& [name, value] : values)
                entity->GetVariable(name)->SetString(value);
            level.AddEntity(key, entity);
        }
        if (std::filesystem::path(path).has_parent_path())
            std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        UniqueFile file = OpenFile(path, "w");
        ASSERT_TRUE(file);
        level.SaveState(file.get());
    }

    // What new game, level changes and saves leave in save/current.
    void WriteCurrentGlobals() {
        UniqueFile file = OpenFile("save/current/globals.gs", "w");
        ASSERT_TRUE(file);
        game->SaveVariables(file.get());
    }

    std::string Global(const std::string& name) { return game->GetVariable(name)->GetString(); }
    void SetGlobal(const std::string& name, const std::string& value) {
        game->GetVariable(name)->SetString(value);
    }
    CLevel* Level() { return dynamic_cast<CLevel*>(engine->FindProcess("game")); }
    std::string LevelVariable(const std::string& name) {
        CLevel* const level = Level();
        return level ? level->GetVariable(name)->GetString() : "<no level>";
    }
    static bool Exists(const std::string& path) { return std::filesystem::exists(path); }

    CSaveFolder dir;
    std::unique_ptr<CEngine> engine;
    std::unique_ptr<CGame> game;

private:
    CInstalledLevelServices levelServices_;
    CGameScreens previousScreens_;
};
