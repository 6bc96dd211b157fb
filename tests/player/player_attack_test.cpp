// The player's blows at a character: reach, broken charms, the certain-hit
// rules, the miss, the killing blow, wounds with their texts, weapon
// specials, the charged skills' effects and drains; and the release of a
// blow at the strike moment of the attack sets.
#include "player/player_attack.h"

#include "core/maths/random.h"
#include "tests/player/combat_services.h"
#include "tests/player/player_fixture.h"
#include "tests/player/sound_recorder.h"
#include "tests/world/builtin_fixture.h"

#include <string>
#include <vector>

namespace {

// Every test starts with the player 30 units from npc1 on the same line, inside the 40-unit reach,
// with fixed damage of 10 that always lands on the torso because prob_head is 0 and prob_torso
// 100.
class PlayerAttackTest : public PlayerTest {
protected:
    PlayerAttackTest() {
        // Each damage min equals its max, so a landed blow is always 10 and the expected healths
        // follow by subtraction, e.g. torso 30 to 20.
        SetGlobals({{"weapon_active", "1"},
                    {"prim_attack1_type", "slash"},
                    {"prim_attack2_type", "thrust"},
                    {"prim_attack1_mod", "50"},
                    {"prim_attack2_mod", "50"},
                    {"prim_range1", "40"},
                    {"prim_range2", "40"},
                    {"prim_damage1_min", "10"},
                    {"prim_damage1_max", "10"},
                    {"prim_damage2_min", "10"},
                    {"prim_damage2_max", "10"},
                    {"prim_special", ""},
                    {"attack_min", "0"},
                    {"attack_max", "100"},
                    {"prob_head", "0"},
                    {"prob_torso", "100"},
                    {"is_charged", "0"},
                    {"msg_missed", "Missed"},
                    {"msg_npc_damaged", "Hit"},
                    {"msg_npc_partdead", "Broken"},
                    {"msg_headdead", "head gone"},
                    {"msg_torsodead", "torso gone"},
                    {"msg_lifedrain", "Drained"},
                    {"stat_cur_constitution", "10"},
                    {"health_totalmult", "100"},
                    {"health_total", "50"},
                    {"health_torsomult", "100"},
                    {"health_torso", "50"},
                    {"chakra_redmult", "100"},
                    {"chakra_red", "0"},
                    {"stat_cur_wisdom", "10"}});
        player->SetPosition(100.0f, -100.0f, 0.0f);
        // npc1 is hostile, targets the player and sees 200 units; several tests watch that
        // sight_distance double on each blow.
        npc = AddEntity(*level, "npc1",
                        {{"health_total", "100"},
                         {"health_head", "20"},
                         {"health_torso", "30"},
                         {"side", "hostile"},
                         {"original_side", "hostile"},
                         {"target_entity", "player"},
                         {"sight_distance", "200"}});
        npc->SetPosition(130.0f, -100.0f, 0.0f);
        // kSetSlash at animation 1 is the starting pose; tests call Show again where the sequence
        // matters.
        Show(kSetSlash, 1);
    }
    // Resolves a blow of the given kind directly, without playing the attack animation or waiting
    // for its strike moment.
    void Hit(const char* kind = "slash") { ResolvePlayerHit(*level, *npc, kind); }
    int NpcInt(const char* name) { return VariableInt(*npc, name); }
    // Each text goes to message_text followed by its slot number, so the second text of a test is
    // read as Message(1).
    std::string Message(int slot = 0) { return Var(*level, ("message_text" + std::to_string(slot)).c_str()); }
    // The log comes from the recorded services' static accessor and keeps effects, hurts, bounces
    // and drains in call order.
    std::vector<std::string>& Log() { return CRecordedCombatServices::log(); }

    // Held as a member so the recorded services live as long as the fixture.
    CRecordedCombatServices services;
    CEntity* npc = nullptr;
};

} // namespace

