// The player's body answering a blow: a trap's hit, a blocked blow, a blow
// taken with its sounds, the reversal, harm without an attacker, the astral
// state ended; and a missed blow blocked or dodged.
#include "player/player_hit.h"

#include "core/maths/random.h"
#include "tests/player/combat_services.h"
#include "tests/player/player_fixture.h"
#include "tests/player/sound_recorder.h"

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

// Fixture for the hit tests: the player stands at (200, -200) in the fight stance with 50 health,
// and an attacker with 40 health stands 50 units to his west at x = 150, so every push away from
// it moves him toward +x.
class PlayerHitTest : public PlayerTest {
protected:
    PlayerHitTest() {
        // The sound names here are the prefixes the tests look for, and the positive health lets a
        // hit run its full course (the astral test shows that zero health stops it after the
        // astral state ends).
        SetGlobals({{"health_total", "50"},
                    {"state", "fighting"},
                    {"equip_armortype", "0"},
                    {"playersound_armor0_hit", "player/armorhit"},
                    {"playersound_armor0_block", "player/armorblock"},
                    {"playersound_shield_block", "player/shieldblock"},
                    {"say_ouch0", "ouch.wav"},
                    {"msg_npc_damaged", "Hit"}});
        player->SetPosition(200.0f, -200.0f, 0.0f);
        attacker = AddEntity(*level, "npc1", {{"health_total", "40"}, {"attack_number", "0"}});
        attacker->SetPosition(150.0f, -200.0f, 0.0f); // to the west
        // Animation 0 of the fight set is the stance that a taken or parried blow starts from.
        Show(kSetFight, 0);
    }
    // Where the player's move is heading.
    float TargetX() { return player->GetTargetX(); }
    float TargetY() { return player->GetTargetY(); }
    // True when any recorded sound's name starts with the prefix: rfind(prefix, 0) == 0 only
    // matches at position 0, so a prefix also matches names that carry a number and ".wav" after
    // it.
    bool Played(const std::string& prefix) {
        for (const CSoundRecorder::Played& p : sounds.played)
            if (p.name.rfind(prefix, 0) == 0)
                return true;
        return false;
    }

    // Kept for the fixture's lifetime; the tests read what it records through the static
    // CRecordedCombatServices::log().
    CRecordedCombatServices services;
    // The tests clear its played list between steps so that Played sees only the sounds of the
    // next call.
    CSoundRecorder sounds;
    CEntity* attacker = nullptr;
};

} // namespace

TEST_F(PlayerHitTest, ABlowTakenKnocksHimBackBleedsAndSoundsTheArmour) {
    // The target x of 225 is the start 200 plus a 25-unit push directly away from the attacker at
    // 150, so the target y stays at -200.
    PlayerTakeHit(*level, attacker);
    EXPECT_FLOAT_EQ(TargetX(), 225.0f);
    EXPECT_NEAR(TargetY(), -200.0f, 0.01f);
    EXPECT_EQ(CRecordedCombatServices::log(), std::vector<std::string>{"effect blood on player"});
    EXPECT_TRUE(Played("data/player/voices/ouch.wav"));
    EXPECT_TRUE(Played("data/soundfx/player/armorhit"));

    // The attacker's own hit sound wins over the armour's.
    sounds.played.clear();
    // The expected name shows a "1" and ".wav" added to the attacker's own sound name.
    attacker->GetVariable("sound_attackhit1")->SetString("player/swish");
    PlayerTakeHit(*level, attacker);
    EXPECT_TRUE(Played("data/soundfx/player/swish1.wav"));
    EXPECT_FALSE(Played("data/soundfx/player/armorhit"));
}

TEST_F(PlayerHitTest, AParriedBlowPushesHimAQuarterAndRingsOnTheShield) {
    Show(kSetParry, 1);
    // A parried blow pushes him 12.5 units, half the 25 of a taken blow and a quarter of the 50
    // units between the two.
    PlayerTakeHit(*level, attacker);
    EXPECT_FLOAT_EQ(TargetX(), 212.5f);
    EXPECT_EQ(VariableInt(*player, "parry_lag"), 10);
    EXPECT_TRUE(CRecordedCombatServices::log().empty()); // no blood
    EXPECT_TRUE(Played("data/soundfx/player/shieldblock1.wav"));
}

TEST_F(PlayerHitTest, ATrapHitsWithoutReversalAndHarmWithoutAnAttackerMovesNothing) {
    CEntity* const trap = AddEntity(*level, "trap1");
    trap->SetPosition(150.0f, -200.0f, 0.0f);
    // These reversal settings are the full-chance settings that do turn points back in the
    // reversal test, yet the log below holds only the blood effect.
    SetGlobals({{"state_reversal", "5"}, {"reversal_chance", "100"}, {"reversal_plus", "3"}});
    PlayerTakeHit(*level, trap);
    EXPECT_FLOAT_EQ(TargetX(), 212.5f);
    EXPECT_EQ(CRecordedCombatServices::log(), std::vector<std::string>{"effect blood on player"});

    // The position goes back to the start so that any move made by the calls without an attacker
    // would show as a target other than 200.
    player->SetPosition(200.0f, -200.0f, 0.0f);
    sounds.played.clear();
    PlayerTakeHit(*level, nullptr);
    PlayerParry(*level, nullptr);
    EXPECT_FLOAT_EQ(TargetX(), 200.0f);
    EXPECT_TRUE(Played("data/soundfx/player/armorhit"));
}

