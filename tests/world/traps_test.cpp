// Traps: who touches one (the actor's own collision group back on every
// path), the consistent, multiuse, singleuse and sporadic behaviours over
// ticks, the flag set by scripts, the patrol along waypoints, the marks of
// a sporadic trap that stay bounded however many victims come, and traps
// whose script takes away the trap or an actor.
#include "tests/core/entity_fixture.h"
#include "tests/world/damage_fixture.h"
#include "tests/world/test_script_game.h"

#include "world/traps/trap_touch.h"

#include <string>
#include <vector>

namespace {

// Each test drives a single trap through level->UpdateTrapObject and reads back what its
// miniscript appended to the trap's "log" variable, along with its animation number and its other
// variables. TrapTest builds on DamageTest. It writes the trap's renderer and a small walled actor
// renderer into the test directory and parks the player 400 units to the left. For its whole
// lifetime it installs a CTestScriptGame, so trap scripts can call RemoveEntity. Every trap stands
// at (kTrapX, kTrapY), and each actor is placed by its horizontal offset dx from that point.
constexpr float kTrapX = 600.0f, kTrapY = -600.0f;

// A square plate of 64 units walled in the traps' group, in bounds of 80,
// with the animations rest (0), act (1) and out (2).
constexpr const char* kTrapRenderer = R"(1 1
"data/textures/test.png" 32 32 32 32 1 32 32
0 0
3
1
0 0 0 0 0 0 32 32
3
1 0 "rest"
1 0 0
1 1 "act"
1 0 0
1 2 "out"
1 0 0
-40 -40 40 40
4
-32 -32 32 -32 8
32 -32 32 32 8
32 32 -32 32 8
-32 32 -32 -32 8
)";

class TrapTest : public DamageTest {
protected:
    // scripts_ needs the level that DamageTest has already built. Its destructor puts back the
    // previous script game when the fixture goes away.
    TrapTest() : scripts_(Globals(), *level) {
        // Both renderer files must exist before AddTrap or AddActor names them.
        dir.Write("data/levels/trap.rs", kTrapRenderer);
        dir.Write("data/levels/actor.rs",
                  WalledRenderer("-8 -8 8 8", {"-8 -8 8 -8 0", "8 -8 8 8 0", "8 8 -8 8 0", "-8 8 -8 -8 0"}));
        // The player stays out of the way of the traps.
        player->SetPosition(kTrapX - 400.0f, kTrapY, 0.0f);
    }

    // The renderer, position, miniscript and animations are set after `values` is applied, so they
    // override anything given there. Tests that need another script set it after this call. The
    // default script appends the victim's key and a comma to the log.
    CEntity* AddTrap(const std::string& key, NamedValues values) {
        CEntity* const trap = AddEntity(*level, key, values);
        trap->SetRenderer("data/levels/trap.rs");
        trap->SetPosition(kTrapX, kTrapY, 0.0f);
        trap->GetVariable("miniscript")->SetString("this.log = this.log + this.victim + \",\";");
        trap->GetVariable("animate")->SetInt(1);
        trap->GetVariable("animate_out")->SetInt(2);
        return trap;
    }
    // An actor dx to the right of the trap's centre.
    CEntity* AddActor(const std::string& key, float dx) {
        // Health is set so the actor counts as a full actor with its own walls, unlike a bare
        // entity.
        CEntity* const actor = AddEntity(*level, key, {{"health_total", "50"}, {"health_totalmult", "50"}});
        actor->SetRenderer("data/levels/actor.rs");
        Place(*actor, dx);
        return actor;
    }
    // Only x changes, so each offset is measured along the trap's horizontal axis.
    static void Place(CEntity& actor, float dx) { actor.SetPosition(kTrapX + dx, kTrapY, 0.0f); }