TEST_F(PlayerAttackTest, AWoundTakesTheDamageFromTheTotalAndTheStruckPart) {
    // A 10-point blow on the torso takes the total from 100 to 90 and the torso from 30 to 20, and
    // the text shows the damage in brackets.
    Hit();
    EXPECT_EQ(NpcInt("health_total"), 90);
    EXPECT_EQ(NpcInt("health_torso"), 20);
    EXPECT_EQ(Message(), "Hit (10)");
    EXPECT_EQ(Log(), std::vector<std::string>{"hurt npc1"});
}

TEST_F(PlayerAttackTest, ABlowOutOfReachDoesNothing) {
    // At x 141 npc1 is 41 units away, one past the 40-unit reach, so the blow leaves it untouched.
    npc->SetPosition(141.0f, -100.0f, 0.0f);
    SetGlobals({{"is_charged", "1"}, {"charged_skill", "COMBO"}});
    Hit();
    EXPECT_EQ(NpcInt("health_total"), 100);
    EXPECT_TRUE(Log().empty());
    EXPECT_EQ(Message(), "");
    EXPECT_EQ(Global("is_charged"), "0"); // a combo charge is spent in reach or not
    EXPECT_EQ(Global("state_detail"), "combo");
}

TEST_F(PlayerAttackTest, ASleeperIsAlwaysHitAndWakesWithoutSpendingAnAim) {
    // A defense of 1000 would make this blow miss; it lands only because the character sleeps.
    CRecordedCombatServices::defense() = 1000;
    SetGlobals({{"is_charged", "1"}, {"charged_skill", "AIM"}});
    npc->GetVariable("state_sleep")->SetInt(50);
    Hit();
    EXPECT_EQ(NpcInt("state_sleep"), 0);
    EXPECT_EQ(NpcInt("health_total"), 90);
    // The AIM charge stays set because the certain hit on a sleeper does not use it.
    EXPECT_EQ(Global("is_charged"), "1");
}

TEST_F(PlayerAttackTest, AMissShowsItsTextLetsTheCharacterSidestepAndStillBreaksACharm) {
    CRecordedCombatServices::defense() = 1000; // the chance falls to attack_min 0
    npc->GetVariable("state_charm")->SetInt(30);
    npc->GetVariable("side")->SetString("friendly");
    npc->GetVariable("target_entity")->Clear();
    // Seeding the random source makes the miss roll the same on every run.
    SeedRandom(1);
    Hit();
    EXPECT_EQ(NpcInt("health_total"), 100);
    EXPECT_EQ(Message(), "Missed");
    // A missed character is logged as bouncing, its sidestep.
    EXPECT_EQ(Log(), std::vector<std::string>{"bounce npc1"});
    // The charm is broken even by a miss: the side returns to hostile and state_charm to 0.
    EXPECT_EQ(Var(*npc, "side"), "hostile");
    EXPECT_EQ(NpcInt("state_charm"), 0);
    EXPECT_EQ(Var(*npc, "sight_distance"), "400"); // no target yet: alerted on every blow
    Hit();
    EXPECT_EQ(Var(*npc, "sight_distance"), "800");
}

// A level that holds its characters back from the player (a peaceful
// town, a staged scene) keeps its truce when he strikes one of them, with
// a blow that lands or one that misses: what answers a blow
// there is the level's own business. The character struck is alerted all
// the same.
TEST_F(PlayerAttackTest, ABlowKeepsTheLevelsTruce) {
    // player_neutral is a level variable; each blow below must leave it true while still alerting
    // npc1.
    level->GetVariable("player_neutral")->SetBool(true);
    npc->GetVariable("target_entity")->Clear();
    Hit();
    EXPECT_EQ(NpcInt("health_total"), 90);
    EXPECT_TRUE(level->GetVariable("player_neutral")->IsTrue()) << "a blow that landed";
    // The landed blow doubles sight_distance from 200 to 400, and the missed one below from 400 to
    // 800.
    EXPECT_EQ(Var(*npc, "sight_distance"), "400");

    CRecordedCombatServices::defense() = 1000; // the chance falls to attack_min 0
    SeedRandom(1);
    Hit();
    EXPECT_EQ(NpcInt("health_total"), 90);
    EXPECT_TRUE(level->GetVariable("player_neutral")->IsTrue()) << "a blow that missed";
    EXPECT_EQ(Var(*npc, "sight_distance"), "800");
}

