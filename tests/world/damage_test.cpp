// Damage: the body part a roll picks, spread and unspread points, the
// player's health, bleeding and reaction, a character's wound and dying,
// the floating texts and the specials, and a character taken away by its
// own death before its special applies.
#include "tests/world/damage_fixture.h"

#include "world/damage/damage_afflictions.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

namespace {

// Adds the five shares, so a test can check that a split hands out exactly the points it was
// given: 7 in must give 7 out.
int Sum(const CLevel::SBodyPartShares& s) { return s.head + s.torso + s.leftArm + s.rightArm + s.legs; }

// Lists the shares in the same order as the expected strings in the cases (head torso leftarm
// rightarm legs), so "0 3 0 0 0" means all 3 points went to the torso.
std::string Describe(const CLevel::SBodyPartShares& s) {
    return std::to_string(s.head) + " " + std::to_string(s.torso) + " " + std::to_string(s.leftArm) + " " +
           std::to_string(s.rightArm) + " " + std::to_string(s.legs);
}

} // namespace

// The cases show the order in which the roll is checked against the default chances: head below
// 10, torso below 50, legs below 70, left arm below 85, and the right arm takes whatever is left.
// So roll 60 hits the legs and roll 95 hits the right arm.
TEST_F(DamageTest, ARollPicksTheBodyPartByTheChancesInOrder) {
    // The head and legs chances of 50 cover the whole 0 to 99 range. The limits become 50 for the
    // head, 50 for the empty torso and 100 for the legs, so rolls 49, 60 and 99 fall on the head
    // or the legs only.
    CEntity* const trap = AddEntity(*level, "trap1",
                                    {{"trap_prob_head", "50"},
                                     {"trap_prob_torso", "0"},
                                     {"trap_prob_larm", "0"},
                                     {"trap_prob_legs", "50"}});
    // This trap has only a torso chance. Roll 5 still hits the head, which shows that without
    // trap_prob_head the defaults (head 10) are used, not the trap's torso 100.
    CEntity* const plain = AddEntity(*level, "trap2", {{"trap_prob_torso", "100"}});
    struct SCase {
        CEntity* attacker;
        int roll;
        const char* shares; // head torso leftarm rightarm legs
    };
    // Defaults 10, 40, 15, 15, 20; the right arm's own chance is never read.
    const SCase cases[] = {
        {nullptr, 0, "3 0 0 0 0"},  {nullptr, 9, "3 0 0 0 0"},
        {nullptr, 10, "0 3 0 0 0"}, {nullptr, 49, "0 3 0 0 0"},
        {nullptr, 50, "0 0 0 0 3"}, {nullptr, 60, "0 0 0 0 3"},
        {nullptr, 70, "0 0 3 0 0"}, {nullptr, 75, "0 0 3 0 0"},
        {nullptr, 84, "0 0 3 0 0"}, {nullptr, 85, "0 0 0 3 0"},
        {nullptr, 95, "0 0 0 3 0"}, {trap, 49, "3 0 0 0 0"},
        {trap, 60, "0 0 0 0 3"},    {trap, 99, "0 0 0 0 3"},
        {plain, 5, "3 0 0 0 0"}, // no head chance: defaults
    };
    // Each case seeds again so that the split's draw equals the case's roll. The trace names the
    // roll and the attacker, so a failing case can be told apart.
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.roll) + (c.attacker ? " by " + Key(*c.attacker) : ""));
        SeedForRoll(c.roll);
        // Unspread damage puts all 3 points on the one part the roll picks.
        EXPECT_EQ(Describe(level->SplitDamageByBodyPart(c.attacker, 3, false)), c.shares);
    }
}

TEST_F(DamageTest, UnspreadPointsGoToOnePartAndSpreadOnesAreRolledOneByOne) {
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        SeedRandom(seed);
        const CLevel::SBodyPartShares whole = level->SplitDamageByBodyPart(nullptr, 7, false);
        const int parts[] = {whole.head, whole.torso, whole.leftArm, whole.rightArm, whole.legs};
        // Exactly one part holds 7, and the next check proves the sum is 7, so every other part
        // got 0.
        EXPECT_EQ(std::count(std::begin(parts), std::end(parts), 7), 1) << Describe(whole);
        EXPECT_EQ(Sum(whole), 7);
    }
    // The generator is seeded once before all 50 spread hits, so each hit draws on from where the
    // last one stopped.
    SeedRandom(7);
    CLevel::SBodyPartShares all;
    for (int i = 0; i < 50; ++i) {
        const CLevel::SBodyPartShares spread = level->SplitDamageByBodyPart(nullptr, 7, true);
        EXPECT_EQ(Sum(spread), 7);
        all.head += spread.head, all.torso += spread.torso, all.leftArm += spread.leftArm,
            all.rightArm += spread.rightArm, all.legs += spread.legs;
    }
    // 350 points by chances of 10, 40, 15, 15, 20 percent.
    EXPECT_GT(all.torso, all.legs);
    // Expected shares are about torso 140, legs 70, head 35 and 52 on each arm. Only the order and
    // non-zero counts are checked, which leaves room for chance.
    EXPECT_GT(all.legs, all.head);
    EXPECT_GT(all.head, 0);
    EXPECT_GT(all.leftArm, 0);
    EXPECT_GT(all.rightArm, 0);
}