    // Ticks of the trap alone; false when it is gone.
    bool Tick(const std::string& key, int ticks = 1) {
        // The trap is looked up again on every tick because its own script may remove it, and a
        // pointer kept across ticks would then dangle.
        for (int i = 0; i < ticks; ++i) {
            CEntity* const trap = level->FindEntity(key);
            if (!trap)
                return false;
            level->UpdateTrapObject(*trap);
        }
        return level->FindEntity(key) != nullptr;
    }
    // The log is cleared after reading, so the next check sees only victims from later ticks.
    std::string TakeLog(CEntity& trap) {
        const std::string log = Var(trap, "log");
        trap.GetVariable("log")->Clear();
        return log;
    }

private:
    CTestScriptGame scripts_;
};

} // namespace

// Worked edges: the trap's walls are 32 units from its centre and the actor's are 8, so walls meet
// up to dx 40. That makes 39 touch and 41 miss. Bounds reach 40 + 8 = 48, so 44 overlaps only by
// bounds.
TEST_F(TrapTest, TheTouchTestGivesTheActorsGroupBackWhateverItFinds) {
    CEntity* const trap = AddTrap("trap1", {});
    CEntity* const actor = AddActor("npc1", 0.0f);
    CEntity* const bare = AddEntity(*level, "npc2");
    bare->SetPosition(kTrapX, kTrapY, 0.0f);
    struct SCase {
        CEntity* actor;
        float dx, dy;
        bool touches;
    };
    const SCase cases[] = {
        {actor, 0.0f, 0.0f, true},    // inside the outline
        {actor, 30.0f, 0.0f, true},   // across its wall
        {actor, 39.0f, 0.0f, true},   // still across
        {actor, 41.0f, 0.0f, false},  // clear of the walls
        {actor, 44.0f, 0.0f, false},  // bounds overlap, walls apart
        {actor, 50.0f, 0.0f, false},  // bounds apart
        {actor, 300.0f, 0.0f, false}, // far away
        {bare, 0.0f, 0.0f, false},    // no walls
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(Key(*c.actor) + " at " + std::to_string(c.dx) + ", " + std::to_string(c.dy));
        // The group is set to 3 before every case, so the check after the call shows that
        // ActorTouchesTrap restored it, whatever result it returned.
        c.actor->SetCollisionGroup(3);
        c.actor->SetPosition(kTrapX + c.dx, kTrapY + c.dy, 0.0f);
        EXPECT_EQ(ActorTouchesTrap(*c.actor, *trap), c.touches);
        EXPECT_EQ(c.actor->GetCollisionGroup(), 3);
    }
    // Out of the test the actor's own group does not meet the trap's walls.
    Place(*actor, 0.0f);
    // The actor stands inside the outline here, yet plain collision in its own group still misses
    // the trap's walls.
    EXPECT_FALSE(actor->CollidesInProcess(*trap));
}

// npc1 and npc2 are both on the plate and npc3 is 200 units off. Each tick logs both in the order
// they were added, and "victim" ends on the last one hit.
TEST_F(TrapTest, AConsistentTrapActsEveryTickForEveryActorOnIt) {
    CEntity* const trap = AddTrap("trap1", {{"behavior", "consistent"}});
    CEntity* const first = AddActor("npc1", 0.0f);
    CEntity* const second = AddActor("npc2", -20.0f);
    AddActor("npc3", 200.0f);
    ASSERT_TRUE(Tick("trap1", 3));
    EXPECT_EQ(TakeLog(*trap), "npc1,npc2,npc1,npc2,npc1,npc2,");
    EXPECT_EQ(trap->GetAnimation(), 1);
    EXPECT_TRUE(VariableIsTrue(*trap, "using"));
    EXPECT_EQ(Var(*trap, "victim"), "npc2");
    EXPECT_EQ(Var(*trap, "display_delay"), "120"); // its text shows

    // Once npc1 leaves, only npc2 is hit. Once both leave, the trap switches to its out animation
    // (2) and clears "using".
    Place(*first, 200.0f);
    ASSERT_TRUE(Tick("trap1"));
    EXPECT_EQ(TakeLog(*trap), "npc2,");
    Place(*second, 300.0f);
    ASSERT_TRUE(Tick("trap1"));
    EXPECT_EQ(TakeLog(*trap), "");
    EXPECT_EQ(trap->GetAnimation(), 2);
    EXPECT_FALSE(VariableIsTrue(*trap, "using"));
}