TEST_F(PlayerAttackTest, CertainHitsBySequenceAndTheComboSecondBlow) {
    // With defense 1000 only a certain-hit rule can make a blow land in this test.
    CRecordedCombatServices::defense() = 1000;
    Show(kSetSlash, 3); // the third sequence always hits
    Hit();
    EXPECT_EQ(NpcInt("health_total"), 90);
    Show(kSetSlash, 2); // the combo's second blow only by a certain-hit rule
    // In the second sequence with no rule met, the blow misses and the total stays 90.
    Hit();
    EXPECT_EQ(NpcInt("health_total"), 90);
    // Rushing meets a certain-hit rule for that second blow: the total goes from 90 to 80, with a
    // red hit3 effect logged just before the hurt.
    player->GetVariable("is_rushing")->SetBool(true);
    Hit();
    EXPECT_EQ(NpcInt("health_total"), 80);
    EXPECT_EQ(Log().back(), "hurt npc1");
    EXPECT_EQ(Log()[Log().size() - 2], "effect hit3 red on npc1"); // the rush's mark
}

TEST_F(PlayerAttackTest, TheHitChanceIsKeptBetweenItsBounds) {
    // A hit chance bounded by 5 and 10, with defense 1000 pushing it down, settles at the lower
    // bound 5.
    SetGlobals({{"attack_min", "5"}, {"attack_max", "10"}, {"prim_attack1_mod", "0"}});
    CRecordedCombatServices::defense() = 1000;
    int hits = 0;
    for (unsigned seed = 0; seed < 300; ++seed) {
        SeedRandom(seed);
        // The same seed is set before this peek and again before the blow, so the blow rolls the
        // same value; the test expects a landing exactly when that draw is at most 5.
        const int draw = rnd(100);
        SeedRandom(seed);
        // The total is reset for every seed so a hit reads as any total below 100.
        npc->GetVariable("health_total")->SetInt(100);
        Hit();
        const bool hit = NpcInt("health_total") < 100;
        EXPECT_EQ(hit, draw <= 5) << draw;
        hits += hit;
    }
    // At least one of the 300 seeds must land, so the landing branch is really exercised.
    EXPECT_GT(hits, 0);
}

TEST_F(PlayerAttackTest, AKillingBlowShowsNoTextAndNoSpecialButSpendsTheCharge) {
    // A character at 10 health dies from this blow; a poison special and a STRIKE charge are set
    // to show which of them still act on a kill.
    npc->GetVariable("health_total")->SetInt(10);
    SetGlobals({{"prim_special", "poison"},
                {"prim_lparam", "9"},
                {"prim_wparam", "3"},
                {"is_charged", "1"},
                {"charged_skill", "STRIKE"},
                {"strike_mult", "0"},
                {"strike_plus", "1"}});
    Hit();
    // The killing blow leaves the total at -1 and the state dying, with the torso untouched at 30.
    EXPECT_EQ(NpcInt("health_total"), -1);
    EXPECT_EQ(Var(*npc, "state"), "dying");
    EXPECT_EQ(NpcInt("health_torso"), 30);
    EXPECT_EQ(Message(), "");
    // No text and no poison on a kill, though the charge is spent and its green hit1 effect is
    // logged before the hurt.
    EXPECT_EQ(NpcInt("state_poison"), 0);
    EXPECT_EQ(Global("is_charged"), "0");
    EXPECT_EQ(Log(), (std::vector<std::string>{"effect hit1 green on npc1", "hurt npc1"}));
}

TEST_F(PlayerAttackTest, ADestroyedHeadKillsAndThePartsTextNamesIt) {
    // From here every blow goes to the head.
    SetGlobals({{"prob_head", "100"}});
    npc->GetVariable("health_head")->SetInt(4);
    Hit();
    // Head 4 minus 10 destroys the part: the broken-part text carries the damage and the part's
    // own text, and the total is set to -1.
    EXPECT_EQ(Message(), "Broken (10): head gone");
    EXPECT_EQ(NpcInt("health_total"), -1);
    EXPECT_EQ(Var(*npc, "state"), "dying");

    // A part already gone takes the damage again with the plain text.
    npc->GetVariable("health_total")->SetInt(100);
    npc->GetVariable("state")->SetString("fighting");
    Hit();
    // The head goes from -6 after the first blow to -16, and the text is the plain hit text in the
    // next slot.
    EXPECT_EQ(NpcInt("health_head"), -16);
    EXPECT_EQ(Message(1), "Hit (10)");
}

