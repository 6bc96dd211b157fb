// Scenes drawn on a real window (Mesa's software renderer under the test
// run's virtual display; skipped without one) and read back: where a
// sprite lands, its tint and alpha, fog, projected shadows, debug lines,
// and the movie screen.
#include "platform/movie/movie_decoder.h"
#include "runtime/engine.h"
#include "runtime/graphics/graphics_system.h"
#include "runtime/screens/movie_screen.h"
#include "runtime/graphics/world_to_screen.h"
#include "tests/runtime/scene_fixture.h"
#include "tests/support/program_window.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>

namespace {

constexpr int kSceneWidth = 640, kSceneHeight = 480;
using Pixel = std::array<int, 3>;

class SceneDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HasDisplay())
            GTEST_SKIP() << "no DISPLAY";
        ASSERT_NE(ProgramWindow(kSceneWidth, kSceneHeight), nullptr);
        engine_ = std::make_unique<CEngine>();
        engine_->GetSettings().SetDisplaySettings(0, 0, 2, 1, 0,
                                                  0); // 640x480 windowed, 32-bit textures, point filter
        CreateResourceCaches();
        graphics_ = std::make_unique<CGraphicsSystem>(*engine_, ProgramWindow(kSceneWidth, kSceneHeight));
        ASSERT_TRUE(graphics_->Start());
        graphics_->Resume();
        g_graphics = graphics_.get();
        device_ = graphics_->GetDevice();
        engine_->GetSettings().SetShadowReflect(0);
        WriteSolidTexture("data/white.tga", 32, 255, 255, 255);
        WriteSolidTexture("data/red.tga", 32, 255, 0, 0);
        WriteSolidTexture("data/floor.tga", 240, 255, 255, 255);
        WriteSquareRenderer("data/white.rs", "data/white.tga", 16);
        WriteSquareRenderer("data/red.rs", "data/red.tga", 16);
        WriteSquareRenderer("data/floor.rs", "data/floor.tga", 120);
        SetUpScreenProcess(process_, kSceneWidth);
    }

    void TearDown() override {
        process_.GetEntities().Clear();
        g_graphics = nullptr;
        graphics_.reset();
        DestroyResourceCaches();
        engine_.reset();
    }

    void DrawScene() {
        graphics_->BeginFrame();
        BeginProcessScene(process_);
        process_.Draw();
        DrawProcessDebugLines(process_);
        EndProcessScene();
        ASSERT_TRUE(device_->ReadBackBuffer(frame_));
    }

    // The pixel at a world point of the plane z = 0.
    Pixel At(float x, float y) const {
        const int px = kSceneWidth / 2 + static_cast<int>(x), py = kSceneHeight / 2 - static_cast<int>(y);
        const std::size_t at = (static_cast<std::size_t>(py) * frame_.width + px) * 4;
        return {frame_.data[at], frame_.data[at + 1], frame_.data[at + 2]};
    }

    CSaveFolder dir_;
    std::unique_ptr<CEngine> engine_;
    std::unique_ptr<CGraphicsSystem> graphics_;
    platform::GraphicsDevice* device_ = nullptr;
    CProcess process_;
    CDrawingHooksScope hooks_;
    platform::Image frame_;
};

TEST_F(SceneDrawTest, SpriteLandsAtItsPositionOneUnitAPixel) {
    AddSquare(process_, "a", "data/red.rs", 100, 50);
    DrawScene();
    EXPECT_EQ(At(100, 50), (Pixel{255, 0, 0}));
    EXPECT_EQ(At(85, 35), (Pixel{255, 0, 0}));
    EXPECT_EQ(At(114, 64), (Pixel{255, 0, 0}));
    EXPECT_EQ(At(82, 50), (Pixel{0, 0, 0}));
    EXPECT_EQ(At(118, 50), (Pixel{0, 0, 0}));
    EXPECT_EQ(At(100, 68), (Pixel{0, 0, 0}));
    EXPECT_EQ(At(0, 0), (Pixel{0, 0, 0}));

    // The pivot offset moves nothing for an unturned sprite; WorldToScreen
    // names the same place.
    float sx = 0, sy = 0;
    WorldToScreen(process_, 100, 50, 0, sx, sy);
    EXPECT_NEAR(sx, kSceneWidth / 2 + 100 - 0.5f, 0.01f);
    EXPECT_NEAR(sy, kSceneHeight / 2 - 50 - 0.5f, 0.01f);
}