// Roll 60 hits the legs: legs 10 - 4 = 6 and total 30 - 4 = 26. No part reached 0, so the health
// read-out timer stays at 0.
TEST_F(DamageTest, ThePlayerLosesPointsOnOnePartSeesThemFloatAndReels) {
    CEntity* const trap = AddEntity(*level, "trap1");
    SeedForRoll(60); // legs
    level->DamagePlayer(4, "", trap);
    EXPECT_EQ(Global("health_total"), "26");
    EXPECT_EQ(Parts(Globals()), "10 10 10 10 6");
    EXPECT_EQ(Messages(), std::vector<std::string>{"Hit (4)/1"});
    EXPECT_EQ(Log(), std::vector<std::string>{"hit by trap1"});
    EXPECT_EQ(VariableInt(Globals(), "display_health_timer"), 0);

    // A part given out stays at 0 and brings up the body's read-out.
    SeedForRoll(0); // head
    // Roll 0 hits the head: 12 points on a head of 10 leave it at 0, not -2, while the total still
    // drops by all 12: 26 - 12 = 14.
    level->DamagePlayer(12, "", nullptr);
    EXPECT_EQ(Global("health_total"), "14");
    EXPECT_EQ(Parts(Globals()), "0 10 10 10 6");
    EXPECT_EQ(Global("display_health_timer"), "60");
    EXPECT_EQ(Log().back(), "hit by none");
}

// A part left below 0 from before (a script or an older game) is set to 0
// by the next wound wherever that lands; a part a character does not have
// is not made.
TEST_F(DamageTest, AWoundSetsEveryPartBelowZeroBackToZero) {
    // The head is already -3. The hit lands on the legs (10 - 2 = 8), yet the head is lifted to 0,
    // and since a part now stands at 0 the read-out timer starts at 60.
    Globals().GetVariable("health_head")->SetInt(-3);
    SeedForRoll(60); // legs
    level->DamagePlayer(2, "", nullptr);
    EXPECT_EQ(Parts(Globals()), "0 10 10 10 8");
    EXPECT_EQ(Global("display_health_timer"), "60");

    CEntity* const trap = AddEntity(*level, "trap1");
    CEntity* const npc =
        AddEntity(*level, "npc1", {{"health_total", "20"}, {"health_head", "-2"}, {"health_torso", "5"}});
    // Roll 20 falls in the torso's range of 10 to 49, so the torso goes from 5 to 4 and the head
    // goes from -2 to 0.
    SeedForRoll(20); // torso
    level->DamageNpc(*npc, 1, "", *trap);
    EXPECT_EQ(Var(*npc, "health_head"), "0");
    EXPECT_EQ(Var(*npc, "health_torso"), "4");
    EXPECT_EQ(npc->FindVariable("health_legs"), nullptr);
}

// A total of 5 taking 5 reaches 0. The points go to bleeding (the "blood" effect) instead of a
// part, and no floating text shows.
TEST_F(DamageTest, ThePlayerBleedsOnTheLastPointsAndKeepsHisParts) {
    SetPlayerHealth(5, 10);
    CEntity* const quiet = AddEntity(*level, "trap1", {{"no_react", "1"}});
    level->DamagePlayer(5, "", quiet);
    EXPECT_EQ(Global("health_total"), "0");
    EXPECT_EQ(Parts(Globals()), "10 10 10 10 10");
    EXPECT_TRUE(Messages().empty());
    // No reaction from an attacker that asks for none.
    EXPECT_EQ(Log(), std::vector<std::string>{"blood on player"});
}

// Damage of 0 and -4 leaves health, messages and services untouched. The 0-damage hit still stores
// poison3:200 as rate 3 and duration 200.
TEST_F(DamageTest, NoDamageHarmsNothingButTheSpecialStillTakes) {
    level->DamagePlayer(0, "poison3:200", nullptr);
    level->DamagePlayer(-4, "", nullptr);
    EXPECT_EQ(Global("health_total"), "30");
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(Log().empty());
    EXPECT_EQ(Global("state_poison"), "200");
    EXPECT_EQ(Global("state_poisonrate"), "3");
}

