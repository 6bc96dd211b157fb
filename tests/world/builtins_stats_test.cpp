// The built-ins for time, rest, needs, health, chakra and awards, as
// scripts call them. What they ask of the player's and the characters'
// rules is recorded, in order, in the global "calls".
#include "tests/world/builtin_fixture.h"

#include "core/entity_hooks.h"

#include <string>

namespace {

// Stands in for the entity hooks while alive. Each PlaySound becomes a "sound <entity name>
// <sound>" entry in the calls record, which places sounds in order among the service calls.
class CSoundCalls : public CEntityHooks {
public:
    // Keeps the hooks it replaces so the destructor can reinstate them.
    CSoundCalls() { previous_ = SetEntityHooks(this); }
    ~CSoundCalls() override { SetEntityHooks(previous_); }
    // Copying is deleted so each install has exactly one matching restore.
    CSoundCalls(const CSoundCalls&) = delete;
    CSoundCalls& operator=(const CSoundCalls&) = delete;
    // The three flags are ignored; only the entity's name and the sound name are recorded.
    void PlaySound(CEntity& entity, std::string_view name, bool, bool, bool) override {
        RecordCall("sound " + std::string(entity.GetVariable("name")->GetString()) + " " + std::string(name));
    }

private:
    CEntityHooks* previous_ = nullptr;
};

// Replaces the level services with recorders, so each test checks which player and character rules
// a built-in asked for, and with what numbers, instead of their effects. It also adds a guard with
// a maximum of 30 and 12 health, and sets the statistics and regeneration divisors the cases
// compute with.
class Stats : public BuiltinTest {
protected:
    Stats() {
        // Starts from the installed services, so members not overridden below behave as before.
        CLevelServices services = LevelServices();
        services.HealPlayer = [](CLevel&, int points) { RecordCall("HealPlayer " + std::to_string(points)); };
        services.RestoreChakra = [](CLevel&, int points) {
            RecordCall("RestoreChakra " + std::to_string(points));
        };
        services.RestoreChakraColor = [](CLevel&, std::string_view colour, int points) {
            RecordCall("RestoreChakraColor " + std::string(colour) + " " + std::to_string(points));
        };
        services.RestorePlayerMaxima = [](CLevel&) { RecordCall("RestorePlayerMaxima"); };
        services.ClearPlayerConditions = [](CLevel&) { RecordCall("ClearPlayerConditions"); };
        services.RecalcPlayerStats = [](CLevel&) { RecordCall("RecalcPlayerStats"); };
        services.PlayerSay = [](CLevel&, std::string_view array) {
            RecordCall("PlayerSay " + std::string(array));
        };
        // The character is recorded by its "name" variable, for example "RecalcHealth npcguard 3".
        services.RecalcHealth = [](CLevel&, CEntity& npc, int points) {
            RecordCall("RecalcHealth " + std::string(npc.GetVariable("name")->GetString()) + " " +
                       std::to_string(points));
        };
        // The effect kind is recorded, and "at a target" is added only when a target entity is
        // passed.
        services.CreateEffect = [](CLevel&, CEntity& owner, CEntity* target, std::string_view kind,
                                   std::string_view) -> CEntity* {
            RecordCall("CreateEffect " + std::string(owner.GetVariable("name")->GetString()) + " " +
                       std::string(kind) + (target ? " at a target" : ""));
            // No effect entity is created; the cases check only the record.
            return nullptr;
        };
        // The services it replaces are kept for the destructor to reinstate.
        previous_ = SetLevelServices(services);
        // GetNpcDamage reads this guard as its multiplier minus its health, 30 - 12 = 18. No
        // statistic takes part.
        AddEntity(*level, "npcguard", {{"health_totalmult", "30"}, {"health_total", "12"}});
        // Constitution 50 and wisdom 40 are the values the regeneration and chakra numbers below
        // are built on. Awake healing divides by 10 and energy by 20; asleep they divide by 5 and
        // 8.
        SetGlobals({{"msg_passtime1", "hour"},
                    {"msg_passtime2", "hours"},
                    {"msg_statup", "Stat up"},
                    {"msg_skillup", "Skill up"},
                    {"msg_newskill", "New skill"},
                    {"stat_cur_constitution", "50"},
                    {"stat_cur_wisdom", "40"},
                    {"regenerate_health", "10"},
                    {"regenerate_energy", "20"},
                    {"regen_sleep_health", "5"},
                    {"regen_sleep_energy", "8"}});
    }
    // Reinstates the services that the constructor replaced.
    ~Stats() override { SetLevelServices(previous_); }