TEST_F(SceneDrawTest, ColourTintsAndAlphaFades) {
    CEntity* const tinted = AddSquare(process_, "a", "data/white.rs", -100, 0);
    tinted->SetColor(1.0f, 0.5f, 0.25f);
    AddSquare(process_, "b", "data/red.rs", 100, 0);
    CEntity* const faded = AddSquare(process_, "c", "data/white.rs", 100, 0);
    faded->SetAlpha(0.5f);
    DrawScene();
    EXPECT_EQ(At(-100, 0), (Pixel{255, 127, 63}));
    // White at half over red: red stays full, green and blue take half.
    const Pixel mixed = At(100, 0);
    EXPECT_EQ(mixed[0], 255);
    EXPECT_NEAR(mixed[1], 127, 1);
    EXPECT_NEAR(mixed[2], 127, 1);
    // Alpha 0 draws nothing.
    faded->SetAlpha(0.0f);
    DrawScene();
    EXPECT_EQ(At(100, 0), (Pixel{255, 0, 0}));
}

TEST_F(SceneDrawTest, FogBlendsTowardItsColourWithDistance) {
    AddSquare(process_, "a", "data/white.rs", 0, 0);
    // The sprite lies 320 units from the camera: halfway from 0 to 640.
    process_.SetFog(0xff0000ff, 0.0f, 640.0f);
    DrawScene();
    const Pixel fogged = At(0, 0);
    EXPECT_NEAR(fogged[0], 127, 2);
    EXPECT_NEAR(fogged[1], 127, 2);
    EXPECT_EQ(fogged[2], 255);
    EXPECT_FLOAT_EQ(process_.GetFogFactor(), 1.0f - (320.0f / 640.0f) * 1.5f);
}

TEST_F(SceneDrawTest, ShadowOfASpriteDarkensTheFloorBesideIt) {
    engine_->GetSettings().SetShadowReflect(1);
    AddSquare(process_, "a_floor", "data/floor.rs", 0, 0);
    CEntity* const caster = AddSquare(process_, "b_caster", "data/red.rs", 0, 0);
    caster->SetCastsShadow(true);
    // A shadow-only light 100 units below and 50 toward the camera, at
    // half its range from the caster: shadow alpha 0.5.
    const float range = 2.0f * std::sqrt(100.0f * 100.0f + 50.0f * 50.0f);
    process_.SetLight(0, 1, 0, 0, 0, 1.0f, range, 0, 0, -100, -50);
    process_.SetLightEnabled(0, true);
    DrawScene();
    EXPECT_EQ(At(0, 0), (Pixel{255, 0, 0}));
    // The stood-up sprite falls on the floor away from the light.
    const Pixel shadow = At(0, 30);
    EXPECT_NEAR(shadow[0], 128, 1);
    EXPECT_EQ(shadow[0], shadow[1]);
    EXPECT_EQ(shadow[1], shadow[2]);
    EXPECT_EQ(At(0, -60), (Pixel{255, 255, 255})); // the light's side stays lit
    EXPECT_EQ(At(0, 100), (Pixel{255, 255, 255}));

    // Without shadows the floor stays white.
    engine_->GetSettings().SetShadowReflect(0);
    DrawScene();
    EXPECT_EQ(At(0, 30), (Pixel{255, 255, 255}));
}

