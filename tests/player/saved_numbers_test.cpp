// A saved game may hold any number in any variable. The sample hollow with
// its robbers is played for a while with the numbers of the globals, the
// level and the characters set to the ends of what a saved game can carry:
// the statistics, the clock, the tuning values and the fighters' own
// numbers meet the game's formulas on every tick (a game minute each),
// while the player strikes, casts and is cast at. The clock ticks whenever
// nothing holds the world, and no need, health or chakra leaps from one end
// of the int range to the other within a tick, as a sum that ran past an
// end and came round would; the sanitizers also stop the run at the first
// number that overflows.
#include "core/maths/random.h"
#include "core/variables/numbers.h"
#include "core/variables/variable.h"
#include "player/action_state.h"
#include "player/health_chakra.h"
#include "player/player_actions.h"
#include "player/player_attack.h"
#include "tests/soak/sanitized_build.h"
#include "tests/support/loading_picture.h"
#include "tests/world/level_fixture.h"
#include "world/level/level_services.h"

#include <climits>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kTicks = 60;

// Numbers a saved game can carry: far beyond any sample value, the ends of
// the int range, and floats far beyond it (as ints they read as 1 or -1).
constexpr const char* kHugeValues[] = {"1000000",    "-1000000",    "2147483647", "-2147483648",
                                       "2147483646", "-2147483647", "1e30",       "-1e30",
                                       "3.4e38",     "0",           "1",          "-1"};
constexpr const char* kSkills[] = {"SUMMON", "FOCUS",    "AVOID",    "PROJECT", "FLASH",  "READ",  "SENSE",
                                   "ASTRAL", "REVERSAL", "SPOOK",    "CHARM",   "SLOW",   "CURSE", "POSSESS",
                                   "HEAL",   "SLEEP",    "TELEPORT", "RUSH",    "STRIKE", "AIM"};

bool IsNumber(std::string_view text) { return !text.empty() && ScanNumberLength(text) == text.size(); }

// The player's needs, health and chakra and the characters' health,
// watched from tick to tick. A number in the lowest quarter of the int range
// one tick and in the highest the next, or the other way, leapt: it ran past
// an end of the range and came round. Only health or chakra filled to its
// maximum goes so far, when saved numbers put that maximum at the other end.
class CLeapWatch {
public:
    using Maximum = std::function<int(CVariableTable&)>;

    CLeapWatch(CLevel& level, CVariableTable& globals) : level_(level), globals_(globals) {
        for (const char* need : {"state_sleep", "state_food"})
            watched_.push_back({"", need, nullptr});
        watched_.push_back(
            {"", "health_total", [](CVariableTable& table) { return PlayerHealthMaximum(table); }});
        for (const std::string_view part : kBodyParts)
            watched_.push_back({"", "health_" + std::string(part),
                                [part](CVariableTable& table) { return PlayerPartMaximum(table, part); }});
        for (const std::string_view colour : kChakraColours)
            watched_.push_back({"", "chakra_" + std::string(colour), [colour](CVariableTable& table) {
                                    return PlayerChakraMaximum(table, colour);
                                }});
        for (int i = 0; i < level.GetEntityCount(); ++i) {
            const std::string key = level.GetEntityKeyAt(i);
            if (!KeyBeginsWith(key, "npc"))
                continue;
            WatchCharacter(key, "total");
            for (const std::string_view part : kBodyParts)
                WatchCharacter(key, part);
        }
        Look(-1);
    }
    // After a tick: the numbers that leapt since the last look fail the test.
    void Look(int tick) {
        for (SWatched& watched : watched_) {
            CVariableTable* const table =
                watched.owner.empty() ? &globals_
                                      : static_cast<CVariableTable*>(level_.FindEntity(watched.owner));
            const CVariable* const variable = table ? table->FindVariable(watched.name) : nullptr;
            if (!variable) {
                watched.table = nullptr;
                continue;
            }
            const int now = variable->GetInt();
            if (table == watched.table) {
                const bool fell = watched.last > INT_MAX / 2 && now < INT_MIN / 2;
                const bool rose = watched.last < INT_MIN / 2 && now > INT_MAX / 2;
                const bool filled = watched.maximum && now == watched.maximum(*table);
                EXPECT_FALSE((fell || rose) && !filled)
                    << watched.owner << (watched.owner.empty() ? "" : " ") << watched.name << " leapt from "
                    << watched.last << " to " << now << " in tick " << tick;
            }
            watched.table = table;
            watched.last = now;
        }
    }

private:
    struct SWatched {
        std::string owner; // empty for the globals, else a character's key
        std::string name;
        Maximum maximum;
        CVariableTable* table = nullptr; // where it was read last
        int last = 0;
    };
    // A character's maxima are its multipliers.
    void WatchCharacter(const std::string& key, std::string_view part) {
        const std::string name = "health_" + std::string(part);
        watched_.push_back(
            {key, name, [name](CVariableTable& table) { return VariableInt(table, name + "mult"); }});
    }

    CLevel& level_;
    CVariableTable& globals_;
    std::vector<SWatched> watched_;
};

class SavedNumbersTest : public LevelTest {
protected:
    SavedNumbersTest() {
        const std::string file = "data/levels/hollow.ls";
        std::filesystem::create_symlink(SourcePath(file), dir.Path() / file);
    }