// Over 5 ticks the plate fires a single time for the actor standing on it.
TEST_F(TrapTest, AMultiusePlateFiresOnceUntilEveryoneHasLeft) {
    CEntity* const trap = AddTrap("trap1", {{"behavior", "multiuse"}});
    CEntity* const first = AddActor("npc1", 0.0f);
    ASSERT_TRUE(Tick("trap1", 5));
    EXPECT_EQ(TakeLog(*trap), "npc1,");
    EXPECT_EQ(trap->GetAnimation(), 1);

    CEntity* const second = AddActor("npc2", 10.0f);
    Place(*first, 200.0f);
    // npc2 stepped on before npc1 left, so the plate never emptied and does not fire again.
    ASSERT_TRUE(Tick("trap1", 5));
    EXPECT_EQ(TakeLog(*trap), ""); // still held down
    EXPECT_TRUE(VariableIsTrue(*trap, "using"));

    // Only after every actor has left does "using" drop. The next arrival then fires it anew
    // within two ticks.
    Place(*second, 200.0f);
    ASSERT_TRUE(Tick("trap1"));
    EXPECT_FALSE(VariableIsTrue(*trap, "using"));
    EXPECT_EQ(trap->GetAnimation(), 2);
    Place(*first, 0.0f);
    ASSERT_TRUE(Tick("trap1", 2));
    EXPECT_EQ(TakeLog(*trap), "npc1,");
}

// Of the two actors on the trap, only npc1, the first added, is taken. The behaviour then becomes
// "used" and nothing fires again.
TEST_F(TrapTest, ASingleuseTrapTakesItsFirstVictimAndIsUsed) {
    CEntity* const trap = AddTrap("trap1", {{"behavior", "singleuse"}});
    AddActor("npc1", 5.0f);
    AddActor("npc2", -5.0f);
    ASSERT_TRUE(Tick("trap1", 4));
    EXPECT_EQ(TakeLog(*trap), "npc1,");
    EXPECT_EQ(Var(*trap, "behavior"), "used");
    EXPECT_EQ(trap->GetAnimation(), 1);
}

// The script logs the victim followed by the timer. "npc210" is npc2 hit at timer 10, when it
// stepped on during the active phase. At tick 130 it steps on during the rest phase and stays, so
// it waits until tick 180. At tick 180 both npc1 and npc2 are hit.
TEST_F(TrapTest, ASporadicUseTrapHitsEachActorOncePerCycleInItsActivePhase) {
    // 30 ticks active, 60 resting: cycles start at ticks 0, 90 and 180.
    CEntity* const trap = AddTrap("trap1", {{"behavior", "sporadic_use"},
                                            {"sporadic_on", "30"},
                                            {"sporadic_off", "60"},
                                            {"sporadic_timer", "0"}});
    trap->GetVariable("miniscript")
        ->SetString("this.log = this.log + this.victim + this.sporadic_timer + \",\";");
    AddActor("npc1", 0.0f);
    CEntity* const walker = AddActor("npc2", 300.0f);
    std::vector<int> acted, rested;
    for (int tick = 0; tick < 270; ++tick) {
        if (tick == 10 || tick == 130)
            Place(*walker, 10.0f); // in the active phase, and in the rest
        if (tick == 20)
            Place(*walker, 300.0f);
        // The animation is reset before each tick, so the trap sets one only on the ticks where it
        // acts or begins to rest. That gives act at 0, 90 and 180, and rest at 30, 120 and 210.
        trap->SetAnimation(0);
        ASSERT_TRUE(Tick("trap1"));
        if (trap->GetAnimation() == 1)
            acted.push_back(tick);
        if (trap->GetAnimation() == 2)
            rested.push_back(tick);
    }
    EXPECT_EQ(TakeLog(*trap), "npc10,npc210,npc190,npc1180,npc2180,");
    EXPECT_EQ(acted, (std::vector<int>{0, 90, 180}));
    EXPECT_EQ(rested, (std::vector<int>{30, 120, 210}));
    // The timer advances once per tick, so 270 ticks give 270.
    EXPECT_EQ(Var(*trap, "sporadic_timer"), "270");
}

