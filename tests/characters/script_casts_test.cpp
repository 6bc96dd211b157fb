// Casts that scripts ask for are made as the characters' own are: each
// holds the level still while it plays, and one made while the level
// stands still holds it longer. Every cast of one run is made. The ticks a
// script's cast holds the level still are paid for with four times as many
// of the level running, whoever asked: until then another script's cast
// waits (script_freezes_test.cpp: twelve counters beside each way of
// freezing the level again and again).
#include "core/entities/entity.h"
#include "core/variables/variable.h"
#include "tests/characters/npc_fixture.h"
#include "tests/characters/player_trigger.h"
#include "tests/support/text_count.h"
#include "tests/world/builtin_script_game.h"

#include <string>

namespace {

class ScriptCastsTest : public NpcTest {
protected:
    ScriptCastsTest() {
        AddNpc("npc_a", 300.0f, -300.0f);
        AddNpc("npc_b", 400.0f, -300.0f);
        player = level->FindPlayer();
    }

    // Whether the caster's FOCUS glow stands in the level: the cast was made.
    bool FocusedBy(const char* caster) {
        for (int i = 0; i < level->GetEntityCount(); ++i) {
            CEntity& entity = *level->GetEntityAt(i);
            if (VariableText(entity, "skilltype") == "FOCUS" && VariableText(entity, "source") == caster)
                return true;
        }
        return false;
    }
    // A miniscript trigger around the player, touched at once.
    void TriggerAroundPlayer(const char* script) {
        PlaceTriggerAroundPlayer(*level, *player, "miniscript", script);
        level->CheckTriggers(*player);
    }
    void Tick() { engine->UpdateProcesses(); }
    // A conversation's sequence makes npc_a cast FOCUS and ends: the ticks
    // until it is gone and the level runs again.
    int CutsceneFocusesNpcA() {
        CEntity* const cutscene = AddEntity(*level, "cutscene");
        cutscene->CreateScript("data/cutscenes/talk.cs", "CastNonTarget('npc_a', 'FOCUS', 1);");
        EXPECT_TRUE(cutscene->RunScript());
        EXPECT_TRUE(FocusedBy("npc_a"));
        level->GetVariable("remove_cutscene")->SetBool(true);
        int ticks = 0;
        for (; ticks < 200 && (VariableInt(*level, "wait") > 0 || level->FindEntity("cutscene")); ++ticks)
            Tick();
        EXPECT_EQ(level->FindEntity("cutscene"), nullptr);
        return ticks;
    }

    const CBuiltinScriptGame builtins{Globals()};
    CEntity* player = nullptr;
};

constexpr const char* kTwoCasts = "CastNonTarget('npc_a', 'FOCUS', 1); CastNonTarget('npc_b', 'FOCUS', 1);";

} // namespace

// The first cast froze the level, and the second, asked for in the same
// run, was not made ("Not cast for a script ... by npc_b"). Both are made,
// whoever runs them: a trigger once, or a scripted character on its turn.
TEST_F(ScriptCastsTest, EveryCastOfOneRunIsMade) {
    dir.Write("data/scripts/two_casts.ai", std::string("\"") + kTwoCasts + "\"");
    for (const bool scripted : {true, false}) {
        SCOPED_TRACE(scripted ? "a scripted character's run" : "a trigger's run");
        if (scripted) {
            AddNpc("npc_caster", 200.0f, -200.0f,
                   {{"behavior", "scripted"}, {"running_script", "data/scripts/two_casts.ai"}});
            Tick();
        } else {
            TriggerAroundPlayer(kTwoCasts);
        }
        EXPECT_TRUE(FocusedBy("npc_a"));
        EXPECT_TRUE(FocusedBy("npc_b")) << host->log;
        EXPECT_EQ(VariableInt(*level, "wait"), 80);
        EXPECT_EQ(host->log.find("Not cast"), std::string::npos) << host->log;
        // The freeze plays out, the glows with it, and the level runs four
        // times as long, which pays for it.
        if (CEntity* const caster = level->FindEntity("npc_caster"))
            caster->GetVariable("running_script")->Clear();
        for (int tick = 0;
             tick < 200 && (FocusedBy("npc_a") || FocusedBy("npc_b") || VariableInt(*level, "wait") > 0);
             ++tick)
            Tick();
        ASSERT_FALSE(FocusedBy("npc_a") || FocusedBy("npc_b") || VariableInt(*level, "wait") > 0);
        for (int tick = 0; tick < CLevel::kScriptCastRest * 80; ++tick)
            Tick();
        host->log.clear();
    }
}