TEST_F(SceneDrawTest, StencilShadowsOfAModelDarkenEachPixelOnce) {
    engine_->GetSettings().SetShadowReflect(2);
    process_.SetZBuffering(true);
    WriteSquareRenderer("data/model.rs", "data/red.tga", 16, 0);
    AddSquare(process_, "a_floor", "data/floor.rs", 0, 0);
    // Stood up like a sprite: seen edge-on, only its shadows show.
    CEntity* const model = AddSquare(process_, "b_model", "data/model.rs", 0, 0);
    model->SetRotation(0, -3.14159265f / 2, 0);
    model->SetCastsShadow(true);
    const float range = 2.0f * std::sqrt(100.0f * 100.0f + 50.0f * 50.0f) - 1.0f; // flicker 0 adds 1
    process_.SetLight(0, 1, 0, 0, 0, 1.0f, range, 0, 0, -100, -50);
    process_.SetLight(1, 1, 0, 0, 0, 1.0f, range, 0, 0, -100, -50);
    DrawScene();
    const Pixel once = At(0, 30);
    EXPECT_NEAR(once[0], 128, 1); // two lights, one darkening
    EXPECT_EQ(once[0], once[2]);
    EXPECT_EQ(At(0, 100), (Pixel{255, 255, 255}));
}

TEST_F(SceneDrawTest, SceneLightsReachLitEntitiesWithinTheirRange) {
    // A red light 10 units in front of the left sprite, reaching 60 units
    // (the unlit sprite 41 units away lies within).
    process_.SetLight(0, 0, 1.0f, 0, 0, 0, 60, 0, -100, 0, -10);
    CEntity* const near = AddSquare(process_, "a", "data/white.rs", -100, 0);
    near->SetColor(0, 0, 0);
    near->SetLit(true);
    CEntity* const unlit = AddSquare(process_, "b", "data/white.rs", -60, 0);
    unlit->SetColor(0, 0, 0);
    DrawScene();
    EXPECT_EQ(At(-100, 0), (Pixel{255, 0, 0}));
    EXPECT_EQ(At(-60, 0), (Pixel{0, 0, 0})); // not lit: only its own (black) colour
    // Moved out of the light's range, the lit sprite is dark again.
    near->SetPosition(100, 0, 0);
    DrawScene();
    EXPECT_EQ(At(100, 0), (Pixel{0, 0, 0}));
}

TEST_F(SceneDrawTest, DebugLinesAreDrawnOnceAndEmptied) {
    process_.AddDebugLine(-100, 10, 0, 100, 10, 0, 0xff00ff00);
    DrawScene();
    EXPECT_EQ(At(0, 10), (Pixel{0, 255, 0}));
    EXPECT_EQ(process_.GetDebugVertexCount(), 0);
    DrawScene();
    EXPECT_EQ(At(0, 10), (Pixel{0, 0, 0}));
}

TEST_F(SceneDrawTest, MovieFrameFillsTheScreen) {
    CGraphicsMovieScreen screen(*graphics_, *engine_);
    ASSERT_TRUE(screen.BeginMovie(2, 2));
    platform::MovieFrame frame;
    frame.width = 2;
    frame.height = 2;
    // Top left red, top right green, bottom left blue, bottom right white.
    frame.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    graphics_->BeginFrame();
    ASSERT_TRUE(screen.DrawMovieFrame(frame));
    ASSERT_TRUE(device_->ReadBackBuffer(frame_));
    EXPECT_EQ(At(-200, 150), (Pixel{255, 0, 0}));
    EXPECT_EQ(At(200, 150), (Pixel{0, 255, 0}));
    EXPECT_EQ(At(-200, -150), (Pixel{0, 0, 255}));
    EXPECT_EQ(At(200, -150), (Pixel{255, 255, 255}));
    EXPECT_EQ(device_->UploadedTextureBytes(), 2 * 2 * 4);
    screen.EndMovie();
    EXPECT_EQ(device_->UploadedTextureBytes(), 0);

    platform::MovieFrame broken;
    broken.width = 4;
    broken.height = 4;
    EXPECT_FALSE(screen.ShowMovieFrame(broken)); // fewer bytes than the size says
}

} // namespace