// With 2 ticks on and 3 off, the period is 5. Ten ticks are active at 0, 1, 5 and 6, which gives
// four log entries.
TEST_F(TrapTest, ASporadicConsistentTrapActsEveryActiveTickAndNoneWithoutACycle) {
    CEntity* const trap =
        AddTrap("trap1", {{"behavior", "sporadic_consistent"}, {"sporadic_on", "2"}, {"sporadic_off", "3"}});
    AddActor("npc1", 0.0f);
    ASSERT_TRUE(Tick("trap1", 10));
    EXPECT_EQ(TakeLog(*trap), "npc1,npc1,npc1,npc1,");

    // Without sporadic_on or sporadic_off there is no cycle. npc1 stands on trap2 too, yet nothing
    // is logged and the timer stays at 0.
    CEntity* const idle = AddTrap("trap2", {{"behavior", "sporadic_use"}});
    ASSERT_TRUE(Tick("trap2", 3));
    EXPECT_EQ(TakeLog(*idle), "");
    EXPECT_EQ(VariableInt(*idle, "sporadic_timer"), 0);
}

// First case: on + off = 4294967294, beyond int range. The timer 2147483646 is below on, so the
// trap is active. Second case: the period is 1, so any timer falls in phase 0, which is active.
TEST_F(TrapTest, ASporadicTrapOnSavedNumbersPastTheIntRangeKeepsItsPhases) {
    struct Case {
        const char* on;
        const char* off;
        const char* timer;
        const char* log; // the victims this tick
    };
    const Case cases[] = {
        {"2147483647", "2147483647", "2147483646", "npc1,"},  // a period past the int range, active
        {"1", "0", "2147483647", "npc1,"},                    // the last cycle the int range counts
        {"2147483647", "2147483647", "-2147483648", "npc1,"}, // a phase below 0 lies before the rest
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.on) + " " + c.off + " " + c.timer);
        // Each case adds "trap1" and "npc1" again, under the same keys, at the same spot.
        CEntity* const trap = AddTrap("trap1", {{"behavior", "sporadic_use"},
                                                {"sporadic_on", c.on},
                                                {"sporadic_off", c.off},
                                                {"sporadic_timer", c.timer}});
        AddActor("npc1", 0.0f);
        ASSERT_TRUE(Tick("trap1"));
        EXPECT_EQ(TakeLog(*trap), c.log);
    }
}

// Each cycle is 2 ticks (1 on, 1 off) and brings a fresh actor that is removed afterwards. The
// trap's variable count must stay within 5 of its start, so per-victim marks cannot pile up over
// the 600 keys.
TEST_F(TrapTest, ManyVictimsOverManyCyclesLeaveTheTrapsMarksBounded) {
    // Summons come and go with fresh keys, a new one in every cycle.
    CEntity* const trap =
        AddTrap("trap1", {{"behavior", "sporadic_use"}, {"sporadic_on", "1"}, {"sporadic_off", "1"}});
    trap->GetVariable("miniscript")->SetString("this.hits = this.hits + 1;");
    const int start = trap->GetVariableCount();
    for (int cycle = 0; cycle < 600; ++cycle) {
        const std::string key = "npc1Summon" + std::to_string(cycle);
        AddActor(key, 0.0f);
        ASSERT_TRUE(Tick("trap1", 2));
        level->RemoveEntity(key);
        ASSERT_LE(trap->GetVariableCount(), start + 5);
    }
    // One hit per cycle gives 600, and removing victims never raised a fatal error.
    EXPECT_EQ(Var(*trap, "hits"), "600");
    EXPECT_TRUE(host->fatalErrors.empty());
}

