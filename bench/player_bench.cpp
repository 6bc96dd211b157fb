// The player's share of a tick: his frame update, the entity update that
// moves and animates him, and his renderer update with four gear entities
// following him, on levels of 100 and 4,000 other entities, headless (no
// window, no sound). He stands in his fighting stance with a sabre, a shield
// and a helm, whose gear the statistics recompute makes as in the game, and
// boots that a script would have made. He turns an eighth each tick, so the
// gear takes new draw places and names in the level's sorted entity table,
// which is what grows with the level. Reported per tick and as a share of
// the tick's 33 ms; "gear" counts the gear entities before and after the
// measurement (the smaller of the two).
//
//   ./bench/player_bench
#include "bench/bench_engine_level.h"
#include "characters/character_services.h"
#include "core/entities/entity.h"
#include "core/maths/random.h"
#include "core/script/script_scopes.h"
#include "core/variables/variable.h"
#include "player/player_renderer.h"
#include "player/player_services.h"
#include "player/player_update.h"
#include "runtime/engine.h"
#include "world/level/level.h"
#include "world/level/level_services.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

constexpr const char* kCrate = "data/models/test_crate.rs";
constexpr const char* kBootLook = "data/characters/player/armor0/normal.rs";
constexpr float kEighthTurn = 3.14159265f / 4.0f;
constexpr std::array<const char*, 4> kGearVariables = {"weapon_entity", "secondary_entity", "helm_entity",
                                                       "boot_entity"};

struct CBenchLevel : CBenchEngine {
    explicit CBenchLevel(int count) {
        for (const auto& [name, value] : {std::pair{"player_present", "1"},
                                          {"player_directory", "data/characters/player/"},
                                          {"equip_armortype", "0"},
                                          {"state", "fighting"},
                                          {"state_detail", "stance"},
                                          {"weapon_active", "1"},
                                          // The sample's sabre, shield and helm.
                                          {"equip_primary", "sabre"},
                                          {"item_type_sabre", "weapon"},
                                          {"item_weapon_type_sabre", "sabre"},
                                          {"equip_secondary", "shield"},
                                          {"item_type_shield", "shield"},
                                          {"item_armor_type_shield", "0"},
                                          {"equip_helm", "helm"},
                                          {"item_type_helm", "armor_helm"},
                                          {"item_armor_type_helm", "1"},
                                          {"health_total", "30"},
                                          {"health_head", "5"},
                                          {"camera_zoom", "400"},
                                          {"time_hour", "12"},
                                          {"time_ticloop", "30"},
                                          {"time_tic", "1000"}})
            game.GetGlobals().GetVariable(name)->SetString(value);
        const SBenchGrid grid(count);
        AddLevel(grid.size);
        // Objects and items in turns, in rows across the level: names on
        // both sides of the gear's in the sorted table.
        for (int i = 0; i < count; ++i) {
            auto* const entity = new CEntity(level);
            entity->SetRenderer(kCrate);
            entity->SetPosition(grid.X(i), grid.Y(i), 0.0f);
            char key[32];
            std::snprintf(key, sizeof key, "%s%05d", i % 2 ? "item" : "obj", i);
            level->AddEntity(key, entity);
        }
        // The statistics recompute of the spawn makes the weapon, shield and
        // helm gear from the equipment, and removes every "plGear" entity
        // before it does.
        StartLevel();
        // The boots are an entity that a script makes and "boot_entity" names.
        auto* const boots = new CEntity(level);
        boots->SetRenderer(kBootLook);
        level->AddEntity("gearBoot", boots);
        game.GetGlobals().GetVariable("boot_entity")->SetString("gearBoot");
        player = level->FindPlayer();
    }
    // The gear entities that the gear variables name.
    int CountGear() {
        int gear = 0;
        for (const char* variable : kGearVariables) {
            const std::string_view name = game.GetGlobals().GetVariable(variable)->GetString();
            gear += !name.empty() && level->FindEntity(name) != nullptr;
        }
        return gear;
    }

    CEntity* player = nullptr;
};

void PlayerTick(benchmark::State& state) {
    CBenchLevel bench(static_cast<int>(state.range(0)));
    if (!bench.player) {
        state.SkipWithError("no player on the level");
        return;
    }
    CEntity& player = *bench.player;
    const int entities = bench.level->GetEntityCount();
    const int gearBefore = bench.CountGear();
    int turn = 0;
    for (auto _ : state) {
        player.SetRotation(static_cast<float>(turn++ % 8) * kEighthTurn, 0.0f, 0.0f);
        UpdatePlayer(*bench.level, player, false);
        player.Update(true);
        UpdatePlayerRenderer(*bench.level, player);
    }
    state.counters["entities"] = static_cast<double>(entities);
    state.counters["gear"] = std::min(gearBefore, bench.CountGear());
    ReportTickBudget(state);
}
BENCHMARK(PlayerTick)->Arg(100)->Arg(4000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // A scratch folder for the engine's files, seeing the sample data.
    const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "korva_player_bench";
    std::filesystem::remove_all(scratch);
    std::filesystem::create_directories(scratch / "save");
    std::filesystem::create_directory_symlink(std::filesystem::path(KORVA_SOURCE_DIR) / "data",
                                              scratch / "data");
    std::filesystem::current_path(scratch);
    SeedRandom(1);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::filesystem::current_path(std::filesystem::temp_directory_path());
    std::filesystem::remove_all(scratch);
    return 0;
}
