// Scene set-up on the recording graphics device: viewport, camera and
// shake, fog factor, which light slots become device lights or cast
// shadows, lights of an earlier scene switched off, debug lines; and the
// world-to-screen projection.
#include "core/maths/random.h"
#include "platform/graphics/null_graphics_device.h"
#include "runtime/engine.h"
#include "runtime/graphics/world_to_screen.h"
#include "tests/runtime/scene_fixture.h"

#include <climits>
#include <gtest/gtest.h>

#include <vector>

namespace {

class SceneSetupTest : public ::testing::Test {
protected:
    SceneSetupTest() {
        engine.GetSettings().SetScreenSize(800, 600);
        process.SetPosition(0, 0, -300);
    }

    std::vector<int> ShadowList() const {
        const CSceneLights& scene = GetSceneLights();
        return {scene.shadowLights, scene.shadowLights + scene.shadowCount};
    }

    CSaveFolder dir;
    CEngine engine;
    platform::NullGraphicsDevice device;
    CProcess process;
};

TEST_F(SceneSetupTest, ViewportIsTheViewRectangleOfTheScreen) {
    process.SetView(0.5f, 0, 0.5f, 1, 0.75f);
    const platform::Viewport viewport = ProcessViewport(process, 800, 600);
    EXPECT_EQ(viewport.x, 400);
    EXPECT_EQ(viewport.y, 0);
    EXPECT_EQ(viewport.width, 400);
    EXPECT_EQ(viewport.height, 600);
    process.SetView(0.1f, 0.1f, 0.333f, 0.5f, 0.75f);
    const platform::Viewport cut = ProcessViewport(process, 800, 600);
    EXPECT_EQ(cut.x, 80);
    EXPECT_EQ(cut.width, 266); // truncated
    // A saved state's view far beyond the screen.
    process.SetView(1e30f, -1e30f, 1e30f, 3.4e38f, 0.75f);
    const platform::Viewport far = ProcessViewport(process, 800, 600);
    EXPECT_EQ(far.x, INT_MAX);
    EXPECT_EQ(far.y, INT_MIN);
    EXPECT_EQ(far.width, INT_MAX);
    EXPECT_EQ(far.height, INT_MAX);
}

TEST_F(SceneSetupTest, LightSlotsBecomeDeviceLightsAndShadowCasters) {
    process.SetLight(0, 0, 1, 0, 0, 0, 100, 0, 10, 20, 30);  // a light
    process.SetLight(1, 0, 0, 0, 0, 0, 100, 0, 0, 0, 0);     // no colour, no shadow
    process.SetLight(2, 1, 0, 0, 0, 0.5f, 100, 0, 0, 0, 0);  // shadow only
    process.SetLight(3, 0, 1, 1, 1, 0, 100, 0, 0, 0, 0);     // not enabled
    process.SetLight(4, 0, 1, 1, 1, 0, 100, 0, 600, 0, 0);   // beyond (100 + 300) × 1.25
    process.SetLight(5, 0, 0, 0, 0, 0.2f, 50, 0, 0, 437, 0); // only a shadow strength, in reach (437.5)
    process.SetLightEnabled(3, false);

    engine.GetSettings().SetShadowReflect(0);
    BeginProcessScene(process, device, engine);
    EXPECT_EQ(GetSceneLights().lightCount, 2);
    EXPECT_EQ(ShadowList(), std::vector<int>{2}); // lights cast no shadows without the setting
    const platform::PointLight& light = device.Light(0);
    EXPECT_FLOAT_EQ(light.ambient[0], 100.0f);
    EXPECT_FLOAT_EQ(light.ambient[1], 0.0f);
    EXPECT_FLOAT_EQ(light.ambient[3], 0.0f);
    EXPECT_FLOAT_EQ(light.range, 100.0f);
    EXPECT_FLOAT_EQ(light.position[2], 30.0f);
    EXPECT_FLOAT_EQ(light.attenuation[0], 0.0f);
    EXPECT_FLOAT_EQ(light.attenuation[1], 0.5f);
    EXPECT_FLOAT_EQ(light.diffuse[0], 0.0f);
    EXPECT_FLOAT_EQ(device.Light(1).range, 50.0f);
    EXPECT_FALSE(device.LightEnabled(0)); // entity drawing switches them on

    engine.GetSettings().SetShadowReflect(1);
    BeginProcessScene(process, device, engine);
    EXPECT_EQ(ShadowList(), (std::vector<int>{0, 2, 5}));
}

TEST_F(SceneSetupTest, FewerLightsThanBeforeSwitchTheRestOff) {
    for (int slot = 0; slot < 5; ++slot) {
        process.SetLight(slot, 0, 1, 1, 1, 0, 100, 0, 0, 0, 0);
        process.SetLightEnabled(slot, true);
    }
    BeginProcessScene(process, device, engine);
    EXPECT_GE(GetSceneLights().highestCount, 5);
    for (int i = 0; i < 5; ++i)
        device.EnableLight(i, true);
    process.SetLightEnabled(3, false);
    process.SetLightEnabled(4, false);
    BeginProcessScene(process, device, engine);
    EXPECT_EQ(GetSceneLights().lightCount, 3);
    EXPECT_TRUE(device.LightEnabled(2));
    EXPECT_FALSE(device.LightEnabled(3));
    EXPECT_FALSE(device.LightEnabled(4));
}

TEST_F(SceneSetupTest, FogFactorFollowsTheCameraHeight) {
    EXPECT_FLOAT_EQ(ComputeFogFactor(-250, 100, 400), 0.25f);
    EXPECT_FLOAT_EQ(ComputeFogFactor(-400, 100, 400), 0.0f);
    EXPECT_FLOAT_EQ(ComputeFogFactor(-50, 100, 400), 1.0f);
    // A fog range of no length: all or nothing.
    EXPECT_FLOAT_EQ(ComputeFogFactor(-50, 100, 100), 1.0f);
    EXPECT_FLOAT_EQ(ComputeFogFactor(-150, 100, 100), 0.0f);
    EXPECT_FLOAT_EQ(ComputeFogFactor(-100, 100, 100), 0.0f);

    process.SetPosition(0, 0, -250);
    process.SetFog(0xff808080, 100, 400);
    BeginProcessScene(process, device, engine);
    EXPECT_FLOAT_EQ(process.GetFogFactor(), 0.25f);
    process.DisableFog();
    BeginProcessScene(process, device, engine);
    EXPECT_FLOAT_EQ(process.GetFogFactor(), 1.0f);
}

TEST_F(SceneSetupTest, CameraAndShake) {
    process.SetPosition(10, 20, -300);
    BeginProcessScene(process, device, engine);
    const platform::Matrix4& view = device.Transform(platform::TransformKind::View);
    EXPECT_FLOAT_EQ(view.m[3][0], -10.5f);
    EXPECT_FLOAT_EQ(view.m[3][1], -19.5f);
    EXPECT_FLOAT_EQ(view.m[3][2], 300.0f);
    const platform::Matrix4& projection = device.Transform(platform::TransformKind::Projection);
    EXPECT_FLOAT_EQ(projection.m[0][0], 1.0f); // 2d wide at distance d
    EXPECT_FLOAT_EQ(projection.m[1][1], 1.0f / 0.75f);

    // Shake moves the camera by up to twice its amplitude on each axis.
    process.SetCameraShake(5);
    SeedPresentationRandom(7);
    // The frames draw from their own generator: the game's dice stay put.
    SeedRandom(11);
    const int nextDie = Random();
    SeedRandom(11);
    bool moved = false;
    for (int i = 0; i < 20; ++i) {
        BeginProcessScene(process, device, engine);
        const platform::Matrix4& shaken = device.Transform(platform::TransformKind::View);
        EXPECT_GE(shaken.m[3][0], -10.5f);
        EXPECT_LE(shaken.m[3][0], -0.5f);
        EXPECT_GE(shaken.m[3][2], 300.0f);
        EXPECT_LE(shaken.m[3][2], 310.0f);
        moved = moved || shaken.m[3][1] != -19.5f;
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(Random(), nextDie);
    // The fog factor uses the camera as it stands.
    process.SetFog(0, 0, 600);
    BeginProcessScene(process, device, engine);
    EXPECT_FLOAT_EQ(process.GetFogFactor(), 0.25f);
}

TEST_F(SceneSetupTest, DebugLinesAreDrawnUnlitAndEmptied) {
    DrawProcessDebugLines(process, device);
    EXPECT_TRUE(device.draws.empty());
    process.AddDebugLine(0, 0, 0, 10, 0, 0, 0xffff0000);
    process.AddDebugLine(0, 0, 0, 0, 10, 0, 0xff00ff00);
    device.SetLighting(true);
    DrawProcessDebugLines(process, device);
    ASSERT_EQ(device.draws.size(), 1u);
    EXPECT_EQ(device.draws[0].type, platform::PrimitiveType::LineList);
    EXPECT_EQ(device.draws[0].count, 2);
    EXPECT_TRUE(device.draws[0].coloured);
    EXPECT_FALSE(device.draws[0].lighting);
    EXPECT_EQ(process.GetDebugVertexCount(), 0);
}

TEST(WorldToScreen, ProjectsWithTheSceneFieldOfView) {
    CProcess process;
    process.SetView(0, 0, 1, 1, 0.75f);
    process.SetPosition(0, 0, -512);
    float x = 0, y = 0;
    WorldToScreen(process, 1024, 768, 256, 192, 0, x, y);
    EXPECT_NEAR(x, 767.5f, 1e-3f);
    EXPECT_NEAR(y, 191.5f, 1e-3f);
    // Twice as far away, half the offset from the centre.
    WorldToScreen(process, 1024, 768, 256, 192, 512, x, y);
    EXPECT_NEAR(x, 511.75f + 128.0f, 1e-3f);
    // A right-hand half view shifts and halves the picture.
    process.SetView(0.5f, 0, 0.5f, 1, 0.75f);
    WorldToScreen(process, 1024, 768, 0.5f, -0.5f, 0, x, y);
    EXPECT_NEAR(x, 768.0f, 1e-3f);
    EXPECT_NEAR(y, 384.0f, 1e-3f);
}

} // namespace
