// A new game on the sample data, as a player starts one, for fuzz targets
// that run the game's own scripts and built-ins: the engine with its
// standard processes, the game object with the starting globals, and the
// first level with the player and its characters, the neighbour services
// installed. Made inside a CInFuzzFolder of sample data; with no window,
// and with the game's sound on OpenAL's null output (fuzz/game_sound.h).
//
// Scripts may loop for ever by design: they run within the game's own
// bounds (each run's step limit, the tick's script allowance). The new game
// is held to the bounds of a load, each tick to those of a tick, and the
// whole game to the memory of an input (fuzz/input_budgets.h). A data file
// that does not open asks the player, who gives up, so the run ends instead
// of asking again.
#pragma once

#include "characters/character_services.h"
#include "core/resources/resource_caches.h"
#include "fuzz/game_sound.h"
#include "fuzz/input_budgets.h"
#include "player/player_services.h"
#include "runtime/engine.h"
#include "world/game/game.h"
#include "world/level/level.h"
#include "world/level/level_services.h"

#include <cstdlib>
#include <memory>
#include <optional>

class CSampleGame {
public:
    CSampleGame() {
        setenv("KORVA_MSGBOX", "cancel", 1);
        CreateResourceCaches();
        sound_.emplace();
        CLevelServices services;
        InstallPlayerServices(services);
        InstallCharacterServices(services);
        previousServices_ = SetLevelServices(services);
        engine_ = std::make_unique<CEngine>();
        engine_->CreateProcesses();
        game_ = std::make_unique<CGame>();
        if (engine_->IsQuitting())
            return;
        game_->GetVariable("player_gender")->SetString("male");
        const CLoadWork load;
        game_->NewGame();
        load.Check("a new game");
    }
    ~CSampleGame() {
        game_.reset();
        engine_->DestroyProcesses();
        engine_.reset();
        SetLevelServices(previousServices_);
        sound_.reset();
        PurgeResourceCaches();
        DestroyResourceCaches();
        CheckBudget("the memory of one input at its peak", memory_.Get(), kMostPeakMemoryBytes);
    }
    CSampleGame(const CSampleGame&) = delete;
    CSampleGame& operator=(const CSampleGame&) = delete;

    CEngine& Engine() { return *engine_; }
    CGame& Game() { return *game_; }
    // The level being played; null when none is (a script may end the game,
    // or a level change may fail).
    CLevel* Level() {
        return engine_->IsQuitting() ? nullptr : dynamic_cast<CLevel*>(engine_->FindProcess("game"));
    }
    // Ticks of every process, as the main loop runs them, until the engine
    // quits, each within the bounds of one tick.
    void Tick(int ticks) {
        for (int tick = 0; tick < ticks && !engine_->IsQuitting(); ++tick) {
            const CTickWork work;
            engine_->UpdateProcesses();
            work.Check(*engine_);
        }
    }

private:
    const CPeakMemory memory_;
    std::optional<CGameSound> sound_;
    CLevelServices previousServices_;
    std::unique_ptr<CEngine> engine_;
    std::unique_ptr<CGame> game_;
};
