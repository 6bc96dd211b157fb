// Saved games and mods that fill the game's tables. The game's own data/
// fills a table up to its capacity, and past it ends the game with the full
// table's box. What a slot's files, a script's run or the level's tick
// bring stops each table's room for the game's own names short of its
// capacity, or as far as the game's own data file goes where that is
// further: a slot past it is refused as damaged, a name or an entity past
// it is not kept, and the game's own names still fit, so no full table ends
// the game with its box. A mod that fills the tables up to that room plays,
// saves, loads and resumes.
#include "core/services.h"
#include "core/variables/name_reserve.h"
#include "runtime/engine_names.h"
#include "tests/world/game_fixture.h"
#include "world/game/global_names.h"
#include "world/level/level_names.h"
#include "world/level/level_services.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kTicks = 300;

// A state file read into a process of no reserve (so that it takes what a
// test makes of it), changed, and written back.
void EditState(const std::string& path, const std::function<void(CProcess&)>& edit) {
    CProcess state;
    {
        UniqueFile in = OpenFile(path, "r");
        ASSERT_TRUE(in) << path;
        ASSERT_TRUE(state.LoadStateFile(in.get())) << path;
    }
    edit(state);
    UniqueFile out = OpenFile(path, "w");
    ASSERT_TRUE(out) << path;
    state.SaveState(out.get());
}

void EditGlobals(const std::string& path, const std::function<void(CVariableTable&)>& edit) {
    CVariableTable globals(CGame::kGlobalsCapacity);
    {
        UniqueFile in = OpenFile(path, "r");
        ASSERT_TRUE(in) << path;
        ASSERT_TRUE(globals.ReadVariableBlock(in.get())) << path;
    }
    edit(globals);
    UniqueFile out = OpenFile(path, "w");
    ASSERT_TRUE(out) << path;
    globals.WriteVariableBlock(out.get());
}

// Names of no meaning to the game, made until the table holds `count`.
void PadTo(CVariableTable& table, int count, const std::string& prefix = "zpad") {
    for (int i = 0; table.GetVariableCount() < count; ++i)
        table.GetVariable(prefix, i)->SetInt(i);
}

// How many of the table's variables are not among the game's own names.
int OtherNames(CVariableTable& table) {
    int others = 0;
    const CNameReserve* const reserve = table.GetVariableReserve();
    for (int i = 0; i < table.GetVariableCount(); ++i)
        others += reserve && reserve->Holds(table.GetVariableName(i)) ? 0 : 1;
    return others;
}