TEST_F(PlayerAttackTest, WeaponSpecialsByWordStunInCapitalsPoisonOnlyAsWritten) {
    // prim_lparam and prim_wparam feed the special: STUN sets state_stun to 40 and logs a shake
    // and an orange hit3 before the hurt.
    SetGlobals({{"prim_special", "STUN"}, {"prim_lparam", "40"}, {"prim_wparam", "0"}});
    Hit();
    EXPECT_EQ(NpcInt("state_stun"), 40);
    EXPECT_EQ(Log(),
              (std::vector<std::string>{"effect shake on npc1", "effect hit3 orange on npc1", "hurt npc1"}));

    // Capital POISON is not recognised and state_poison stays 0; lowercase poison then sets it to
    // 9 with rate 3.
    SetGlobals({{"prim_special", "POISON"}, {"prim_lparam", "9"}, {"prim_wparam", "3"}});
    Hit();
    EXPECT_EQ(NpcInt("state_poison"), 0);
    SetGlobals({{"prim_special", "poison"}});
    Hit();
    EXPECT_EQ(NpcInt("state_poison"), 9);
    EXPECT_EQ(NpcInt("state_poisonrate"), 3);

    // The mixed-case Curse is recognised, writing lparam to state_curse and wparam to
    // state_cursepoints.
    SetGlobals({{"prim_special", "Curse"}, {"prim_lparam", "100"}, {"prim_wparam", "-2"}});
    Hit();
    EXPECT_EQ(NpcInt("state_curse"), 100);
    EXPECT_EQ(NpcInt("state_cursepoints"), -2);
}

TEST_F(PlayerAttackTest, DrainsHealThePlayerAndTheChargeRestoresEnergy) {
    // A drain special with share 0.5 on a 7-point blow raises the player's health from 50.
    SetGlobals({{"prim_special", "drain"},
                {"prim_lparam", "0.5"},
                {"prim_wparam", "0"},
                {"prim_damage1_min", "7"},
                {"prim_damage1_max", "7"}});
    Hit();
    EXPECT_EQ(GlobalInt("health_total"), 54); // 7 x 0.5 + 0.5
    // The drained amount is shown rounded, in slot 1 after the hit text.
    EXPECT_EQ(Message(1), "Drained: 4");
    // A bow blow with the same drain special leaves the player at 54.
    Hit("bow"); // only a melee blow drains
    EXPECT_EQ(GlobalInt("health_total"), 54);

    // The weapon special is cleared so only the DRAIN charge acts here, at level 2 with multiplier
    // 0.1.
    SetGlobals({{"prim_special", ""},
                {"prim_damage1_min", "10"},
                {"prim_damage1_max", "10"},
                {"is_charged", "1"},
                {"charged_skill", "DRAIN"},
                {"charged_level", "2"},
                {"drain_mult", "0.1"}});
    Hit();
    EXPECT_EQ(GlobalInt("health_total"), 56); // 0.1 x 10 x 2 + 0.5
    EXPECT_EQ(GlobalInt("chakra_red"), 1);    // 10 x 0.04 x 2 + 0.5
    EXPECT_EQ(Global("is_charged"), "0");
    // The drain is logged just before the hurt.
    EXPECT_EQ(Log()[Log().size() - 2], "drain from npc1");
}