    CLevel* EnterHollow() {
        ReadShippedGlobals();
        SetGlobals({{"player_present", "1"},
                    {"player_ai_directory", "data/scripts/"},
                    {"player_cs_directory", "data/cutscenes/"},
                    {"player_directory", "data/characters/player/"},
                    {"spawnx", "0"}});
        CLevel* const level = EnterLevel("data/levels/hollow.ls");
        // A level change of an earlier round left the loading picture up,
        // which the loading screen takes down once a level has loaded: it
        // would hold the level's tick.
        TakeDownLoadingPicture(*engine);
        return level;
    }
    // One tick of the level; false when its clock stood still although
    // nothing held the world (a cast's wait, a level change asked for).
    bool TickWorld(CLevel& level) {
        const bool held = VariableInt(level, "wait") > 0 || !Global("nextlevel").empty();
        const std::string tic = Global("time_tic");
        level.Update();
        return held || Global("time_tic") != tic;
    }
    // The numbers of the table that the choice picks take a value each.
    template <class Choose> static void SetNumbers(CVariableTable& table, Choose choose) {
        for (int i = 0; i < table.GetVariableCount(); ++i) {
            CVariable* const variable = table.GetVariableAt(i);
            if (IsNumber(variable->GetStringView()))
                if (const char* const value = choose())
                    variable->SetString(value);
        }
    }
    template <class Choose> void SetEveryTablesNumbers(CLevel& level, Choose choose) {
        SetNumbers(Globals(), choose);
        SetNumbers(level, choose);
        for (int i = 0; i < level.GetEntityCount(); ++i)
            if (std::string_view(level.GetEntityKeyAt(i)) != CLevel::kPlayerKey)
                SetNumbers(*level.GetEntityAt(i), choose);
    }
    std::vector<std::string> Characters(CLevel& level) {
        std::vector<std::string> keys;
        for (int i = 0; i < level.GetEntityCount(); ++i)
            if (KeyBeginsWith(level.GetEntityKeyAt(i), "npc"))
                keys.emplace_back(level.GetEntityKeyAt(i));
        return keys;
    }
};

} // namespace

TEST_F(SavedNumbersTest, EveryNumberAtTheEndsOfWhatASaveHoldsPlaysOnMinuteByMinute) {
    for (const char* value : kHugeValues) {
        SCOPED_TRACE(value);
        CLevel* const level = EnterHollow();
        ASSERT_TRUE(level && level->FindPlayer());
        SetEveryTablesNumbers(*level, [value] { return value; });
        // Every tick a game minute.
        SetGlobals({{"time_ticloop", "1"}, {"time_tic", "0"}});
        CLeapWatch watch(*level, Globals());
        for (int tick = 0; tick < kTicks && engine->FindProcess("game") == level; ++tick) {
            EXPECT_TRUE(TickWorld(*level)) << "the clock stood still in tick " << tick;
            watch.Look(tick);
        }
    }
}

// Some numbers at the ends and the rest as shipped, so that a formula meets
// a huge value beside ordinary ones; the player fights a robber meanwhile.
// The sanitizer build plays every round and stops at the first sum that runs
// past an end; the optimised build, which sees such a sum only when it comes
// round, plays the first third of them.
TEST_F(SavedNumbersTest, SomeNumbersAtTheEndsOfWhatASaveHoldsMeetBlowsAndSkills) {
    const int rounds = SanitizedBuild() ? 120 : 40;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(round);
        std::mt19937 draws(static_cast<unsigned>(round));
        const auto next = [&draws](std::size_t n) { return static_cast<int>(draws() % n); };
        const auto huge = [&] { return kHugeValues[next(std::size(kHugeValues))]; };
        SeedRandom(static_cast<unsigned>(round));
        CLevel* const level = EnterHollow();
        ASSERT_TRUE(level && level->FindPlayer());
        const int percent = 1 + next(30);
        SetEveryTablesNumbers(*level,
                              [&]() -> const char* { return next(100) < percent ? huge() : nullptr; });
        if (next(2) == 0)
            SetGlobals({{"time_ticloop", "1"}});
        const std::vector<std::string> characters = Characters(*level);
        ASSERT_FALSE(characters.empty());
        CLeapWatch watch(*level, Globals());
        for (int tick = 0; tick < kTicks && engine->FindProcess("game") == level; ++tick) {
            CEntity* const player = level->FindPlayer();
            CEntity* const npc = level->FindEntity(characters[next(characters.size())]);
            const CLevelServices& services = LevelServices();
            const char* const skill = kSkills[next(std::size(kSkills))];
            const int skillLevel = ParseInt(huge());
            if (player && npc) {
                switch (next(8)) {
                case 0:
                    player->SetPosition(npc->GetPositionX() - 40.0f, npc->GetPositionY(), 0.0f);
                    break;
                case 1:
                    ResolvePlayerHit(*level, *npc, next(2) == 0 ? "slash" : "bow");
                    break;
                case 2:
                    services.StartTargetSkill(*level, *player, *npc, skill, skillLevel);
                    break;
                case 3:
                    services.StartSelfSkill(*level, *player, skill, skillLevel);
                    break;
                case 4:
                    services.StartTargetSkill(*level, *npc, *player, skill, skillLevel);
                    break;
                case 5:
                    SetPlayerAction(*level, next(2) == 0 ? kPlayerChangeStance : kPlayerAttack1);
                    break;
                case 6:
                    services.ChargeFightSkill(*level, *player, skill, skillLevel);
                    break;
                default:
                    services.StartMoveSkill(*level, *player, next(2) == 0 ? "TELEPORT" : "RUSH", skillLevel,
                                            npc->GetPositionX(), npc->GetPositionY());
                    break;
                }
            }
            if (engine->FindProcess("game") != level)
                break;
            EXPECT_TRUE(TickWorld(*level)) << "the clock stood still in tick " << tick;
            watch.Look(tick);
        }
    }
}
