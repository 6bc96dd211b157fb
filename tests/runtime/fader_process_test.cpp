/*
 * Drives the "allfader" fader process tick by tick through Update and reads the alpha of its
 * "fader" entity. The tests check its starting state, how long fades take, the hold before an
 * opaque fader clears, its colour, and that it waits while a loading process is up.
 */
#include "core/entities/entity.h"
#include "runtime/screens/fader_process.h"
#include "runtime/screens/loading_process.h"
#include "tests/runtime/screen_process_fixture.h"

namespace {

class FaderProcess : public ScreenProcessTest {
protected:
    FaderProcess() {
        fader = new CFaderProcess;
        engine.AddProcess("allfader", fader);
    }
    // Reads the quad's alpha through the entity name the fader registers.
    float Alpha() { return fader->FindEntity("fader")->GetAlpha(); }
    void Ticks(int count) {
        for (int i = 0; i < count; ++i)
            fader->Update();
    }

    CFaderProcess* fader = nullptr;
};

} // namespace

TEST_F(FaderProcess, StartsInvisibleBlackQuadAtScreenDepth) {
    CEntity* const quad = fader->FindEntity("fader");
    ASSERT_NE(quad, nullptr);
    EXPECT_EQ(quad->GetRendererName(), "data/misc/white.rs");
    ASSERT_NE(quad->GetRenderer(), nullptr);
    EXPECT_LE(quad->GetBoundX1(), -512.0f); // covers the whole screen
    EXPECT_GE(quad->GetBoundY2(), 384.0f);
    EXPECT_EQ(quad->GetAlpha(), 0.0f);
    EXPECT_EQ(quad->GetRed() + quad->GetGreen() + quad->GetBlue(), 0.0f);
    EXPECT_EQ(fader->GetPositionZ(), -512.0f);
    EXPECT_FALSE(fader->IsFading());
}

TEST_F(FaderProcess, CoversTheScreenInTenTicksAtStepPointOne) {
    // Ten steps of 0.1 reach 1; after nine the alpha is still below 1, and reaching 1 ends the
    // fade.
    fader->StartFade(0.0f, 0.1f);
    EXPECT_TRUE(fader->IsFading());
    Ticks(9);
    EXPECT_LT(Alpha(), 1.0f);
    Ticks(1);
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_FALSE(fader->IsFading());
}

TEST_F(FaderProcess, ClearingAnOpaqueFaderHoldsTwoTicksThenTakesTwenty) {
    fader->StartFade(0.0f, 1.0f);
    Ticks(1);
    ASSERT_EQ(Alpha(), 1.0f);

    // The hold counts down two ticks; the fade takes its first step in the
    // second of them and 20 steps in all.
    fader->StartFade(1.0f, 0.05f);
    // The first of the two hold ticks leaves the alpha unchanged.
    Ticks(1);
    EXPECT_EQ(Alpha(), 1.0f);
    // A second request while the hold runs does not restart it.
    fader->StartFade(1.0f, 0.05f);
    Ticks(1);
    // 1 − 0.05 = 0.95; after 18 more steps some alpha remains, and the 20th step reaches exactly
    // 0.
    EXPECT_FLOAT_EQ(Alpha(), 0.95f);
    Ticks(18);
    EXPECT_GT(Alpha(), 0.0f);
    Ticks(1);
    EXPECT_EQ(Alpha(), 0.0f);
}

TEST_F(FaderProcess, HalfwayFadeAndColour) {
    fader->StartFade(0.5f, 0.25f);
    Ticks(2);
    // Two steps of 0.25 from 0 give 0.5.
    EXPECT_EQ(Alpha(), 0.5f);
    fader->SetColour(1.0f, 0.0f, 0.0f);
    EXPECT_EQ(fader->FindEntity("fader")->GetRed(), 1.0f);
}

TEST_F(FaderProcess, StandsStillWhileTheLoadingPictureIsUp) {
    auto* const loading = new CLoadingProcess;
    engine.AddProcess("loading", loading);
    fader->StartFade(0.0f, 0.1f);
    loading->ResetProgress();
    loading->Update();
    Ticks(5);
    // Five ticks with the loading picture up leave the alpha at 0.
    EXPECT_EQ(Alpha(), 0.0f);
}