TEST_F(PlayerAttackTest, SavedNumbersPastTheIntRangeSaturate) {
    // A drain share, a charge level and a stun beyond reason, all from the
    // saved globals, on a character whose saved total is at the top.
    npc->GetVariable("health_total")->SetInt(2147483647);
    // A drain share of 1e30 on a 100-point blow.
    SetGlobals({{"prim_special", "drain"},
                {"prim_lparam", "1e30"},
                {"prim_wparam", "0"},
                {"prim_damage1_min", "100"},
                {"prim_damage1_max", "100"}});
    Hit();
    // The player's health is filled to 100, and the drained amount shows as INT_MAX rather than a
    // wrapped number.
    EXPECT_EQ(GlobalInt("health_total"), 100); // filled
    EXPECT_EQ(Message(1), "Drained: 2147483647");

    // Health back at 50 and a DRAIN charge with level INT_MAX and multiplier 1e30; health and red
    // chakra both end at 100.
    SetGlobals({{"prim_special", ""},
                {"health_total", "50"},
                {"is_charged", "1"},
                {"charged_skill", "DRAIN"},
                {"charged_level", "2147483647"},
                {"drain_mult", "1e30"}});
    Hit();
    EXPECT_EQ(GlobalInt("health_total"), 100);
    EXPECT_EQ(GlobalInt("chakra_red"), 100);

    SetGlobals({{"is_charged", "1"},
                {"charged_skill", "STUN"},
                {"charged_level", "2147483647"},
                {"stun_mult", "2147483647"},
                {"stun_plus", "2147483647"}});
    // Written as -2147483647 - 1 because the literal 2147483648 does not fit an int; against this
    // lowest resistance the largest stun figures stop state_stun at INT_MAX.
    CRecordedCombatServices::resistance() = -2147483647 - 1;
    Hit();
    EXPECT_EQ(NpcInt("state_stun"), 2147483647);

    // A blow on a total at the bottom kills rather than wrapping round.
    npc->GetVariable("health_total")->SetInt(-2147483647 - 1);
    Hit();
    EXPECT_EQ(Var(*npc, "state"), "dying");
}

TEST_F(PlayerAttackTest, StunAndBlindChargesLayTheirConditionsUnlessResisted) {
    // A BLIND charge at level 3 with multiplier 10 and plus 5 against resistance 1 gives
    // state_blind 25 and takes sight_distance from 200 to 100.
    SetGlobals({{"is_charged", "1"},
                {"charged_skill", "BLIND"},
                {"charged_level", "3"},
                {"blind_mult", "10"},
                {"blind_plus", "5"}});
    CRecordedCombatServices::resistance() = 1;
    Hit();
    EXPECT_EQ(NpcInt("state_blind"), 25);
    EXPECT_EQ(Var(*npc, "sight_distance"), "100");
    EXPECT_EQ(Global("is_charged"), "0");

    SetGlobals({{"is_charged", "1"}, {"charged_skill", "STUN"}, {"stun_mult", "10"}, {"stun_plus", "5"}});
    // Against resistance 3 the STUN charge lays no stun, yet is still spent.
    CRecordedCombatServices::resistance() = 3;
    Hit();
    EXPECT_EQ(NpcInt("state_stun"), 0); // resisted, but the charge is spent
    EXPECT_EQ(Global("is_charged"), "0");
}

TEST_F(PlayerAttackTest, TheBlowIsReleasedOnTheStrikeMomentOnly) {
    // ExecutePlayerAttack strikes the entity that cursorentity names.
    level->GetVariable("cursorentity")->SetString("npc1");
    Show(kSetSlash, 1);
    // Animation 1 of kSetSlash is at its strike moment here, so this call lands one 10-point blow.
    ExecutePlayerAttack(*level, *player);
    EXPECT_EQ(NpcInt("health_total"), 90);
    player->SetFrame(1); // past the strike moment: no second blow
    ExecutePlayerAttack(*level, *player);
    EXPECT_EQ(NpcInt("health_total"), 90);

    // At kSetBow animation 2 the release logs an arrow effect from the player at npc1 in place of
    // a melee hit.
    Show(kSetBow, 2);
    ExecutePlayerAttack(*level, *player);
    EXPECT_EQ(Log().back(), "effect arrow on player at npc1");

    // A rush's target is struck wherever the cursor is, and forgotten.
    level->GetVariable("cursorentity")->Clear();
    player->GetVariable("rush_attack_target")->SetString("npc1");
    Show(kSetThrust, 1);
    ExecutePlayerAttack(*level, *player);
    EXPECT_EQ(NpcInt("health_total"), 80);
    EXPECT_EQ(Var(*player, "rush_attack_target"), "");
    EXPECT_EQ(Var(*level, "cursorentity"), "npc1");
}

