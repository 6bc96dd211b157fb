// The player's statistics recompute, which runs on every equip, meal, curse
// end and many script built-ins: five equipped items each with a wear
// script, a sabre and a bow, on the sample level data, headless. Measured
// with the armour kept, and with the armour changed between two types on
// every call, so the nine armour sets are loaded again through the renderer
// cache each time. Reported per call and as a share of the tick's 33 ms.
//
//   ./bench/player_stats_bench
#include "bench/bench_engine_level.h"
#include "characters/character_services.h"
#include "core/entities/entity.h"
#include "core/maths/random.h"
#include "core/script/script_scopes.h"
#include "core/variables/variable.h"
#include "player/player_entity.h"
#include "player/player_services.h"
#include "runtime/engine.h"
#include "world/level/level.h"
#include "world/level/level_services.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <utility>

namespace {

// The items worn: every one changes a statistic through its wear script.
constexpr std::pair<const char*, const char*> kItems[] = {{"equip_armor", "mail"},
                                                          {"equip_helm", "helm"},
                                                          {"equip_boot", "boots"},
                                                          {"equip_primary", "sabre"},
                                                          {"equip_secondary", "bow"}};

// The engine level both benchmarks measure: every global below, the five equipped items and their
// wear scripts are set before AddLevel and StartLevel, so the level starts with the full equipment
// already in place.
struct CBenchLevel : CBenchEngine {
    CBenchLevel() {
        CVariableTable& globals = game.GetGlobals();
        // Statistics, skills, proficiencies, ranges and the item tables the recompute reads; mail
        // is armour type 0 and plate type 1, the two types RecalcArmourChange switches between.
        for (const auto& [name, value] : {std::pair{"player_present", "1"},
                                          {"player_directory", "data/characters/player/"},
                                          {"equip_armortype", "0"},
                                          {"state", "fighting"},
                                          {"state_detail", "stance"},
                                          {"weapon_active", "1"},
                                          {"stat_strength", "12"},
                                          {"stat_agility", "11"},
                                          {"stat_constitution", "10"},
                                          {"stat_wisdom", "10"},
                                          {"health_totalmult", "30"},
                                          {"health_total", "30"},
                                          {"skill_level_brown0", "2"},
                                          {"skill_level_brown1", "2"},
                                          {"skill_level_brown2", "1"},
                                          {"skill_level_brown3", "1"},
                                          {"proficiency_attackmult", "0.1"},
                                          {"proficiency_damagemult", "0.1"},
                                          {"proficiency_defensemult", "0.05"},
                                          {"sabre_range1", "65"},
                                          {"sabre_range2", "70"},
                                          {"bow_range", "600"},
                                          {"fist_range", "40"},
                                          {"item_type_mail", "armorbody"},
                                          {"item_armor_type_mail", "0"},
                                          {"item_armor_defense_mail", "3"},
                                          {"item_type_plate", "armorbody"},
                                          {"item_armor_type_plate", "1"},
                                          {"item_armor_defense_plate", "5"},
                                          {"item_type_helm", "armorhelm"},
                                          {"item_armor_type_helm", "1"},
                                          {"item_armor_defense_helm", "2"},
                                          {"item_type_boots", "armorboot"},
                                          {"item_armor_defense_boots", "1"},
                                          {"item_type_sabre", "weapon"},
                                          {"item_weapon_type_sabre", "sabre"},
                                          {"item_weapon_attack1_sabre", "8"},
                                          {"item_weapon_attack2_sabre", "6"},
                                          {"item_weapon_damage1_min_sabre", "3"},
                                          {"item_weapon_damage1_max_sabre", "7"},
                                          {"item_type_bow", "bow"},
                                          {"item_weapon_attack1_bow", "7"},
                                          {"item_weapon_damage1_min_bow", "3"},
                                          {"item_weapon_damage1_max_bow", "8"}})
            globals.GetVariable(name)->SetString(value);
        // Each slot of kItems gets its item, and each item gets the same wear script raising
        // stat_cur_agility by one, so every worn item runs a script on each recompute.
        for (const auto& [slot, item] : kItems) {
            globals.GetVariable(slot)->SetString(item);
            globals.GetVariable(std::string("item_wearscript_") + item)
                ->SetString("this.stat_cur_agility = this.stat_cur_agility + 1;");
        }
        // Plate is not in kItems, but RecalcArmourChange wears it on every other call, so it needs
        // a wear script of its own to match the work mail's does.
        globals.GetVariable("item_wearscript_plate")
            ->SetString("this.stat_cur_agility = this.stat_cur_agility + 1;");

        // Added and started only after the globals above, as the constructor's last steps.
        AddLevel(1000.0f);
        StartLevel();
    }
};

// The equipment never changes between calls, so this measures the recompute alone with the armour
// kept.
void RecalcSameArmour(benchmark::State& state) {
    CBenchLevel bench;
    // Without a player the benchmark is skipped with an error instead of timing a recompute that
    // has no player.
    if (!bench.level->FindPlayer()) {
        state.SkipWithError("no player on the level");
        return;
    }
    for (auto _ : state)
        RecalcPlayerStats(*bench.level);
    // Read once after the loop, so the report shows the defence that the last recompute left.
    state.counters["defense_total"] = bench.game.GetGlobals().GetVariable("defense_total")->GetInt();
    ReportTickBudget(state);
}
BENCHMARK(RecalcSameArmour)->Unit(benchmark::kMicrosecond);

// The armour alternates between plate and mail, so each call sees another armour type than the
// call before.
void RecalcArmourChange(benchmark::State& state) {
    CBenchLevel bench;
    if (!bench.level->FindPlayer()) {
        state.SkipWithError("no player on the level");
        return;
    }
    CVariable* const armour = bench.game.GetGlobals().GetVariable("equip_armor");
    bool plate = false;
    for (auto _ : state) {
        // The toggle comes before the call: the first iteration wears plate against the
        // constructor's mail, the second mail, the third plate, and so on.
        plate = !plate;
        armour->SetString(plate ? "plate" : "mail");
        RecalcPlayerStats(*bench.level);
    }
    // The renderer name of "dummy0" after the last call: "sets_loaded" is 1 when it names one and
    // 0 when the name is empty.
    const std::string look = bench.level->FindEntity("dummy0")->GetRendererName();
    state.counters["sets_loaded"] = look.empty() ? 0 : 1;
    ReportTickBudget(state);
}
BENCHMARK(RecalcArmourChange)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // A scratch folder for the engine's files, seeing the sample data; the
    // player's folder is its own so that armour type 1 has sets (those of
    // type 0 again).
    namespace fs = std::filesystem;
    // The sample data that the scratch folder mirrors through links.
    const fs::path source = fs::path(KORVA_SOURCE_DIR) / "data";
    const fs::path scratch = fs::temp_directory_path() / "korva_player_stats_bench";
    // Cleared first, since create_directory_symlink throws when the link's path already exists, as
    // a folder left by an interrupted run would.
    fs::remove_all(scratch);
    fs::create_directories(scratch / "save");
    fs::create_directories(scratch / "data/characters/player");
    // Every top entry of the data folder but "characters" is linked whole.
    for (const fs::directory_entry& entry : fs::directory_iterator(source))
        if (entry.path().filename() != "characters")
            fs::create_directory_symlink(entry.path(), scratch / "data" / entry.path().filename());
    // Inside "characters", everything but "player" is linked whole.
    for (const fs::directory_entry& entry : fs::directory_iterator(source / "characters"))
        if (entry.path().filename() != "player")
            fs::create_directory_symlink(entry.path(), scratch / "data/characters" / entry.path().filename());
    // The player's entries are linked one by one into a real folder, so "armor1" can be added
    // beside them without writing into the source tree.
    for (const fs::directory_entry& entry : fs::directory_iterator(source / "characters/player"))
        fs::create_symlink(entry.path(), scratch / "data/characters/player" / entry.path().filename());
    // "armor1" points at the "armor0" folder, so armour type 1 loads the same sets as type 0.
    fs::create_directory_symlink(source / "characters/player/armor0",
                                 scratch / "data/characters/player/armor1");
    // Every relative path the engine opens, such as "data/..." and "save", now resolves inside the
    // scratch folder.
    fs::current_path(scratch);
    // A fixed seed before any benchmark runs, so each run starts from the same random sequence.
    SeedRandom(1);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // The program leaves the scratch folder before removing it.
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(scratch);
    return 0;
}