TEST_F(TrapTest, AFullTrapSparesNewVictimsInsteadOfEndingTheGame) {
    CEntity* const trap =
        AddTrap("trap1", {{"behavior", "sporadic_use"}, {"sporadic_on", "5"}, {"sporadic_off", "5"}});
    // These variables are made to exist up front, so the trap's own bookkeeping needs no new slots
    // once the table is full.
    for (const char* name : {"hits", "victim", "display_delay", "sporadic_timer"})
        trap->GetVariable(name)->SetInt(0);
    trap->GetVariable("miniscript")->SetString("this.hits = this.hits + 1;");
    // Other names, as many as the trap takes, less one.
    int fillers = 0;
    // The loop stops at the first name the trap can no longer take, so `fillers` is the number
    // taken. Removing one of them leaves room for exactly one mark.
    while (trap->TryGetVariable("filler" + std::to_string(fillers)))
        ++fillers;
    trap->RemoveVariable("filler", fillers - 1);
    AddActor("npc1", 0.0f);
    AddActor("npc2", 5.0f);
    // All 5 ticks fall in the active phase. Only one actor's mark fits, so the other is neither
    // marked nor hit again on each tick.
    ASSERT_TRUE(Tick("trap1", 5));
    // One mark fitted; the other actor is not hit over and over.
    EXPECT_EQ(Var(*trap, "hits"), "1");
    EXPECT_TRUE(host->fatalErrors.empty());
}

// With the flag up, the multiuse trap fires once in 3 ticks with an empty victim, even though npc1
// stands on it.
TEST_F(TrapTest, AFlagSetByAScriptMakesTheTrapActWithoutAVictim) {
    CEntity* const trap = AddTrap("trap1", {{"behavior", "multiuse"}, {"flag", "1"}});
    trap->GetVariable("miniscript")->SetString("this.log = this.log + \"x\";");
    AddActor("npc1", 0.0f); // ignored while the flag is up
    ASSERT_TRUE(Tick("trap1", 3));
    EXPECT_EQ(TakeLog(*trap), "x");
    EXPECT_EQ(Var(*trap, "victim"), "");
    EXPECT_EQ(Var(*trap, "display_delay"), "120");
    EXPECT_EQ(trap->GetAnimation(), 1);

    struct SCase {
        const char* behaviour;
        const char* log;
        const char* after;
    };
    // Each case expects one of two outcomes. Behaviours that act every tick log three x's.
    // Singleuse and sporadic_use fire once, and only singleuse changes to "used". Sporadic kinds
    // act on the flag even without an on/off cycle, and "used" never acts.
    const SCase cases[] = {{"consistent", "xxx", "consistent"},
                           {"singleuse", "x", "used"},
                           {"sporadic_consistent", "xxx", "sporadic_consistent"},
                           {"sporadic_use", "x", "sporadic_use"},
                           {"used", "", "used"}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.behaviour);
        CEntity* const flagged = AddTrap("trap2", {{"behavior", c.behaviour}, {"flag", "1"}});
        flagged->GetVariable("miniscript")->SetString("this.log = this.log + \"x\";");
        ASSERT_TRUE(Tick("trap2", 3));
        EXPECT_EQ(Var(*flagged, "log"), c.log);
        EXPECT_EQ(Var(*flagged, "behavior"), c.after);
    }
}

