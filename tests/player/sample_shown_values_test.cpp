// A new player of the sample game as the character screen shows him: the
// defence and attack he starts with, what the helm found in the meadow
// adds, and what a crippled arm takes away, which weakens him without
// leaving him less than no defence or attack at all.
#include "core/variables/variable.h"
#include "player/health_chakra.h"
#include "player/player_stats.h"
#include "player/shown_values.h"
#include "tests/world/level_fixture.h"

TEST_F(LevelTest, ACrippledArmWeakensTheNewPlayerWithoutTakingHisDefenceOrAttackBelowNothing) {
    ReadShippedGlobals();
    CLevel* const level = EnterLevel();
    CEntity& player = *level->FindPlayer();
    RecalcPlayerStats(*level);
    UpdateBodyPartStates(*level, player);
    const int defence = GetShownDefense(*level);
    const int attack = GetShownAttack(*level);
    EXPECT_GT(defence, 0);
    EXPECT_GT(attack, 0);

    SetGlobals({{"equip_helm", "helm"}});
    RecalcPlayerStats(*level);
    const int helmed = GetShownDefense(*level);
    EXPECT_GT(helmed, defence);

    SetGlobals({{"health_leftarm", "0"}, {"health_rightarm", "0"}});
    UpdateBodyPartStates(*level, player);
    ASSERT_EQ(Global("health_leftarmstate"), "1");
    ASSERT_EQ(Global("health_rightarmstate"), "1");
    EXPECT_LT(GetShownDefense(*level), helmed);
    EXPECT_GT(GetShownDefense(*level), 0);
    EXPECT_LT(GetShownAttack(*level), attack);
    EXPECT_GT(GetShownAttack(*level), 0);
}