// Removes the names the game makes of its own from a table, as a slot made
// by hand would leave them out.
void LeaveOut(CVariableTable& table, std::initializer_list<const char*> names) {
    for (const char* name : names)
        table.RemoveVariable(name);
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Lines of the log from `from` on that hold the text.
int CountLines(const std::string& log, std::size_t from, const std::string& text) {
    std::istringstream lines(log.substr(std::min(from, log.size())));
    int count = 0;
    for (std::string line; std::getline(lines, line);)
        count += line.find(text) != std::string::npos ? 1 : 0;
    return count;
}

class FullTablesTest : public GameTest {
protected:
    FullTablesTest() {
        LinkShippedStart();
        // Scripts of the slots' own characters: one that fills the globals
        // and asks for a level change, and one that casts a skill.
        dir.Write("data/testai/fill.ai", "\"globals.nextlevel = 'meadow'; i = 0;\n"
                                         "while (1) { globals.zfill[i] = 1; i = i + 1; }\"");
        dir.Write("data/testai/sleep.ai",
                  "\"while (1) { CastTargetEntity('npc_l0', 'npc_l1', 'SLEEP', 1); }\"");
    }

    // A game of the sample in the village, saved into save1.
    void SaveTheVillage() {
        game = std::make_unique<CGame>();
        game->NewGame();
        engine->EndLoadingScreen();
        for (int tick = 0; tick < 10; ++tick)
            engine->UpdateProcesses();
        ASSERT_EQ(Global("currentlevel"), "village");
        ASSERT_TRUE(game->SaveGame("save1", std::nullopt));
    }

    void Tick(int ticks) {
        for (int tick = 0; tick < ticks && !engine->IsQuitting(); ++tick) {
            engine->UpdateProcesses();
        }
    }

    // The slot loaded (or refused), then played as a player would: ticks,
    // a level change, a quick save and its load. The game goes on all the
    // while: no box.
    void Play(const char* slot) {
        game->LoadGame(slot);
        engine->EndLoadingScreen();
        Tick(kTicks);
        ASSERT_FALSE(engine->IsQuitting()) << dir.Log();
        const std::string from = Global("currentlevel");
        if (Global("nextlevel").empty())
            SetGlobal("nextlevel", from == "meadow" ? "village" : "meadow");
        game->ChangeLevel();
        engine->EndLoadingScreen();
        EXPECT_NE(Global("currentlevel"), from);
        Tick(10);
        ASSERT_TRUE(game->SaveGame("quicksave", "quick"));
        ASSERT_TRUE(game->LoadGame("quicksave"));
        engine->EndLoadingScreen();
        Tick(10);
        EXPECT_FALSE(engine->IsQuitting());
        EXPECT_EQ(dir.Log().find("Maximum CList size exceeded"), std::string::npos);
        EXPECT_NE(Level(), nullptr);
    }

    // The sample's starting globals and village as files of the test's own,
    // to change, beside the sample's other levels.
    void CopyTheStartToChange() {
        for (const char* name : {"globals.gs", "levels"})
            fs::remove(dir.Path() / "data" / name);
        fs::create_directories(dir.Path() / "data/levels");
        for (const char* level : {"meadow.ls", "hollow.ls", "test.ls"})
            fs::create_symlink(SourcePath(std::string("data/levels/") + level),
                               dir.Path() / "data/levels" / level);
        dir.Write("data/globals.gs", ReadAll(SourcePath("data/globals.gs")));
        dir.Write("data/levels/village.ls", ReadAll(SourcePath("data/levels/village.ls")));
    }

    void ChangeLevel(const char* next) {
        SetGlobal("nextlevel", next);
        game->ChangeLevel();
        engine->EndLoadingScreen();
        ASSERT_EQ(Global("currentlevel"), next);
        Tick(10);
    }

    // A game on the data started, played, led to the meadow and back (the
    // village's state read again, the game's own names in it), saved into
    // save2, the slot checked as the load page checks it, loaded, and
    // resumed after a restart that keeps the game: `kept` looks at the
    // village after each step. Nothing is refused on the way but what the
    // tick adds for its characters, and no box ends the game.
    void PlayThrough(const std::function<void()>& kept) {
        game = std::make_unique<CGame>();
        game->NewGame();
        engine->EndLoadingScreen();
        ASSERT_FALSE(engine->IsQuitting()) << dir.Log();
        ASSERT_EQ(Global("currentlevel"), "village");
        kept();
        Tick(kTicks);
        ChangeLevel("meadow");
        ChangeLevel("village");
        kept();
        ASSERT_TRUE(game->SaveGame("save2", "full"));
        std::string reason;
        EXPECT_TRUE(game->CheckSaveSlot("save2", reason)) << reason;
        ASSERT_TRUE(game->LoadGame("save2"));
        engine->EndLoadingScreen();
        kept();
        Tick(10);
        RestartKeepingGame();
        engine->EndLoadingScreen();
        ASSERT_EQ(Global("currentlevel"), "village");
        kept();
        Tick(10);
        EXPECT_FALSE(engine->IsQuitting());
        EXPECT_EQ(CountLines(dir.Log(), 0, "Not kept: "), 0) << dir.Log();
        EXPECT_EQ(CountLines(dir.Log(), 0, "could not be"), 0) << dir.Log();
        EXPECT_EQ(dir.Log().find("Maximum CList size exceeded"), std::string::npos);
    }
};

// Where every name the game keeps room for may stand in one table together
// (the globals, a level's variables, its entities and the engine's
// variables), the room holds them all.
TEST(GameNames, EachReserveHoldsEveryNameItListsWhereTheyStandTogether) {
    const SProcessReserves& level = LevelReserves();
    for (const CNameReserve* reserve :
         {&GlobalsReserve(), level.variables, level.entityKeys, &EngineReserve()})
        EXPECT_GE(reserve->GetEntries(), reserve->CountNames());
}

// Six saved games made by hand, each of which ended the game with the full
// table's box: globals of exactly 8,192 names without the player's gender
// (the journal's load asks for it) or without the playing time (the first
// tick adds it); a level of exactly 2,048 variables (its sounds are held at
// its start); a character of 242 variables (his statistics are made at the
// start); globals near the full table whose character fills them in its
// first run and asks for a level change (the player's place is stored on
// leaving); six characters casting sleep on the village, whose flying
// effects filled the entity table within two seconds (here a village of
// entities up to two short of its room, as the casts are spaced out now).
enum class ESlot { NoGender, NoPlayingTime, FullLevel, FullCharacter, FillingCharacter, Casters };

struct SSlot {
    ESlot slot;
    const char* name;
    const char* line; // what the log says of what was not kept, once
};

const SSlot kSlots[] = {
    {ESlot::NoGender, "GlobalsOf8192WithoutTheGender",
     "Error: saved game save1 could not be read: save/save1/globals.gs holds more than a table"},
    {ESlot::NoPlayingTime, "GlobalsOf8192WithoutThePlayingTime",
     "Error: saved game save1 could not be read: save/save1/globals.gs holds more than a table"},
    {ESlot::FullLevel, "ALevelOf2048Variables",
     "Error: saved game save1 could not be read: save/save1/village.ls holds more than a table"},
    {ESlot::FullCharacter, "ACharacterOf242Variables",
     "Error: saved game save1 could not be read: save/save1/village.ls holds more than a table"},
    {ESlot::FillingCharacter, "ACharacterFillingTheGlobalsAndLeaving", "variable table full"},
    {ESlot::Casters, "SixCastersOfSleep", "Not kept on the level"},
};

class FullTableSlotTest : public FullTablesTest, public ::testing::WithParamInterface<SSlot> {
protected:
    static constexpr const char* kGlobals = "save/save1/globals.gs";
    static constexpr const char* kVillage = "save/save1/village.ls";

    void MakeSlot(ESlot slot) {
        switch (slot) {
        case ESlot::NoGender:
        case ESlot::NoPlayingTime:
            EditGlobals(kGlobals, [slot](CVariableTable& globals) {
                LeaveOut(globals, {slot == ESlot::NoGender ? "player_gender" : "Total_Playing_Time"});
                PadTo(globals, CGame::kGlobalsCapacity);
            });
            break;
        case ESlot::FullLevel:
            EditState(kVillage, [](CProcess& village) {
                LeaveOut(village, {"ambient_NumSounds"});
                PadTo(village, CProcess::kVariableCapacity);
            });
            break;
        case ESlot::FullCharacter:
            EditState(kVillage, [](CProcess& village) {
                CEntity* const guard = village.FindEntity("npc_guard");
                ASSERT_NE(guard, nullptr);
                // All fifteen names the start makes of a fighter's total health.
                LeaveOut(*guard, {"init_speed", "speed", "sight_distance", "sight_distance_mult",
                                  "health_total", "health_head", "health_torso", "health_legs",
                                  "health_leftarm", "health_rightarm", "health_headmult", "health_torsomult",
                                  "health_legsmult", "health_leftarmmult", "health_rightarmmult"});
                guard->GetVariable("health_totalmult")->SetInt(50);
                PadTo(*guard, 242);
            });
            break;
        case ESlot::FillingCharacter:
            EditGlobals(kGlobals, [](CVariableTable& globals) {
                LeaveOut(globals, {"lastplayeryaw", "map_player_x", "map_player_y", "map_bound_x",
                                   "map_bound_y", "is_charged"});
                // As near the room for other names as 8,004 is to the
                // table's capacity.
                CVariableTable counted(CGame::kGlobalsCapacity, &GlobalsReserve());
                for (int i = 0; i < globals.GetVariableCount(); ++i)
                    counted.GetVariable(globals.GetVariableName(i));
                PadTo(globals,
                      globals.GetVariableCount() + counted.GetOutsideRoom() - 188 - OtherNames(counted));
            });
            AddCharacters(1, "npc_filler", "data/testai/fill.ai");
            break;
        case ESlot::Casters:
            AddCharacters(6, "npc_l", "data/testai/sleep.ai");
            // Scripts' casts are spaced out, so that they cannot keep the
            // level standing still: the village's own entities leave room
            // for the effects of few casts.
            EditState(kVillage, [](CProcess& village) {
                const CNameReserve& own = *LevelReserves().entityKeys;
                const int room = CProcess::kEntityCapacity - own.GetEntries();
                int others = 0;
                for (int i = 0; i < village.GetEntityCount(); ++i)
                    others += own.Holds(village.GetEntities().GetKeyView(i)) ? 0 : 1;
                for (int i = 0; others < room - 2; ++i, ++others)
                    ASSERT_TRUE(village.AddEntity("zpad" + std::to_string(i), new CEntity(&village)));
            });
            break;
        }
    }

    // Characters running the script on every tick; one alone keeps its key.
    void AddCharacters(int count, const std::string& key, const std::string& script) {
        EditState(kVillage, [&](CProcess& village) {
            for (int i = 0; i < count; ++i) {
                auto* const character = new CEntity(&village);
                character->GetVariable("behavior")->SetString("scripted");
                character->GetVariable("running_script")->SetString(script);
                character->GetVariable("health_totalmult")->SetInt(100);
                character->GetVariable("health_total")->SetInt(100);
                character->SetPosition(800.0f + 20.0f * static_cast<float>(i), -800.0f, 0.0f);
                ASSERT_TRUE(village.AddEntity(count == 1 ? key : key + std::to_string(i), character));
            }
        });
    }
};

// Each is loaded, played, led through a level change, quick saved and
// loaded: the game goes on, and says what it could not keep in one line.
TEST_P(FullTableSlotTest, LeavesTheGameGoingWithOneLine) {
    SaveTheVillage();
    MakeSlot(GetParam().slot);
    const std::size_t from = dir.Log().size();
    Play("save1");
    EXPECT_EQ(CountLines(dir.Log(), from, GetParam().line), 1) << dir.Log().substr(from);
    if (GetParam().slot == ESlot::FillingCharacter) {
        // The script filled what it could, and the game's own names that
        // storing the player on leaving makes still found room.
        EXPECT_NE(game->FindVariable("zfill187"), nullptr);
        EXPECT_EQ(game->FindVariable("zfill188"), nullptr);
        EXPECT_NE(game->FindVariable("lastplayeryaw"), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Slots, FullTableSlotTest, ::testing::ValuesIn(kSlots),
                         [](const ::testing::TestParamInfo<SSlot>& info) {
                             return std::string(info.param.name);
                         });

// A mod whose tables are full up to the room the game keeps its own names
// beside other names: its starting globals, its village's variables and
// entities, and one of its characters. Its files give other names that
// room and no more, so the village's entity table stands full of them all
// the while. It plays, goes to another level and back (its state read
// again, the game's own names in it), is saved and loaded from the slot,
// and resumed after a restart that keeps the game: nothing is refused on
// the way but what the tick adds for its characters, no box.
TEST_F(FullTablesTest, AModFullUpToTheRoomOfEachTablePlaysSavesLoadsAndResumes) {
    CopyTheStartToChange();
    EditGlobals("data/globals.gs", [](CVariableTable& shipped) {
        CVariableTable globals(CGame::kGlobalsCapacity, &GlobalsReserve());
        for (int i = 0; i < shipped.GetVariableCount(); ++i)
            globals.GetVariable(shipped.GetVariableName(i))->SetString(shipped.GetVariableAt(i)->GetString());
        for (int i = 0; globals.TryGetVariable("zmod" + std::to_string(i)); ++i)
            shipped.GetVariable("zmod", i)->SetInt(i);
    });
    dir.Write("data/levels/village.ls", ReadAll(SourcePath("data/levels/village.ls")));
    EditState("data/levels/village.ls", [](CProcess& shipped) {
        CProcess village(LevelReserves());
        for (int i = 0; i < shipped.GetVariableCount(); ++i)
            village.GetVariable(shipped.GetVariableName(i));
        for (int i = 0; village.TryGetVariable("zmod" + std::to_string(i)); ++i)
            shipped.GetVariable("zmod", i)->SetInt(i);
        CEntity* const guard = shipped.FindEntity("npc_guard");
        ASSERT_NE(guard, nullptr);
        CEntity counted(&village);
        for (int i = 0; i < guard->GetVariableCount(); ++i)
            counted.GetVariable(guard->GetVariableName(i));
        for (int i = 0; counted.TryGetVariable("zmod" + std::to_string(i)); ++i)
            guard->GetVariable("zmod", i)->SetInt(i);
        const int room = shipped.GetEntities().GetCapacity() - LevelReserves().entityKeys->GetEntries();
        for (int i = 0; shipped.GetEntityCount() < room; ++i)
            shipped.AddEntity("zmod", i, new CEntity(&shipped));
    });

    PlayThrough([this] {
        CLevel* const village = Level();
        ASSERT_NE(village, nullptr);
        EXPECT_EQ(village->GetEntities().GetOutsideCount(), village->GetEntities().GetOutsideRoom());
        EXPECT_EQ(village->GetVariable("zmod0")->GetInt(), 0);
        EXPECT_NE(village->FindPlayer(), nullptr);
        EXPECT_NE(village->FindEntity("npc_guard")->FindVariable("zmod0"), nullptr);
        EXPECT_NE(game->FindVariable("zmod0"), nullptr);
    });
}

// How many of the table's names are not among the game's own.
int CountOthers(CVariableTable& table, const CNameReserve& own) {
    int others = 0;
    for (int i = 0; i < table.GetVariableCount(); ++i)
        others += own.Holds(table.GetVariableName(i)) ? 0 : 1;
    return others;
}

// Names of no meaning to the game, made until `others` of the table's names
// are not among the game's own.
void PadOthersTo(CVariableTable& table, const CNameReserve& own, int others, const std::string& prefix) {
    int count = CountOthers(table, own);
    for (int i = 0; count < others; ++i) {
        if (table.FindVariable(prefix, i))
            continue;
        table.GetVariable(prefix, i)->SetInt(i);
        ++count;
    }
}

// The number of names of the game's data a designer gives each table, past
// the room the game keeps for its own: 1,800 of the level's 2,048 variables
// (1,648 besides the game's own), 240 of a scenery entity's 256 (128), and
// 7,300 of the 8,192 globals (7,168).
constexpr int kDesignersLevelVariables = 1800;
constexpr int kDesignersSceneryVariables = 240;
constexpr int kDesignersGlobals = 7300;
constexpr const char* kScenery = "struc_designers";

// The sample's starting globals and village, with a designer's own names.
class DesignersDataTest : public FullTablesTest {
protected:
    DesignersDataTest() { CopyTheStartToChange(); }

    void GiveTheDesignersNames() {
        EditGlobals("data/globals.gs", [](CVariableTable& globals) {
            PadOthersTo(globals, GlobalsReserve(), kDesignersGlobals, "zdesign");
        });
        EditState("data/levels/village.ls", [](CProcess& village) {
            const SProcessReserves& own = LevelReserves();
            PadOthersTo(village, *own.variables, kDesignersLevelVariables, "zdesign");
            auto* const scenery = new CEntity(&village);
            scenery->SetPosition(600.0f, -600.0f, 0.0f);
            PadOthersTo(*scenery, *own.entityVariables, kDesignersSceneryVariables, "zdesign");
            ASSERT_TRUE(village.AddEntity(kScenery, scenery));
        });
    }

    // The designer's names all there, in the running game.
    void ExpectKept() {
        CLevel* const village = Level();
        ASSERT_NE(village, nullptr);
        ASSERT_EQ(Global("currentlevel"), "village");
        const SProcessReserves& own = LevelReserves();
        EXPECT_EQ(CountOthers(*village, *own.variables), kDesignersLevelVariables);
        CEntity* const scenery = village->FindEntity(kScenery);
        ASSERT_NE(scenery, nullptr);
        EXPECT_EQ(CountOthers(*scenery, *own.entityVariables), kDesignersSceneryVariables);
        EXPECT_EQ(CountOthers(*game, GlobalsReserve()), kDesignersGlobals);
        EXPECT_NE(village->FindPlayer(), nullptr);
        EXPECT_FALSE(engine->IsQuitting());
    }

    // A copy of a slot, with one of its files changed.
    static void CopySlot(const char* from, const char* to) {
        fs::remove_all(std::string("save/") + to);
        fs::copy(std::string("save/") + from, std::string("save/") + to, fs::copy_options::recursive);
    }
};

// A designer's level and starting globals past the rooms the game keeps for
// its own names, within the tables' capacities: the game starts on them,
// plays, goes to another level and back, saves, checks the slot as the load
// page does, loads it and resumes after a restart that keeps the game,
// keeping every name, with no box. A slot that holds more than the data
// gives (a level's variables, an entity's, the globals; a level whose own
// file holds fewer) is refused as damaged, without the box.
TEST_F(DesignersDataTest, HaveTheTablesCapacitiesAndTheirSavesLoad) {
    GiveTheDesignersNames();
    PlayThrough([this] { ExpectKept(); });

    const SProcessReserves& own = LevelReserves();
    const std::vector<std::pair<std::string, std::function<void()>>> past = {
        {"village.ls",
         [&own] {
             EditState("save/save3/village.ls", [&own](CProcess& village) {
                 PadOthersTo(village, *own.variables, kDesignersLevelVariables + 1, "zslot");
             });
         }},
        {"meadow.ls",
         [&own] {
             EditState("save/save3/meadow.ls", [&own](CProcess& meadow) {
                 PadOthersTo(meadow, *own.variables, kDesignersLevelVariables, "zslot");
             });
         }},
        {"village.ls",
         [&own] {
             EditState("save/save3/village.ls", [&own](CProcess& village) {
                 CEntity* const scenery = village.FindEntity(kScenery);
                 ASSERT_NE(scenery, nullptr);
                 PadOthersTo(*scenery, *own.entityVariables, kDesignersSceneryVariables + 1, "zslot");
             });
         }},
        {"globals.gs",
         [] {
             EditGlobals("save/save3/globals.gs", [](CVariableTable& globals) {
                 PadOthersTo(globals, GlobalsReserve(), kDesignersGlobals + 1, "zslot");
             });
         }},
    };
    for (const auto& [file, edit] : past) {
        CopySlot("save2", "save3");
        edit();
        const std::size_t from = dir.Log().size();
        std::string reason;
        EXPECT_FALSE(game->CheckSaveSlot("save3", reason)) << file;
        EXPECT_NE(reason.find("save/save3/" + file + " holds more than a table"), std::string::npos)
            << reason;
        EXPECT_FALSE(game->LoadGame("save3")) << file;
        EXPECT_FALSE(engine->IsQuitting()) << file << dir.Log().substr(from);
        EXPECT_EQ(CountLines(dir.Log(), from, "Maximum CList size exceeded"), 0) << file;
        ExpectKept();
    }
}

// An entity of a level's state has the room for other names that the same
// entity of the level's own file gives it, and no other entity's: the
// designer's scenery of 240 such names gives a character of a slot no more
// than the reserve leaves him, so the names the game makes for a fighter
// keep their room. A guard who comes with more, and without the fifteen
// names of his health that the level's start makes him, is refused with
// the slot, before anything loads.
TEST_F(DesignersDataTest, AnEntitysRoomIsWhatTheSameEntityOfTheLevelsFileGivesIt) {
    GiveTheDesignersNames();
    game = std::make_unique<CGame>();
    game->NewGame();
    engine->EndLoadingScreen();
    Tick(10);
    ASSERT_TRUE(game->SaveGame("save3", "guard"));
    const CNameReserve& own = *LevelReserves().entityVariables;
    EditState("save/save3/village.ls", [&own](CProcess& village) {
        CEntity* const guard = village.FindEntity("npc_guard");
        ASSERT_NE(guard, nullptr);
        LeaveOut(*guard, {"init_speed", "speed", "sight_distance", "sight_distance_mult", "health_total",
                          "health_head", "health_torso", "health_legs", "health_leftarm", "health_rightarm",
                          "health_headmult", "health_torsomult", "health_legsmult", "health_leftarmmult",
                          "health_rightarmmult"});
        guard->GetVariable("health_totalmult")->SetInt(50);
        // One short of the table's capacity, within the scenery's room,
        // past the room the reserve leaves.
        PadTo(*guard, CEntity::kVariableCapacity - 1);
        const int others = CountOthers(*guard, own);
        ASSERT_GT(others, CEntity::kVariableCapacity - own.GetEntries());
        ASSERT_LE(others, kDesignersSceneryVariables);
    });

    const std::size_t from = dir.Log().size();
    std::string reason;
    EXPECT_FALSE(game->CheckSaveSlot("save3", reason));
    EXPECT_NE(reason.find("save/save3/village.ls holds more than a table"), std::string::npos) << reason;
    EXPECT_FALSE(game->LoadGame("save3"));
    engine->EndLoadingScreen();
    Tick(10);
    EXPECT_FALSE(engine->IsQuitting());
    EXPECT_EQ(CountLines(dir.Log(), from, "Not kept"), 0) << dir.Log().substr(from);
    EXPECT_EQ(CountLines(dir.Log(), from, "Maximum CList size exceeded"), 0);
    ExpectKept();
}

// A designer's character of more variables of his own than the reserve
// leaves, within the 256 a level's file may give an entity.
constexpr int kDesignersMageVariables = 200;
constexpr const char* kMage = "npc_mage";

class DesignersMageTest : public DesignersDataTest {
protected:
    void GiveTheMage() {
        EditState("data/levels/village.ls", [](CProcess& village) {
            auto* const mage = new CEntity(&village);
            mage->SetPosition(800.0f, -800.0f, 0.0f);
            for (const auto& [name, value] : VariableValues{{"behavior", "idle"},
                                                            {"side", "neutral"},
                                                            {"light_showbyday", "1"},
                                                            {"light_showbynight", "1"},
                                                            {"health_totalmult", "100"},
                                                            {"health_total", "100"}})
                mage->GetVariable(name)->SetString(value);
            PadOthersTo(*mage, *LevelReserves().entityVariables, kDesignersMageVariables, "zmage");
            ASSERT_TRUE(village.AddEntity(kMage, mage));
        });
    }

    // He casts a projection, and flies as an effect under another key.
    void SendTheMageFlying() {
        CLevel* const village = Level();
        ASSERT_NE(village, nullptr);
        CEntity* const mage = village->FindEntity(kMage);
        ASSERT_NE(mage, nullptr);
        LevelServices().StartSelfSkill(*village, *mage, "PROJECT", 1);
        ASSERT_EQ(village->FindEntity(kMage), nullptr);
    }

    // He lands under his own key, with every name of his own, in the village.
    void ExpectTheMageLanded() {
        Tick(60);
        ASSERT_EQ(Global("currentlevel"), "village");
        CEntity* const mage = Level()->FindEntity(kMage);
        ASSERT_NE(mage, nullptr);
        EXPECT_EQ(CountOthers(*mage, *LevelReserves().entityVariables), kDesignersMageVariables);
        EXPECT_EQ(mage->FindVariable(CProcess::kFileKeyVariable), nullptr);
        EXPECT_FALSE(engine->IsQuitting());
    }
};

// He casts a projection, and flies for a while as an effect under another
// key: a quick save in his flight checks and loads, and the village left
// in his flight is entered again. A slot whose flyer keeps another key of
// the village's file, of less room, or holds one name more than his own,
// is refused as damaged.
TEST_F(DesignersMageTest, KeepsHisRoomInHisFlight) {
    GiveTheMage();
    game = std::make_unique<CGame>();
    game->NewGame();
    engine->EndLoadingScreen();
    Tick(10);
    SendTheMageFlying();
    ASSERT_TRUE(game->SaveGame("quicksave", "quick"));
    std::string reason;
    EXPECT_TRUE(game->CheckSaveSlot("quicksave", reason)) << reason;
    ChangeLevel("meadow");
    ChangeLevel("village");
    ExpectTheMageLanded();
    ASSERT_TRUE(game->LoadGame("quicksave")) << dir.Log();
    engine->EndLoadingScreen();
    ExpectTheMageLanded();
    EXPECT_EQ(CountLines(dir.Log(), 0, "could not be"), 0) << dir.Log();
    EXPECT_EQ(CountLines(dir.Log(), 0, "Not kept"), 0) << dir.Log();

    const std::pair<std::function<void(CEntity&)>, std::string> past[] = {
        {[](CEntity& flyer) { flyer.GetVariable(CProcess::kFileKeyVariable)->SetString("npc_guard"); },
         "(128 besides the game's own names"},
        {[](CEntity& flyer) { flyer.GetVariable("zslot")->SetInt(1); }, "(200 besides the game's own names"},
    };
    for (const auto& [editOf, room] : past) {
        const std::function<void(CEntity&)>& edit = editOf;
        CopySlot("quicksave", "save3");
        EditState("save/save3/village.ls", [&edit](CProcess& village) {
            CEntity* flyer = nullptr;
            for (int i = 0; i < village.GetEntityCount(); ++i)
                if (village.GetEntityAt(i)->FindVariable(CProcess::kFileKeyVariable))
                    flyer = village.GetEntityAt(i);
            ASSERT_NE(flyer, nullptr);
            edit(*flyer);
        });
        const std::size_t from = dir.Log().size();
        EXPECT_FALSE(game->CheckSaveSlot("save3", reason));
        EXPECT_NE(reason.find("save/save3/village.ls holds more than a table of 256 entries takes " + room),
                  std::string::npos)
            << reason;
        EXPECT_FALSE(game->LoadGame("save3"));
        EXPECT_FALSE(engine->IsQuitting());
        EXPECT_EQ(CountLines(dir.Log(), from, "Maximum CList size exceeded"), 0);
    }
}

// The game's own data past a table's capacity: the first name past it is
// not kept, the log names it with the capacity, and the fatal box ends the
// game. Each case lays the names of no meaning before the file's own.
struct SOverfilled {
    const char* name;
    const char* file;
    const char* blockAfter; // the line before the block the names go into ("" for the first)
    int capacity;
};

const SOverfilled kOverfilled[] = {
    {"StartingGlobals", "data/globals.gs", "", CGame::kGlobalsCapacity},
    {"LevelVariables", "data/levels/village.ls", "", CProcess::kVariableCapacity},
    {"EntityVariables", "data/levels/village.ls", "npc_guard", CEntity::kVariableCapacity},
};

std::vector<std::string> g_boxes;

void WatchBox(std::string_view text) { g_boxes.emplace_back(text); }

class OverfilledDataTest : public DesignersDataTest, public ::testing::WithParamInterface<SOverfilled> {
protected:
    OverfilledDataTest() : before_(SetFatalBoxWatch(WatchBox)) { g_boxes.clear(); }
    ~OverfilledDataTest() override { SetFatalBoxWatch(before_); }

private:
    FatalBoxWatch before_;
};

TEST_P(OverfilledDataTest, EndsTheGameWithTheFullTablesLineAndBox) {
    const SOverfilled& data = GetParam();
    std::string text = dir.Read(data.file);
    std::size_t at = 0;
    if (*data.blockAfter)
        at = text.find("\n" + std::string(data.blockAfter) + "\n");
    at = text.find("{\n", at);
    ASSERT_NE(at, std::string::npos);
    std::string names;
    for (int i = 0; i <= data.capacity; ++i)
        names += " zover" + std::to_string(i) + " \"" + std::to_string(i) + "\"\n";
    text.insert(at + 2, names);
    dir.Write(data.file, text);

    game = std::make_unique<CGame>();
    if (!engine->IsQuitting())
        game->NewGame();
    EXPECT_TRUE(engine->IsQuitting());
    const std::string box =
        "Maximum CList size exceeded while allocating: zover" + std::to_string(data.capacity);
    EXPECT_EQ(g_boxes, std::vector<std::string>{box});
    // One line of the table's (a box shown on a display also writes its text).
    EXPECT_EQ(CountLines(dir.Log(), 0, "Maximum CList size exceeded") -
                  CountLines(dir.Log(), 0, "Korva: Maximum"),
              1)
        << dir.Log();
    EXPECT_NE(dir.Log().find(box + " (" + std::to_string(data.capacity) + ")\n"), std::string::npos)
        << dir.Log();
}

INSTANTIATE_TEST_SUITE_P(Data, OverfilledDataTest, ::testing::ValuesIn(kOverfilled),
                         [](const ::testing::TestParamInfo<SOverfilled>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