// The kind is matched in any case at the start of the text; its first number and an optional ":"
// second number follow. A missing number reads as 0, trailing text such as "x" is ignored, and
// "drain" or "" give none.
TEST_F(DamageTest, SpecialsAreReadWholeFromTheirBeginningInAnyCase) {
    struct SCase {
        std::string text;
        SDamageSpecial::EKind kind;
        int first, second;
    };
    const SCase cases[] = {
        {"poison3:200", SDamageSpecial::kPoison, 3, 200},
        {"Poison12:45x", SDamageSpecial::kPoison, 12, 45},
        {"poison3", SDamageSpecial::kPoison, 3, 0},
        {"curse2:500", SDamageSpecial::kCurse, 2, 500},
        {"STUN5", SDamageSpecial::kStun, 5, 0},
        {"slow5", SDamageSpecial::kSlow, 5, 0},
        {"slowly", SDamageSpecial::kSlow, 0, 0},
        {"drain", SDamageSpecial::kNone, 0, 0},
        {"", SDamageSpecial::kNone, 0, 0},
        // Nothing is cut at 127 characters.
        {"stun" + std::string(130, '0') + "7", SDamageSpecial::kStun, 7, 0},
        {"curse1:" + std::string(130, '0') + "90", SDamageSpecial::kCurse, 1, 90},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case is parsed on its own, and kind, first and second are checked separately.
        const SDamageSpecial special = ReadDamageSpecial(c.text);
        EXPECT_EQ(special.kind, c.kind);
        EXPECT_EQ(special.first, c.first);
        EXPECT_EQ(special.second, c.second);
    }
}

// A curse stores its second number as the duration (500) and its first as points (2), then calls
// the stats recalculation after the hit. Stun stores its number, while slow has no effect on the
// player: state_slow stays 0 and the divisor stays 1.
TEST_F(DamageTest, ACurseRecomputesThePlayerAndSlowLeavesHimBe) {
    level->DamagePlayer(1, "curse2:500", nullptr);
    EXPECT_EQ(Global("state_curse"), "500");
    EXPECT_EQ(Global("state_cursepoints"), "2");
    EXPECT_EQ(Log(), (std::vector<std::string>{"hit by none", "recalc"}));
    level->DamagePlayer(1, "stun9", nullptr);
    EXPECT_EQ(Global("state_stun"), "9");
    level->DamagePlayer(1, "slow5", nullptr);
    EXPECT_EQ(VariableInt(Globals(), "state_slow"), 0);
    EXPECT_EQ(player->GetSpeedDivisor(), 1);
}

// Roll 20 hits the torso: 8 points on a torso of 5 leave it at 0 and the total at 20 - 8 = 12. A
// hostile side shows colour 0, and slow5 sets state_slow 5 and doubles the speed divisor.
TEST_F(DamageTest, ACharacterIsWoundedOnOnePartWithItsSidesColour) {
    CEntity* const trap = AddEntity(*level, "trap1");
    CEntity* const npc = AddEntity(*level, "npc1",
                                   {{"health_total", "20"},
                                    {"health_head", "5"},
                                    {"health_torso", "5"},
                                    {"health_leftarm", "5"},
                                    {"health_rightarm", "5"},
                                    {"health_legs", "5"},
                                    {"side", "hostile"}});
    SeedForRoll(20); // torso
    level->DamageNpc(*npc, 8, "slow5", *trap);
    EXPECT_EQ(Var(*npc, "health_total"), "12");
    EXPECT_EQ(Parts(*npc), "5 0 5 5 5");
    EXPECT_EQ(Var(*npc, "side"), "hostile");
    EXPECT_EQ(Messages(), std::vector<std::string>{"Hit (8)/0"});
    EXPECT_EQ(Log(), std::vector<std::string>{"hurt npc1 by trap1"});
    EXPECT_EQ(Var(*npc, "state_slow"), "5");
    EXPECT_EQ(npc->GetSpeedDivisor(), 2);

    // A friend's text shows in the other colour; its side does not change.
    npc->GetVariable("side")->SetString("neutral");
    level->DamageNpc(*npc, 1, "", *trap);
    EXPECT_EQ(Messages().back(), "Hit (1)/1");
    EXPECT_EQ(Var(*npc, "side"), "neutral");
}