TEST_F(TrapTest, AMovingTrapPatrolsItsWaypointsRestingAtEach) {
    AddEntity(*level, "spec_w1")->SetPosition(kTrapX + 20.0f, kTrapY, 0.0f);
    AddEntity(*level, "spec_w2")->SetPosition(kTrapX + 20.0f, kTrapY - 20.0f, 0.0f);
    CEntity* const trap = AddTrap("trap1", {{"move", "1"},
                                            {"move_to1", "spec_w1"},
                                            {"move_to2", "spec_w2"},
                                            {"move_speed", "10"},
                                            {"move_iscontinuous", "2"}});
    // UpdateTrapObject picks the target, and Update(false) moves the trap toward it. Both are
    // needed for position to change.
    const auto step = [&] {
        level->UpdateTrapObject(*trap);
        trap->Update(false);
    };
    // It stands on its target: it rests 2 ticks, then heads for waypoint 1.
    step();
    step();
    EXPECT_EQ(trap->GetTargetX(), kTrapX);
    step();
    EXPECT_EQ(Var(*trap, "move_index"), "1");
    EXPECT_EQ(trap->GetTargetX(), kTrapX + 20.0f);
    for (int i = 0; i < 5; ++i)
        step();
    EXPECT_EQ(trap->GetPositionX(), kTrapX + 20.0f);
    EXPECT_EQ(Var(*trap, "move_index"), "2");
    EXPECT_EQ(trap->GetTargetY(), kTrapY - 20.0f);
    for (int i = 0; i < 5; ++i)
        step();
    EXPECT_EQ(Var(*trap, "move_index"), "1"); // no third waypoint: round again
    EXPECT_EQ(trap->GetTargetY(), kTrapY);
}

// No move_iscontinuous is given, so the trap stays still until move_flag names a waypoint.
TEST_F(TrapTest, AStillTrapMovesOnlyWhenAScriptAsksForAWaypoint) {
    AddEntity(*level, "spec_w1")->SetPosition(kTrapX + 50.0f, kTrapY, 0.0f);
    CEntity* const trap =
        AddTrap("trap1", {{"move", "1"}, {"move_to1", "spec_w1"}, {"move_speed", "10"}, {"move_flag", "3"}});
    // A flag naming a waypoint that does not exist is cleared without any movement.
    level->UpdateTrapObject(*trap); // no waypoint 3: nothing
    EXPECT_EQ(trap->GetTargetX(), kTrapX);
    EXPECT_EQ(Var(*trap, "move_flag"), "0");
    for (int i = 0; i < 5; ++i)
        level->UpdateTrapObject(*trap);
    EXPECT_EQ(trap->GetTargetX(), kTrapX);
    // A flag naming an existing waypoint sets the target and move_index at once, then is cleared
    // back to 0.
    trap->GetVariable("move_flag")->SetInt(1);
    level->UpdateTrapObject(*trap);
    EXPECT_EQ(trap->GetTargetX(), kTrapX + 50.0f);
    EXPECT_EQ(Var(*trap, "move_index"), "1");
    EXPECT_EQ(Var(*trap, "move_flag"), "0");
}

// While visiting npc1, the script removes npc2. The loop skips the removed actor and goes on to
// npc3.
TEST_F(TrapTest, ATrapWhoseScriptTakesAwayAnActorOrItselfGoesOnSafely) {
    CEntity* const trap = AddTrap("trap1", {{"behavior", "consistent"}});
    trap->GetVariable("miniscript")
        ->SetString("this.log = this.log + this.victim + \",\"; if (this.victim == \"npc1\") { "
                    "RemoveEntity(\"npc2\"); }");
    AddActor("npc1", 0.0f);
    AddActor("npc2", 5.0f);
    AddActor("npc3", -5.0f);
    ASSERT_TRUE(Tick("trap1"));
    EXPECT_EQ(TakeLog(*trap), "npc1,npc3,");

    // The trap removes itself from its own script, so Tick finds it gone and returns false.
    CEntity* const doomed = AddTrap("trap2", {{"behavior", "consistent"}});
    doomed->GetVariable("miniscript")->SetString("RemoveEntity(\"trap2\");");
    EXPECT_FALSE(Tick("trap2"));
}
