/*
 * Tests entity fades: an alpha fade steps by its rate on each update, lands exactly on its target
 * and still reports fading until the update after; colour channels step toward their own targets
 * and stop there. A colour set directly holds through an update, and setting alpha moves its
 * target too.
 */
#include "tests/core/entity_fixture.h"

TEST_F(EntityTest, AlphaFadeLandsOnTargetAndEndsTheTickAfter) {
    CEntity entity(process.get());
    entity.FadeAlpha(0.0f, 0.25f);
    for (const float expected : {0.75f, 0.5f, 0.25f, 0.0f}) {
        entity.Update(false);
        EXPECT_EQ(entity.GetAlpha(), expected);
        EXPECT_TRUE(entity.IsFading());
    }
    entity.Update(false);
    EXPECT_FALSE(entity.IsFading());
    EXPECT_EQ(entity.GetAlpha(), 0.0f);
}

TEST_F(EntityTest, ColourChannelsStopOnTheirTargetsWithoutOvershoot) {
    CEntity entity(process.get());
    entity.FadeColor(0.5f, 1.0f, 2.0f, 0.2f, 0.1f, 0.4f);
    entity.Update(false);
    // Red steps from 1.0 toward 0.5 by 0.2 to 0.8 and blue from 1.0 toward 2.0 by 0.4 to 1.4;
    // green starts on its target of 1.0 and stays there.
    EXPECT_FLOAT_EQ(entity.GetRed(), 0.8f);
    EXPECT_EQ(entity.GetGreen(), 1.0f);
    EXPECT_FLOAT_EQ(entity.GetBlue(), 1.4f);
    entity.Update(false);
    entity.Update(false);
    EXPECT_EQ(entity.GetRed(), 0.5f); // would have gone to 0.4
    EXPECT_EQ(entity.GetBlue(), 2.0f);
    EXPECT_FALSE(entity.IsFading()); // both stopped short of a whole step

    entity.SetColor(0.1f, 0.2f, 0.3f);
    entity.Update(false);
    EXPECT_EQ(entity.GetRed(), 0.1f);
    entity.SetAlpha(0.5f);
    EXPECT_EQ(entity.GetAlphaTarget(), 0.5f);
}
