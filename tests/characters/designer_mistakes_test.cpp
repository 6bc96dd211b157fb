// A designer's mistakes that do nothing in play and would say nothing: a
// trap's hit of no kind and a cast of no skill (in a script, however often
// it runs), a character's behaviour that no character knows and a skill
// slot that names no skill. Each leaves one line in the log, naming where
// it stands and the wrong name, however many ticks it comes round in; the
// game goes on as before (the character stands, nothing is cast).
#include "core/entities/entity.h"
#include "core/variables/variable.h"
#include "tests/characters/npc_fixture.h"
#include "tests/support/text_count.h"
#include "tests/world/builtin_script_game.h"

#include <string>

namespace {

class DesignerMistakesTest : public NpcTest {
protected:
    DesignerMistakesTest() {
        // As the game reads it: the level's own file names the lines.
        level->SetOrigin("test", EOrigin::kGameData);
        AddNpc("npc_a", 300.0f, -300.0f);
        AddNpc("npc_b", 400.0f, -300.0f);
    }
    std::size_t Count(const std::string& text) const { return CountOf(host->log, text); }

    const CBuiltinScriptGame builtins{Globals()};
};

struct SScriptMistake {
    const char* call;
    // What the line says after "<script>(<line>):  "; null for a call that
    // is no mistake.
    const char* logged;
};

constexpr SScriptMistake kScriptMistakes[] = {
    {"StartTrap('explose', 3, '', 'npc_a', 'npc_b', '');",
     "StartTrap sets off no \"explose\" (it takes arrow, arrow and a speed, or explode): nothing happens"},
    {"CastNonTarget('npc_a', 'FOKUS', 1);", "CastNonTarget casts no skill \"FOKUS\": nothing is cast"},
    // A skill of the catalogue, but not one this cast starts.
    {"CastNonTarget('npc_a', 'HEAL', 1);", "CastNonTarget casts no skill \"HEAL\": nothing is cast"},
    {"CastTargetEntity('npc_a', 'npc_b', 'heal', 1);",
     "CastTargetEntity casts no skill \"heal\": nothing is cast"},
    {"CastTargetGround('npc_a', 'TELEPORTE', 1, 350, -350);",
     "CastTargetGround casts no skill \"TELEPORTE\": nothing is cast"},
    {"CastFighting('npc_a', 'STRIKES', 1);", "CastFighting casts no skill \"STRIKES\": nothing is cast"},
    {"StartTrap('explode', 0, '', 'npc_a', 'npc_b', '');", nullptr},
    {"CastTargetEntity('npc_a', 'npc_b', 'HEAL', 1);", nullptr},
    {"CastFighting('npc_a', 'STRIKE', 1);", nullptr},
};

} // namespace

// A scripted character runs the call on every tick: one line, with the
// script's file and the call's line; a trap's own script text is named by
// the trap. Calls that are right say nothing.
TEST_F(DesignerMistakesTest, AScriptsCallOfNoKindOrNoSkillIsLoggedOnceWithItsScriptAndLine) {
    for (const SScriptMistake& mistake : kScriptMistakes) {
        SCOPED_TRACE(mistake.call);
        host->log.clear();
        dir.Write("data/scripts/mistake.ai", std::string("\"// Run on every tick.\n") + mistake.call + "\"");
        AddNpc("npc_caster", 200.0f, -200.0f,
               {{"behavior", "scripted"}, {"running_script", "data/scripts/mistake.ai"}});
        for (int tick = 0; tick < 30; ++tick)
            Tick("npc_caster");
        level->RemoveEntity("npc_caster");
        if (!mistake.logged) {
            EXPECT_EQ(Count("):  "), 0u) << host->log;
            continue;
        }
        EXPECT_EQ(Count(std::string("data/scripts/mistake.ai(2):  ") + mistake.logged + "\n"), 1u)
            << host->log;
        EXPECT_EQ(Count("\n"), 1u) << host->log;
    }

    host->log.clear();
    CEntity* const trap = AddEntity(*level, "trap_spikes");
    for (int run = 0; run < 3; ++run)
        trap->RunScriptText("trap_spikes", "StartTrap('explosion', 3, '', 'trap_spikes', 'npc_a', '');");
    EXPECT_EQ(Count("trap_spikes(1):  StartTrap sets off no \"explosion\""), 1u) << host->log;
}

// A behaviour no row knows: he stands where he is, tick after tick, and the
// line names the level's file, the character and the word. A skill slot
// that names no skill in any letter case is told as the level starts, once
// however often it starts; the slots his num_skills leaves out, and a skill
// in small letters, are no mistake.
TEST_F(DesignerMistakesTest, ACharactersBehaviourOrSkillThatNoCharacterKnowsIsLoggedOnce) {
    CEntity& robber =
        AddNpc("npc_robber", 600.0f, -300.0f, {{"behavior", "melee_figth"}, {"side", "hostile"}});
    for (int tick = 0; tick < 60; ++tick)
        Tick("npc_robber");
    EXPECT_EQ(robber.GetPositionX(), 600.0f);
    EXPECT_EQ(robber.GetPositionY(), -300.0f);
    EXPECT_EQ(Count("data/levels/test.ls, entity npc_robber: behavior \"melee_figth\" is none a character "
                    "knows: he stands\n"),
              1u)
        << host->log;
    // Behaviours that are known say nothing.
    for (const char* known : {"melee_fight", "walker_idle", "rotateonstill_idle", "still"}) {
        robber.GetVariable("behavior")->SetString(known);
        Tick("npc_robber");
    }
    EXPECT_EQ(Count("behavior"), 1u) << host->log;

    host->log.clear();
    AddNpc("npc_healer", 700.0f, -300.0f,
           {{"num_skills", "2"},
            {"chakra_skill0", "heal"},
            {"chakra_skill1", "heel"},
            {"chakra_skill2", "nap"}});
    AddNpc("npc_sleeper", 800.0f, -300.0f, {{"num_skills", "1"}, {"chakra_skill0", "Slep"}});
    level->StartLevel();
    level->StartLevel();
    EXPECT_EQ(Count("data/levels/test.ls, entity npc_healer: chakra_skill1 \"heel\" is no skill: he never "
                    "casts it\n"),
              1u)
        << host->log;
    EXPECT_EQ(Count("data/levels/test.ls, entity npc_sleeper: chakra_skill0 \"Slep\" is no skill"), 1u)
        << host->log;
    EXPECT_EQ(Count("chakra_skill"), 2u) << host->log;
}