// With these settings the test expects the points turned back to range from 1 to 5, and 100 tries
// make each of the five values appear.
TEST_F(PlayerHitTest, AReversalTurnsOneToSPointsBackOnTheAttacker) {
    SetGlobals({{"state_reversal", "5"},
                {"reversal_chance", "100"},
                {"reversal_plus", "2"},
                {"reversal_mult", "1"},
                {"charged_level", "3"}});
    std::set<int> dealt;
    for (int i = 0; i < 100; ++i) {
        // Health is reset on each pass so that 40 minus what is left is the points of one
        // reversal.
        attacker->GetVariable("health_total")->SetInt(40);
        PlayerTakeHit(*level, attacker);
        dealt.insert(40 - VariableInt(*attacker, "health_total"));
    }
    EXPECT_EQ(dealt, (std::set<int>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(VariableIsTrue(*player, "trap_spread"));
    // The points float over the attacker, which keeps its side.
    EXPECT_EQ(Var(*level, "message_text0").rfind("Hit (", 0), 0u);
    EXPECT_EQ(Var(*attacker, "side"), "");
    EXPECT_EQ(CRecordedCombatServices::log().back(), "effect lightning_hit on npc1 at npc1");

    // With both reversal_plus and reversal_mult at zero, no points are dealt even though the
    // chance is still 100.
    SetGlobals({{"reversal_plus", "0"}, {"reversal_mult", "0"}});
    attacker->GetVariable("health_total")->SetInt(40);
    PlayerTakeHit(*level, attacker);
    EXPECT_EQ(VariableInt(*attacker, "health_total"), 40); // nothing to reverse
}

namespace {
// Lives at namespace scope because the StartSelfSkill lambda below captures nothing; it counts the
// starts of "ASTRAL".
int g_selfSkills = 0;
}

TEST_F(PlayerHitTest, AHitEndsTheAstralStateEvenWithoutHealth) {
    CLevelServices counting = LevelServices();
    counting.StartSelfSkill = [](CLevel&, CEntity&, std::string_view skill, int) {
        g_selfSkills += skill == "ASTRAL";
    };
    // SetLevelServices returns the services it replaced, and they are put back straight after the
    // hit so the counting hook does not outlive this test.
    const CLevelServices previous = SetLevelServices(counting);
    // The counter is reset here because, as a namespace-scope global, it keeps its value from
    // earlier runs.
    g_selfSkills = 0;
    SetGlobals({{"state", "astral"}, {"health_total", "0"}});
    PlayerTakeHit(*level, attacker);
    SetLevelServices(previous);
    EXPECT_EQ(g_selfSkills, 1);
    EXPECT_FLOAT_EQ(TargetX(), 200.0f); // nothing more without health
}

TEST_F(PlayerHitTest, AMissedBlowIsBlockedOrDodgedWithEqualChanceButABowAlwaysBlocks) {
    int blocks = 0, lefts = 0, rights = 0;
    // Each seed gives one missed blow. A block leaves dx at 12.5, and a dodge is a sideways step
    // whose dy is beyond ±31.
    for (unsigned seed = 0; seed < 300; ++seed) {
        SeedRandom(seed);
        // The position and the fight stance are reset each time so that every parry starts from
        // the same pose.
        player->SetPosition(200.0f, -200.0f, 0.0f);
        Show(kSetFight, 0);
        PlayerParry(*level, attacker);
        const float dx = TargetX() - 200.0f, dy = TargetY() + 200.0f;
        if (std::fabs(dx - 12.5f) < 0.01f)
            ++blocks;
        else if (dy > 31.0f)
            ++lefts; // a quarter turn left of east is +y
        else if (dy < -31.0f)
            ++rights;
    }
    // Every seed must land in exactly one of the three outcomes; more than 70 of 300 in each,
    // against 100 for an even split, allows for chance.
    EXPECT_EQ(blocks + lefts + rights, 300);
    EXPECT_GT(blocks, 70);
    EXPECT_GT(lefts, 70);
    EXPECT_GT(rights, 70);

    // With the bow set shown, every seed must give the 12.5 block push and never a dodge.
    for (unsigned seed = 0; seed < 30; ++seed) {
        SeedRandom(seed);
        player->SetPosition(200.0f, -200.0f, 0.0f);
        Show(kSetBow, 1);
        PlayerParry(*level, attacker);
        EXPECT_FLOAT_EQ(TargetX(), 212.5f);
    }
}
