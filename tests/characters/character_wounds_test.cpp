// After a blow: death with a body, a dying animation or none, giving up,
// summons dismissed, and the knock-back by attacker and blow.
#include "characters/fighting/character_wounds.h"

#include "tests/characters/npc_fixture.h"
#include "tests/world/test_script_game.h"

#include <cmath>
#include <string>

namespace {

// Each test gets an attacker at (500, -500) standing next to the characters it hurts.
class WoundsTest : public NpcTest {
protected:
    WoundsTest() { attacker = &AddNpc("npc_attacker", 500, -500); }
    CEntity* attacker = nullptr;
};

TEST_F(WoundsTest, KillableCharactersDieByTheirBodyOrTheirDyingAnimation) {
    // The body's renderer file is written before the character that names it in death_rs is hurt.
    dir.Write("data/npc/corpse.rs", NpcRendererText(2));
    dir.Write("data/scripts/fallen.ai", "\"this.mourned = 1;\"");
    CEntity& bodied = AddNpc("npc_a", 500, -450,
                             {{"state", "dying"},
                              {"is_killable", "1"},
                              {"death_rs", "data/npc/corpse.rs"},
                              {"death_startscript", "fallen"},
                              {"revive", "1"}});
    bodied.SetCastsShadow(true);
    // With death_rs set, the character becomes a body: its renderer is swapped and the old one
    // kept in old_rs, its animation goes to 0 and its shadow off, it stays visible, and revive is
    // set to 0.
    KillOrHurtCharacter(*level, bodied, *attacker);
    EXPECT_EQ(Var(bodied, "state"), "dead");
    EXPECT_EQ(bodied.GetRendererName(), "data/npc/corpse.rs");
    EXPECT_EQ(Var(bodied, "old_rs"), kBody);
    EXPECT_EQ(bodied.GetAnimation(), 0);
    EXPECT_FALSE(bodied.CastsShadow());
    EXPECT_TRUE(bodied.IsVisible());
    EXPECT_EQ(Var(bodied, "mourned"), ""); // the frame update runs it later
    EXPECT_EQ(Var(bodied, "revive"), "0");

    CEntity& dying = AddNpc("npc_b", 500, -450,
                            {{"state", "dying"}, {"is_killable", "1"}, {"death_startscript", "fallen"}});
    // Without death_rs and with the default renderer, the character plays dying animation 6 and
    // stays visible; its death script waits, as for the body above.
    KillOrHurtCharacter(*level, dying, *attacker);
    EXPECT_EQ(dying.GetAnimation(), 6);
    EXPECT_TRUE(dying.IsVisible());
    EXPECT_EQ(Var(dying, "mourned"), "");

    dir.Write("data/npc/plain.rs", NpcRendererText(5));
    CEntity& plain = AddNpc("npc_c", 500, -450,
                            {{"state", "dying"},
                             {"is_killable", "1"},
                             {"death_startscript", "fallen"},
                             {"death_cutscene", "farewell"}},
                            "data/npc/plain.rs");
    // With plain.rs the character has neither a body nor a dying animation, so it vanishes at
    // once, its death script runs and is cleared, and its death cutscene starts.
    KillOrHurtCharacter(*level, plain, *attacker);
    EXPECT_FALSE(plain.IsVisible());
    EXPECT_EQ(Var(plain, "mourned"), "1");
    EXPECT_EQ(Var(plain, "death_startscript"), "");
    EXPECT_EQ(Var(*level, "startcutscene"), "farewell");
}

TEST_F(WoundsTest, AnUnkillableFighterGivesUp) {
    CEntity& npc = AddNpc("npc_a", 500, -450,
                          {{"state", "dying"},
                           {"health_total", "-1"},
                           {"behavior", "melee_fight"},
                           {"secondary_behavior", "follow"},
                           {"side", "hostile"}});
    // Without is_killable the dying fighter gives up: it takes its secondary behaviour, turns
    // neutral and keeps its health of -1.
    KillOrHurtCharacter(*level, npc, *attacker);
    EXPECT_EQ(Var(npc, "state"), "normal");
    EXPECT_EQ(Var(npc, "behavior"), "follow");
    EXPECT_EQ(Var(npc, "side"), "neutral");
    EXPECT_EQ(Int(npc, "health_total"), -1);
}

TEST_F(WoundsTest, SummonsAndProjectionsVanishWithTheirMaker) {
    // The skill name is matched in any letter case; summon level 2 dismisses the summons numbered
    // 0 to 2, and project level 0 dismisses projection 0 only.
    CEntity& maker = AddNpc("npc_mage", 500, -450,
                            {{"state", "dying"},
                             {"is_killable", "1"},
                             {"chakra_skill0", "SuMMon"},
                             {"chakra_level0", "2"},
                             {"chakra_skill1", "project"},
                             {"chakra_level1", "0"}});
    for (int j = 0; j <= 3; ++j)
        AddNpc("npcnpc_mageSummon" + std::to_string(j), 900, -900);
    // A hidden summon is passed over, so it gets no disappear timer.
    level->FindEntity("npcnpc_mageSummon1")->SetVisible(false);
    CEntity& projection = AddNpc("npcnpc_mageProject0", 900, -900);
    KillOrHurtCharacter(*level, maker, *attacker);
    EXPECT_EQ(Var(*level->FindEntity("npcnpc_mageSummon0"), "disappear_timer"), "22");
    EXPECT_EQ(Var(*level->FindEntity("npcnpc_mageSummon1"), "disappear_timer"), ""); // hidden
    EXPECT_EQ(Var(*level->FindEntity("npcnpc_mageSummon2"), "disappear_timer"), "22");
    EXPECT_EQ(Var(*level->FindEntity("npcnpc_mageSummon3"), "disappear_timer"), "");
    EXPECT_EQ(Var(projection, "disappear_timer"), "22");
}

// A death script that takes its own character away: the counts of its
// summoner and its source still go down, and its own summons still vanish.
TEST_F(WoundsTest, ADeathScriptThatRemovesItsCharacterLeavesNoCountOrSummonBehind) {
    // This script game lets the death script call RemoveEntity, which takes the dying character
    // away in the middle of its own death.
    const CTestScriptGame scripts(Globals(), *level);
    dir.Write("data/npc/plain.rs", NpcRendererText(5));
    dir.Write("data/scripts/vanish.ai", "\"RemoveEntity('npc_thrall');\"");
    CEntity& master = AddNpc("npc_master", 900, -500, {{"num_summoned", "2"}});
    CEntity& caster = AddNpc("npc_caster", 900, -600, {{"num_projections", "3"}});
    CEntity& summon = AddNpc("npcnpc_thrallSummon0", 900, -900);
    CEntity& thrall = AddNpc("npc_thrall", 500, -450,
                             {{"state", "dying"},
                              {"is_killable", "1"},
                              {"summoner", "npc_master"},
                              {"source", "npc_caster"},
                              {"chakra_skill1", "summon"},
                              {"chakra_level1", "0"},
                              {"death_startscript", "vanish"}},
                             "data/npc/plain.rs");
    KillOrHurtCharacter(*level, thrall, *attacker);
    EXPECT_EQ(level->FindEntity("npc_thrall"), nullptr);
    // The counts still drop by one after the character is gone: 2 to 1 summons and 3 to 2
    // projections.
    EXPECT_EQ(Int(master, "num_summoned"), 1);
    EXPECT_EQ(Int(caster, "num_projections"), 2);
    EXPECT_EQ(Var(summon, "disappear_timer"), "22");

    // One that gives up and is taken away by its script: its summons go too.
    CEntity& rival =
        AddNpc("npc_thrall", 500, -450,
               {{"state", "dying"}, {"chakra_skill0", "summon"}, {"death_startscript", "vanish"}});
    // The timer is cleared so the check below sees whether the second death sets it again.
    summon.GetVariable("disappear_timer")->Clear();
    // The rival has no is_killable, so it gives up instead of dying, yet its script still removes
    // it and its summon is dismissed.
    KillOrHurtCharacter(*level, rival, *attacker);
    EXPECT_EQ(level->FindEntity("npc_thrall"), nullptr);
    EXPECT_EQ(Var(summon, "disappear_timer"), "22");
}

TEST_F(WoundsTest, AWoundKnocksBackByTheBlowUnlessAWallStands) {
    SetGlobals({{"state_detail", "combo"}});
    CEntity& player = *level->FindPlayer();
    player.SetRenderer(kBody);
    player.SetPosition(500, -500, 0);
    CEntity& npc = AddNpc("npc_a", 600, -500);
    struct Case {
        int animation;
        float distance, speed;
    };
    for (const Case& c : {Case{3, 150.0f, 50.0f}, Case{1, 50.0f, 1.0f}}) {
        // The character goes back to x 600 each round, so the pushed target is measured from the
        // same place.
        npc.SetPosition(600, -500, 0);
        player.SetAnimation(c.animation);
        // The player stands at x 500, so the blow pushes along +x: animation 3 sends the target to
        // 750 at speed 50, and animation 1 to 650 at speed 1.
        KillOrHurtCharacter(*level, npc, player);
        EXPECT_NEAR(npc.GetTargetX(), 600.0f + c.distance, 0.01f) << c.animation;
        EXPECT_EQ(npc.GetPlanarSpeed(), c.speed) << c.animation;
        EXPECT_EQ(Var(npc, "is_bounce"), "1");
    }
    // A wall behind: no move, still the flash.
    CEntity& crate = *AddEntity(*level, "struc_crate");
    crate.SetRenderer("data/models/test_crate.rs");
    // The crate's collision entry is refreshed after its renderer changes, so the wall check sees
    // the crate.
    level->RefreshCollisionEntry("struc_crate");
    crate.SetPosition(1110, -1000, 0);
    CEntity& striker = AddNpc("npc_striker", 1000, -1000);
    CEntity& walled = AddNpc("npc_b", 1060, -1000);
    // The striker at x 1000 pushes the character at 1060 toward the crate at 1110, so the target
    // stays at 1060, but is_bounce is still set.
    KillOrHurtCharacter(*level, walled, striker);
    EXPECT_EQ(walled.GetTargetX(), 1060.0f);
    EXPECT_EQ(Var(walled, "is_bounce"), "1");
}

} // namespace