// A total of 3 hit for 10 is set to -1, not to -7, and the state becomes dying. No part is split
// and no text shows, but the hurt service runs and poison2:50 still applies.
TEST_F(DamageTest, ACharacterHitPastItsHealthIsDyingWithoutSplitOrText) {
    CEntity* const trap = AddEntity(*level, "trap1");
    CEntity* const npc = AddEntity(*level, "npc1", {{"health_total", "3"}, {"health_head", "5"}});
    level->DamageNpc(*npc, 10, "poison2:50", *trap);
    EXPECT_EQ(Var(*npc, "health_total"), "-1");
    EXPECT_EQ(Var(*npc, "state"), "dying");
    EXPECT_EQ(Var(*npc, "health_head"), "5");
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(Log(), std::vector<std::string>{"hurt npc1 by trap1"});
    EXPECT_EQ(Var(*npc, "state_poison"), "50");

    // Nothing or less is still taken off.
    npc->GetVariable("health_total")->SetInt(10);
    npc->GetVariable("state")->SetString("normal");
    // Damage of -2 is subtracted like any other amount, so the total rises from 10 to 12.
    level->DamageNpc(*npc, -2, "", *trap);
    EXPECT_EQ(Var(*npc, "health_total"), "12");
}

// The hook removes the character inside the hurt service. The stun special must then be skipped,
// since only the hurt entry appears and the entity is gone.
TEST_F(DamageTest, ACharacterTakenAwayByItsDeathGetsNoSpecial) {
    CEntity* const trap = AddEntity(*level, "trap1");
    CEntity* const npc = AddEntity(*level, "npc1", {{"health_total", "3"}});
    OnHurt() = [](CLevel& level, CEntity& victim) { level.RemoveEntity(Key(victim)); };
    level->DamageNpc(*npc, 10, "stun5", *trap);
    EXPECT_EQ(level->FindEntity("npc1"), nullptr);
    EXPECT_EQ(Log(), std::vector<std::string>{"hurt npc1 by trap1"});
}

TEST_F(DamageTest, HealthAndChancesAtTheEndsOfTheIntRangeStopThere) {
    // Chances at the lowest end still pick a part.
    CEntity* const trap = AddEntity(*level, "trap1",
                                    {{"trap_prob_head", "-2147483648"},
                                     {"trap_prob_torso", "-2147483648"},
                                     {"trap_prob_larm", "2147483647"},
                                     {"trap_prob_legs", "-2147483648"}});
    SeedForRoll(50);
    // The chances run at the lowest int, yet the split still puts all 3 points on some part.
    EXPECT_EQ(Sum(level->SplitDamageByBodyPart(trap, 3, false)), 3);

    // A part at the lowest end is wounded to 0; a total there bleeds and
    // stays there instead of turning round to the highest.
    SetGlobals({{"health_total", "100"}, {"health_legs", "-2147483648"}});
    SeedForRoll(60); // legs
    // Legs at the lowest int are wounded to 0. Then a total at the lowest int takes 5 and stays
    // there instead of wrapping around.
    level->DamagePlayer(2, "", nullptr);
    EXPECT_EQ(Global("health_legs"), "0");
    SetGlobals({{"health_total", "-2147483648"}});
    level->DamagePlayer(5, "", nullptr);
    EXPECT_EQ(Global("health_total"), "-2147483648");

    CEntity* const npc = AddEntity(*level, "npc1", {{"health_total", "-2147483647"}, {"health_torso", "5"}});
    // A total of -2147483647 taking 5 goes dying without the subtraction wrapping, and the torso
    // is not split.
    level->DamageNpc(*npc, 5, "", *trap);
    EXPECT_EQ(Var(*npc, "state"), "dying");
    EXPECT_EQ(Var(*npc, "health_torso"), "5");
}

// The draws a spread hit takes are counted by finding where the generator
// stands afterwards in its sequence from the same seed.
TEST_F(DamageTest, ASpreadHitOfBillionsOfPointsGivesThemAllInAtMostSixtyFiveThousandDraws) {
    // 65539 draws are recorded from seed 3. If the three draws after a split are found in that
    // run, the split used at most about 65536 draws, even for 2147483647 points.
    constexpr int kMostDraws = 1 << 16;
    std::vector<int> sequence;
    SeedRandom(3);
    for (int i = 0; i < kMostDraws + 3; ++i)
        sequence.push_back(Random());
    for (const int damage : {65536, 65537, 2147483647}) {
        SCOPED_TRACE(damage);
        SeedRandom(3);
        const CLevel::SBodyPartShares shares = level->SplitDamageByBodyPart(nullptr, damage, true);
        const std::vector<int> next = {Random(), Random(), Random()};
        const bool withinTheDraws =
            std::search(sequence.begin(), sequence.end(), next.begin(), next.end()) != sequence.end();
        EXPECT_TRUE(withinTheDraws);
        // The shares are summed as long long so that the check itself cannot overflow. The torso's
        // 40 percent chance should still beat the head's 10 percent.
        EXPECT_EQ(static_cast<long long>(shares.head) + shares.torso + shares.leftArm + shares.rightArm +
                      shares.legs,
                  damage);
        EXPECT_GT(shares.torso, shares.head);
    }
}