// A conversation's sequence casts, the conversation ends, and the player
// steps into a trigger that casts, again and again. Both are scripts'
// casts, and the level stood still 80 ticks for the first: the trigger's
// cast waits until the level has run four times as long (the log says so
// once), and is then made, freezing the level again.
TEST_F(ScriptCastsTest, ATriggersCastSoonAfterACutscenesWaitsUntilTheLevelHasRunFourTimesAsLong) {
    ASSERT_EQ(CutsceneFocusesNpcA(), 80);

    int ran = 0;
    for (; ran < 400; ++ran) {
        TriggerAroundPlayer("CastNonTarget('npc_b', 'FOCUS', 1);");
        if (FocusedBy("npc_b"))
            break;
        EXPECT_EQ(VariableInt(*level, "wait"), 0) << ran;
        Tick();
    }
    EXPECT_EQ(ran, CLevel::kScriptCastRest * 80);
    EXPECT_EQ(VariableInt(*level, "wait"), 80);
    EXPECT_EQ(
        CountOf(host->log, "Not cast for a script soon after scripts held the level still: FOCUS by npc_b"),
        1u)
        << host->log;
}

// The same cast asked for once, by a trigger that acts once: it was refused,
// the trigger disabled itself, and the cast never came. It waits for the
// level to have run four times as long as the conversation held it still,
// and is made then.
TEST_F(ScriptCastsTest, AOneOffCastSoonAfterACutscenesIsMadeOnceTheLevelHasRunFourTimesAsLong) {
    ASSERT_EQ(CutsceneFocusesNpcA(), 80);
    constexpr int kAfter = 100;
    for (int tick = 0; tick < kAfter; ++tick)
        Tick();
    TriggerAroundPlayer("CastNonTarget('npc_b', 'FOCUS', 1);");
    EXPECT_FALSE(FocusedBy("npc_b"));
    int ran = 0;
    for (; ran < 400 && !FocusedBy("npc_b"); ++ran)
        Tick();
    EXPECT_EQ(ran, CLevel::kScriptCastRest * 80 - kAfter);
    EXPECT_EQ(VariableInt(*level, "wait"), 80);
    EXPECT_EQ(host->log.find("Not cast"), std::string::npos) << host->log;
}

// A script's cast ten ticks into a script's freeze was not made ("wait"
// stayed 70). A cast made while the level stands still starts the
// stillness again at its own length, a script's as the game's own, and the
// scripts owe for every tick of it: a cast asked for afterwards waits four
// times the 90 ticks.
TEST_F(ScriptCastsTest, AScriptsCastDuringAScriptsFreezeHoldsTheLevelLonger) {
    ASSERT_TRUE(level->RunScriptText("first", "CastNonTarget('npc_a', 'FOCUS', 1);"));
    ASSERT_EQ(VariableInt(*level, "wait"), 80);
    for (int tick = 0; tick < 10; ++tick)
        Tick();
    ASSERT_EQ(VariableInt(*level, "wait"), 70);
    ASSERT_TRUE(level->RunScriptText("second", "CastNonTarget('npc_b', 'FOCUS', 1);"));
    EXPECT_TRUE(FocusedBy("npc_b"));
    EXPECT_EQ(VariableInt(*level, "wait"), 80);

    int frozen = 10;
    for (; frozen < 200 && VariableInt(*level, "wait") > 0; ++frozen)
        Tick();
    EXPECT_EQ(frozen, 90);
    ASSERT_TRUE(level->RunScriptText("third", "CastNonTarget('npc_a', 'FOCUS', 1);"));
    int ran = 0;
    for (; ran < 600 && VariableInt(*level, "wait") == 0; ++ran)
        Tick();
    EXPECT_EQ(ran, CLevel::kScriptCastRest * 90);
}
