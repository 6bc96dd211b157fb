// The sample levels: every trigger is filed under the cell its rectangle
// lies in, the gates lead from the village to the meadow, on to the
// robbers' hollow and back, each to an entry point that exists, and the
// well runs its script, which starts a cutscene that loads, the village
// opens its own area map, and each level's path grid blocks the cells that
// testing every cell of every box would.
#include "tests/world/blocked_cells_reference.h"
#include "tests/world/level_fixture.h"

#include "core/files.h"
#include "core/script_scopes.h"
#include "world/triggers/trigger_cells.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The game as the sample scripts see it: the globals, and the screen
// messages they show, kept for the test.
class CMessageGame : public CScriptGame {
public:
    explicit CMessageGame(CVariableTable& globals) : globals_(globals) { previous_ = SetScriptGame(this); }
    ~CMessageGame() override { SetScriptGame(previous_); }
    CVariableTable& GetGlobals() override { return globals_; }
    bool CallBuiltin(CScript&, std::string_view name, int count, CVariable* const* arguments,
                     CVariable&) override {
        if (name != "ScreenMessage" || count < 1)
            return false;
        messages.push_back(arguments[0]->GetString());
        return true;
    }
    std::vector<std::string> messages;

private:
    CVariableTable& globals_;
    CScriptGame* previous_ = nullptr;
};

constexpr const char* kLevels[] = {"village", "meadow", "hollow"};

class SampleLevelsTest : public LevelTest {
protected:
    SampleLevelsTest() {
        for (const char* name : kLevels) {
            const std::string file = std::string("data/levels/") + name + ".ls";
            std::filesystem::create_symlink(SourcePath(file), dir.Path() / file);
        }
        SetGlobals({{"player_cs_directory", "data/cutscenes/"}});
    }

    // The level entered, with the player (drawn as a crate, for its walls)
    // standing on the named entity.
    CLevel* EnterAndStandOn(const std::string& level, const char* spot) {
        CLevel* const entered = EnterLevel("data/levels/" + level + ".ls");
        CEntity* const player = entered->FindPlayer();
        const CEntity* const target = entered->FindEntity(spot);
        EXPECT_NE(target, nullptr) << spot;
        if (!player || !target)
            return entered;
        player->SetRenderer("data/models/test_crate.rs");
        player->SetPosition(target->GetPositionX(), target->GetPositionY(), 0.0f);
        player->Update(false);
        return entered;
    }
};

} // namespace

TEST_F(SampleLevelsTest, EveryTriggerIsFiledUnderTheCellOfItsArea) {
    for (const char* name : kLevels) {
        CLevel* const level = LoadLevel(std::string("data/levels/") + name + ".ls");
        int triggers = 0;
        for (int row = 0; row < 8; ++row) {
            for (int column = 0; column < 8; ++column) {
                const int count = level->GetVariable(TriggerCountName(row, column))->GetInt();
                for (int index = 0; index < count; ++index, ++triggers) {
                    const CTriggerRef trigger{row, column, index};
                    for (const auto& [x, y] : {std::pair{"x1", "y1"}, std::pair{"x2", "y2"}}) {
                        const CTriggerCell cell =
                            TriggerCellOf(level->GetVariable(trigger.Name(x))->GetFloat(),
                                          level->GetVariable(trigger.Name(y))->GetFloat());
                        EXPECT_EQ(cell.row, row) << name << " " << trigger.Prefix();
                        EXPECT_EQ(cell.column, column) << name << " " << trigger.Prefix();
                    }
                }
            }
        }
        EXPECT_GT(triggers, 0) << name;
    }
}

TEST_F(SampleLevelsTest, EachPathGridBlocksTheCellsThatTestingEveryCellWould) {
    for (const char* name : {"test", "village", "meadow", "hollow"}) {
        SCOPED_TRACE(name);
        CLevel* const level = EnterLevel(std::string("data/levels/") + name + ".ls");
        ASSERT_NE(level->GetPathGrid(), nullptr);
        EXPECT_GT(reference::ExpectSameBlockedCells(*level->GetPathGrid(), *level), 0);
    }
}

// A gate leads on at once: the time a gate would pass floats over the next
// level in whole hours, and a part of an hour would read "0 hours passed".
TEST_F(SampleLevelsTest, TheGatesLeadToTheOtherLevelAndAnEntryThatExistsAndPassNoTime) {
    const struct {
        const char* from;
        const char* spot;
        const char* to;
        const char* entry;
    } gates[] = {{"village", "spot_gate", "meadow", "entry0"},
                 {"meadow", "spot_gate", "village", "entry1"},
                 {"meadow", "spot_east", "hollow", "entry0"},
                 {"hollow", "spot_gate", "meadow", "entry1"}};
    for (const auto& gate : gates) {
        SetGlobals({{"nextlevel", ""}, {"spawnx", "7"}, {"time_hour", "9"}, {"time_minute", "0"}});
        CLevel* const level = EnterAndStandOn(gate.from, gate.spot);
        level->CheckTriggers(*level->FindPlayer());
        EXPECT_EQ(Global("nextlevel"), gate.to) << gate.from;
        EXPECT_EQ("entry" + Global("spawnx"), gate.entry) << gate.from;

        CLevel* const next = EnterLevel(std::string("data/levels/") + gate.to + ".ls");
        EXPECT_NE(next->FindEntity(gate.entry), nullptr) << gate.to;
        EXPECT_EQ(Global("time_minute"), "0") << gate.from;
        EXPECT_EQ(Var(*next, "message_delay0"), "") << gate.from << ": " << Var(*next, "message_text0");
    }
}

TEST_F(SampleLevelsTest, TheWellRunsItsScriptOnceAndItsCutsceneLoads) {
    CLevel* const level = EnterAndStandOn("village", "obj_well");
    CMessageGame game(Globals());
    level->CheckTriggers(*level->FindPlayer());
    EXPECT_EQ(game.messages.size(), 1u);
    EXPECT_EQ(Var(*level, "startcutscene"), "welcome");
    const CTriggerCell cell = TriggerCellOf(800.0f, -800.0f);
    EXPECT_EQ(Var(*level, CTriggerRef{cell.row, cell.column, 0}.Name("enabled").c_str()), "0");

    engine->UpdateProcesses();
    const CEntity* const cutscene = level->FindEntity("cutscene");
    ASSERT_NE(cutscene, nullptr);
    EXPECT_EQ(cutscene->GetRendererName(), "data/cutscenes/welcome.cs");
    EXPECT_NE(cutscene->GetRenderer(), nullptr);
}

// The map screen opens a town's area map where the level's "townname"
// matches an enabled map of the globals; the village has one.
TEST_F(SampleLevelsTest, TheVillageBelongsToItsEnabledAreaMap) {
    UniqueFile file = OpenFile(SourcePath("data/globals.gs").c_str(), "r");
    ASSERT_TRUE(file);
    CVariableTable shipped(4096);
    shipped.ReadVariableBlock(file.get());
    CLevel* const level = EnterLevel("data/levels/village.ls");
    const std::string town = Var(*level, "townname");
    ASSERT_FALSE(town.empty()) << "the village names no town";
    int map = 0;
    for (int d = 1; d < shipped.GetVariable("num_maps")->GetInt(); ++d)
        if (town == shipped.GetVariable("map" + std::to_string(d))->GetString())
            map = d;
    ASSERT_NE(map, 0) << town << " has no area map";
    EXPECT_TRUE(shipped.GetVariable("map" + std::to_string(map) + "_enabled")->IsTrue());
}