namespace {
// The replacement services below are captureless lambdas, so they reach the level through this
// pointer, set before each is installed.
CLevel* g_removingLevel = nullptr;
}

TEST_F(PlayerAttackTest, AShotWhoseTargetIsTakenByItsDeathMakesNoSmoke) {
    CSoundRecorder sounds;
    SetGlobals({{"weapon_active", "2"},
                {"sec_attack1_type", "shoot"},
                {"sec_attack1_mod", "50"},
                {"sec_range1", "300"},
                {"sec_damage1_min", "5"},
                {"sec_damage1_max", "5"},
                {"playersound_gun", "coins"}});
    // A copy of the current services with only KillOrHurtCharacter replaced, by one that removes
    // the struck character from the level.
    CLevelServices removing = LevelServices();
    g_removingLevel = level;
    removing.KillOrHurtCharacter = [](CLevel&, CEntity& npc, CEntity&) {
        g_removingLevel->RemoveEntity(std::string(VariableText(npc, "name")));
    };
    // SetLevelServices returns the services it replaced; they are put back right after the shot so
    // later steps get them again.
    const CLevelServices previous = SetLevelServices(removing);
    level->GetVariable("cursorentity")->SetString("npc1");
    // The gun set at animation 3 fires the shot at npc1.
    Show(kSetGun, 3);
    ExecutePlayerAttack(*level, *player);
    SetLevelServices(previous);
    EXPECT_EQ(level->FindEntity("npc1"), nullptr);
    // Once its target is removed, the shot leaves the log empty.
    EXPECT_TRUE(Log().empty()); // no smoke on a removed character

    // With nothing hit the shot is still heard.
    level->GetVariable("cursorentity")->Clear();
    sounds.played.clear();
    Show(kSetGun, 3);
    ExecutePlayerAttack(*level, *player);
    ASSERT_FALSE(sounds.played.empty());
    // rfind from position 0 can only match at the start, so this checks the played name begins
    // with the folder and the playersound_gun value.
    EXPECT_EQ(sounds.played.front().name.rfind("data/soundfx/coins", 0), 0u);
}

// A blow whose consequences take the player out of the level (an object's
// hit script, a character's death) ends his tick where it stands: nothing
// after the blow may reach the entity that is gone.
TEST_F(PlayerAttackTest, ABlowThatRemovesThePlayerEndsHisTickThere) {
    // The builtin script game runs the idol's hit_miniscript, which removes the player.
    CBuiltinScriptGame scripts(Globals());
    // The idol stands 20 units away, inside reach, and cursorentity names it, so the tick's blow
    // strikes it.
    AddEntity(*level, "objidol", {{"is_attackable", "1"}, {"hit_miniscript", "RemoveEntity('player');"}})
        ->SetPosition(120.0f, -100.0f, 0.0f);
    level->GetVariable("cursorentity")->SetString("objidol");
    Show(kSetSlash, 1);
    // After the blow removes the player, the rest of the tick must not touch him; the idol is left
    // with is_attackable 0.
    UpdatePlayer(*level, *player, false);
    EXPECT_EQ(level->FindPlayer(), nullptr);
    EXPECT_EQ(Var(*level->FindEntity("objidol"), "is_attackable"), "0");
}

TEST_F(PlayerAttackTest, ACharacterWhoseDeathRemovesThePlayerEndsHisTickThere) {
    CLevelServices removing = LevelServices();
    g_removingLevel = level;
    // The damage is applied before this service runs, so npc1 still ends at 90 while the player is
    // removed.
    removing.KillOrHurtCharacter = [](CLevel&, CEntity&, CEntity&) {
        g_removingLevel->RemoveEntity("player");
    };
    const CLevelServices previous = SetLevelServices(removing);
    level->GetVariable("cursorentity")->SetString("npc1");
    Show(kSetSlash, 1);
    UpdatePlayer(*level, *player, false);
    SetLevelServices(previous);
    EXPECT_EQ(level->FindPlayer(), nullptr);
    EXPECT_EQ(NpcInt("health_total"), 90);
}