    // Each case starts with no calls recorded.
    void RunStatCases(std::vector<SBuiltinCase> cases) {
        for (SBuiltinCase& c : cases) {
            // RunCases gets one case at a time, so this reset falls between cases.
            SetGlobals({{"calls", ""}});
            RunCases({c});
        }
    }

    // A member, so the sound hooks stay in place for the whole fixture.
    CSoundCalls sounds_;

private:
    CLevelServices previous_;
};

// 23:50 on day 3, with 30 tics a minute, and sleep and food at 1000.
const char* const kLateEvening = "time_minute=50; time_hour=23; time_day=3; time_tic=1000; time_ticloop=30; "
                                 "state_sleep=1000; state_food=1000";

// PassTime(90) gives 23:50 + 90 = 25:20, which becomes 1:20 on day 4. time_tic becomes 1000 +
// 90·30 = 3700, and each need drops one a minute. Healing is 50·90/10 = 450 and energy is 40·90/20
// = 180. With sleep at 40, only 40 minutes regenerate, giving 200 and 80. Rest raises sleep three
// a minute up to 1050 and divides by the sleeping rates: 50·500/5 = 5000. Rest clears conditions
// after regaining, while PassTime clears them first. Results beyond the int range stop at its
// ends.
TEST_F(Stats, TimePassesWithNeedsAndRegeneration) {
    RunStatCases({
        {"past midnight: hour 24, then 25 wraps to 1 of the next day", "", kLateEvening, "PassTime(90);",
         true, "",
         "time_minute=20; time_hour=1; time_day=4; time_tic=3700; state_sleep=910; state_food=910; "
         "level.message_text0=1 hour; level.message_color0=3; "
         "calls=ClearPlayerConditions,HealPlayer 450,RestoreChakra 180,"},
        {"less than an hour still shows", "", kLateEvening, "PassTime(30);", true, "",
         "time_minute=20; time_hour=24; level.message_text0=0 hours"},
        {"regeneration stops where sleep ran out", "", "state_sleep=40", "PassTime(100);", true, "",
         "state_sleep=-60; calls=ClearPlayerConditions,HealPlayer 200,RestoreChakra 80,"},
        {"a quotient of 0 heals nothing", "", "state_sleep=1000; regenerate_health=1000", "PassTime(5);",
         true, "", "calls=ClearPlayerConditions,RestoreChakra 10,"},
        {"a long sleep: fully rested, hunger untouched, no message", "",
         "time_minute=0; time_hour=12; time_day=1; time_tic=0; state_sleep=100; state_food=300", "Rest(500);",
         true, "",
         "time_minute=20; time_hour=20; time_tic=15000; state_sleep=1050; state_food=300; "
         "level.message_delay0=0; "
         "calls=HealPlayer 5000,RestoreChakra 2500,ClearPlayerConditions,"},
        {"sleep need capped", "", "state_sleep=900", "Rest(100);", true, "", "state_sleep=1050"},
        {"sleep need raised by three a minute", "", "state_sleep=500", "Rest(100);", true, "",
         "state_sleep=800; calls=HealPlayer 1000,RestoreChakra 500,ClearPlayerConditions,"},
        {"no sleep: nothing regained, as when time passes", "", "state_sleep=500", "Rest(0);", true, "",
         "state_sleep=500; calls=ClearPlayerConditions,"},
        {"a sleeping divisor of 0 regains nothing", "", "regen_sleep_health=0", "Rest(10);", true, "",
         "calls=RestoreChakra 50,ClearPlayerConditions,"},
        {"eating", "", "state_food=200", "Eat(100);", true, "", "state_food=300; calls=RecalcPlayerStats,"},
        {"eating is capped", "", "state_food=200", "Eat(2000);", true, "", "state_food=1440"},
        {"PassTime needs its minutes", "", "time_minute=0", "PassTime();", false, "",
         "time_minute=0; calls=-", "invalid function or function parameters \"PassTime\""},
        {"saved statistics beyond reason regenerate at most the int range", "",
         "state_sleep=1000; stat_cur_constitution=2000000000; regenerate_health=1", "PassTime(60);", true, "",
         "calls=ClearPlayerConditions,HealPlayer 2147483647,RestoreChakra 120,"},
        {"and a negative statistic over a negative period does not trap", "",
         "state_sleep=1000; stat_cur_constitution=-1073741824; regenerate_health=-1", "PassTime(2);", true,
         "", "calls=ClearPlayerConditions,HealPlayer 2147483647,RestoreChakra 4,"},
        {"needs run down to the end of the int range", "", "state_sleep=-2147483600; state_food=-2147483600",
         "PassTime(100);", true, "",
         "state_sleep=-2147483648; state_food=-2147483648; calls=ClearPlayerConditions,"},
    });
}

// Player damage is multiplier times constitution over 10, minus health: 20·55/10 - 100 = 10. Drain
// is the largest colour shortfall. Red gives 10·50/10 - 20 = 30 and blue gives 20·50/10 - 60 = 40,
// so the result is 40. MaxLife and MaxEnergy pass 0 to the heal and chakra services, and MaxAll
// calls RestorePlayerMaxima.
TEST_F(Stats, HealthAndEnergyAreGivenBackAndMeasured) {
    // Red, blue and orange set up different shortfalls, so the largest one is chosen.
    const char* const chakra = "stat_cur_wisdom=50; chakra_redmult=10; chakra_red=20; chakra_bluemult=20; "
                               "chakra_blue=60; chakra_orangemult=0; chakra_orange=0";
    RunStatCases({
        {"healing", "", "", "Heal(5); MaxLife();", true, "", "calls=HealPlayer 5,HealPlayer 0,"},
        {"energy for all colours, for one, to the maximum", "", "",
         "Energize(7); Energize('blue', 3); MaxEnergy(); MaxAll();", true, "",
         "calls=RestoreChakra 7,RestoreChakraColor blue 3,RestoreChakra 0,RestorePlayerMaxima,"},
        {"a character healed; a missing one is no error", "", "r=-",
         "HealNpc('npcguard', 3); HealNpc('nobody', 3); globals.r = 1;", true, "",
         "r=1; calls=RecalcHealth npcguard 3,"},
        {"statistics recomputed", "", "", "RecomputeStats();", true, "", "calls=RecalcPlayerStats,"},
        {"the player's missing health", "", "health_totalmult=20; stat_cur_constitution=55; health_total=100",
         "globals.r = GetPlayerDamage();", true, "", "r=10"},
        {"a character's missing health, without a statistic", "", "", "globals.r = GetNpcDamage('npcguard');",
         true, "", "r=18"},
        {"a missing character has no damage to read", "", "r=-", "globals.r = GetNpcDamage('nobody');", false,
         "", "r=-", "invalid function or function parameters \"GetNpcDamage\""},
        {"the largest energy missing", "", chakra, "globals.r = GetPlayerDrain();", true, "", "r=40"},
        {"nothing missing", "", "stat_cur_wisdom=50; chakra_red=50; chakra_blue=100",
         "globals.r = GetPlayerDrain();", true, "", "r=0"},
        // The product of a large multiplier and the statistic passes the int
        // range before the division brings it back; a maximum beyond the
        // range stops at its end.
        {"a large health multiplier", "",
         "health_totalmult=100000000; stat_cur_constitution=55; health_total=100",
         "globals.r = GetPlayerDamage();", true, "", "r=549999900"},
        {"a health maximum beyond the int range", "",
         "health_totalmult=2000000000; stat_cur_constitution=50; health_total=-5",
         "globals.r = GetPlayerDamage();", true, "", "r=2147483647"},
        {"a large energy multiplier", "", "stat_cur_wisdom=50; chakra_redmult=100000000; chakra_red=0",
         "globals.r = GetPlayerDrain();", true, "", "r=500000000"},
    });
}

// Asking how hurt a character is gives it no new variables (an empty
// "health_total" would then be saved with the level).
TEST_F(Stats, ReadingACharactersDamageAddsNothingToIt) {
    // npcghost gets no health variables, so its damage reads as 0.
    CEntity* const ghost = AddEntity(*level, "npcghost");
    // Any variable created by the read would raise this count.
    const int before = ghost->GetVariableCount();
    EXPECT_TRUE(Globals().RunScriptText("test", "globals.r = GetNpcDamage('npcghost');"));
    EXPECT_EQ(Global("r"), "0");
    EXPECT_EQ(ghost->GetVariableCount(), before);
}

TEST_F(Stats, ACharactersDamageOnSavedNumbersStopsAtTheIntRange) {
    // INT_MAX minus INT_MIN goes past the int range, so the result stops at INT_MAX.
    AddEntity(*level, "npcghost", {{"health_totalmult", "2147483647"}, {"health_total", "-2147483648"}});
    EXPECT_TRUE(Globals().RunScriptText("test", "globals.r = GetNpcDamage('npcghost');"));
    EXPECT_EQ(Global("r"), "2147483647");
}

// StatUp and SkillUp add one allocatable point, show a message, make the player speak, play the
// skill-up sound and create an effect, in that order. The first point in a colour sets its
// multiplier to the start value and fills it: 8·40/10 = 32. A later point adds the step and three
// energy per step, capped at the maximum: 8 + 2 = 10, and 10 + 6 = 16. NewSkill raises the level
// up to 4 and selects the skill unless it is brown. ScoreUp moves the old score to score_old.
TEST_F(Stats, AwardsAreAnnouncedAndWidenTheChakra) {
    RunStatCases({
        {"an attribute point", "", "stat_allocatable=2", "StatUp();", true, "",
         "stat_allocatable=3; level.message_text0=Stat up; level.message_color0=2; "
         "calls=PlayerSay say_statup,sound player data/soundfx/skillup.wav,CreateEffect player statup,"},
        {"a colour's first point starts it full", "",
         "skill_allocatable_red=0; chakra_redmult=0; chakra_redmult_start=8; chakra_red=0", "SkillUp('red');",
         true, "",
         "skill_allocatable_red=1; chakra_redmult=8; chakra_red=32; level.message_text0=Skill up; "
         "calls=PlayerSay say_skillup,sound player data/soundfx/skillup.wav,CreateEffect player skillup,"},
        {"a later point steps the multiplier and adds three energy a step", "",
         "chakra_redmult=8; chakra_redmult_plus=2; chakra_red=10", "SkillUp('red');", true, "",
         "chakra_redmult=10; chakra_red=16"},
        {"the added energy stops at the maximum", "",
         "chakra_redmult=8; chakra_redmult_plus=2; chakra_red=38", "SkillUp('red');", true, "",
         "chakra_redmult=10; chakra_red=40"},
        {"brown has no energy", "", "skill_allocatable_brown=1; chakra_brownmult=0; chakra_brownmult_start=5",
         "SkillUp('brown');", true, "", "skill_allocatable_brown=2; chakra_brownmult=0"},
        {"a new skill is raised and selected", "",
         "skill_level_blue1=1; chakra_bluemult=10; chakra_bluemult_plus=1; chakra_blue=0",
         "NewSkill('blue', 1);", true, "",
         "skill_level_blue1=2; chakra_bluemult=11; chakra_blue=3; chakraselected_color=blue; "
         "chakraselected_index=1; chakralastselected_blue=1; level.message_text0=New skill"},
        {"levels stop at four, the rest still happens", "", "skill_level_blue2=4; chakraselected_index=0",
         "NewSkill('blue', 2);", true, "",
         "skill_level_blue2=4; chakraselected_index=2; chakralastselected_blue=2; level.message_text0=New "
         "skill"},
        {"a brown skill is not selected", "", "skill_level_brown3=0; chakraselected_color=red",
         "NewSkill('brown', 3);", true, "", "skill_level_brown3=1; chakraselected_color=red"},
        {"score", "", "score_current=100; score_old=0", "ScoreUp(15);", true, "",
         "score_old=100; score_current=115"},
    });
}

TEST_F(Stats, WithoutALevelTheBuiltinsThatNeedOneFail) {
    // A game process exists, but no level is attached.
    engine->AddProcess("game", new CProcess);
    level = nullptr;
    for (const char* script : {"Heal(1);", "MaxAll();", "PassTime(10);", "Rest(10);", "Eat(1);", "StatUp();",
                               "SkillUp('red');", "NewSkill('red', 1);", "HealNpc('npcguard', 1);",
                               "GetNpcDamage('npcguard');", "RecomputeStats();", "Energize(1);"}) {
        // Cleared per script so each check sees only that script's log.
        host->log.clear();
        EXPECT_FALSE(Globals().RunScriptText("test", script)) << script;
        EXPECT_NE(host->log.find("invalid function or function parameters"), std::string::npos) << script;
    }
    // None of the failed built-ins reached a service.
    EXPECT_EQ(Global("calls"), "");
    SetGlobals({{"score_current", "4"}});
    // ScoreUp, GetPlayerDrain and GetPlayerDamage work on globals alone and still succeed without
    // a level.
    EXPECT_TRUE(
        Globals().RunScriptText("test", "ScoreUp(1); globals.d = GetPlayerDrain(); GetPlayerDamage();"));
    EXPECT_EQ(Global("score_current"), "5");
}

} // namespace
