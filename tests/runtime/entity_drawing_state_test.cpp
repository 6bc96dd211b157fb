// Entity drawing on the recording graphics device: which draws an entity
// makes and with what states (sub-frame for the view, shadow alpha from
// the light's distance, fixed models and the shadow setting, tint by
// shadow-only lights, lights on for lit entities, multiplying textures).
#include "platform/graphics/null_graphics_device.h"
#include "runtime/engine.h"
#include "runtime/graphics/graphics_system.h"
#include "tests/runtime/scene_fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Used only to write the angles in the view cases.
constexpr float kPi = 3.14159265f;

TEST(ViewVariant, PicksTheSubFrameNearestTheAngle) {
    // camera and entity are angles in radians, n is the number of sub-frames and expected is the
    // chosen index.
    struct Case {
        float camera, entity;
        int n, expected;
    };
    // The index is camera minus entity as a share of a full turn, times n, rounded and wrapped:
    // 0.2 gives 0.25 and so 0; 0.5 gives 0.64 and so 1; −π/2 wraps to 3π/2 and gives 6; 2π − 0.01
    // rounds to 8 and wraps to 0. With n of 0 or 1 the index is 0.
    const Case cases[] = {
        {1.0f, 1.0f, 8, 0},    {1.0f, 1.0f - kPi / 2, 8, 2},  // a quarter turn less than the camera
        {0.0f, kPi / 2, 8, 6},                                // negative differences wrap
        {0.2f, 0.0f, 8, 0},                                   // nearer 0 than 1/8 turn
        {0.5f, 0.0f, 8, 1},    {2 * kPi - 0.01f, 0.0f, 8, 0}, // just short of a full turn
        {3.0f, 0.0f, 1, 0},    {3.0f, 0.0f, 0, 0},
        {-1e30f, 0.0f, 8, 0}, // huge values end without looping
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseViewVariant(c.camera, c.entity, c.n), c.expected) << c.camera << " " << c.entity;
}

TEST(ShadowMatrix, FlattensOntoThePlaneAwayFromTheLight) {
    // The light is a point (w of 1) at z −100, and the plane −z − 0.25 = 0 is z = −0.25.
    const float light[4] = {0, 0, -100, 1};
    const float plane[4] = {0, 0, -1, -0.25f};
    const Vector3 flat = TransformCoord({10, 0, -50}, ShadowMatrix(light, plane));
    EXPECT_NEAR(flat.z, -0.25f, 1e-4f);
    // The ray from the light through (10, 0, −50) gains 10 in x for 50 in z, so reaching z −0.25
    // takes 99.75 in z and gives x = 10 × 99.75 / 50 ≈ 19.95.
    EXPECT_NEAR(flat.x, 10 * (100 - 0.25f) / 50, 1e-3f);
}

class EntityDrawingTest : public ::testing::Test {
protected:
    EntityDrawingTest() {
        CreateResourceCaches();
        // The factory hands the device to the graphics system but keeps a raw pointer to it, so
        // tests can read the draws the device records.
        graphics.SetDeviceFactory([this] {
            auto made = std::make_unique<platform::NullGraphicsDevice>();
            device = made.get();
            return made;
        });
        EXPECT_TRUE(graphics.Start());
        graphics.Resume();
        engine.GetSettings().SetScreenSize(640, 480);
        SetUpScreenProcess(process, 640);
        WriteSolidTexture("data/white.tga", 16, 255, 255, 255);
        WriteSquareRenderer("data/sprite.rs", "data/white.tga", 8);
        // data/model.rs differs from data/sprite.rs only by the trailing 0 passed here, and it is
        // the model the fixed-model shadow test draws.
        WriteSquareRenderer("data/model.rs", "data/white.tga", 8, 0);
    }
    // Entities are cleared and graphics shut down before the resource caches go; this body runs
    // before any member is destroyed.
    ~EntityDrawingTest() override {
        process.GetEntities().Clear();
        graphics.Shutdown();
        DestroyResourceCaches();
    }

    void Draw(CEntity& entity, int shadowReflect) {
        engine.GetSettings().SetShadowReflect(shadowReflect);
        // The list is cleared after the scene begins, so what remains afterwards is only what
        // DrawEntity made.
        BeginProcessScene(process, *device, engine);
        device->draws.clear();
        DrawEntity(process, entity, *device, shadowReflect);
    }

    CSaveFolder dir;
    CEngine engine;
    // It is built from engine, so it is declared after engine, which is then constructed first and
    // outlives it.
    CGraphicsSystem graphics{engine, nullptr};
    platform::NullGraphicsDevice* device = nullptr;
    CProcess process;
};

TEST_F(EntityDrawingTest, ShadowAlphaFallsWithTheLightsDistance) {
    CEntity* const entity = AddSquare(process, "e", "data/sprite.rs", 0, 0);
    entity->SetCastsShadow(true);
    process.SetLight(0, 1, 0, 0, 0, 1.0f, 200, 0, 100, 0, 0); // halfway
    Draw(*entity, 1);
    ASSERT_EQ(device->draws.size(), 2u);
    // The first draw is the shadow, with black ambient, no fog and its alpha in the top byte (half
    // of 255 is 127, 0x7f); the second is the entity itself, full white and textured.
    EXPECT_EQ(device->draws[0].textureFactor, 0x7fffffffu);
    EXPECT_EQ(device->draws[0].ambient, 0xff000000u);
    EXPECT_FALSE(device->draws[0].fog);
    EXPECT_EQ(device->draws[1].textureFactor, 0xffffffffu);
    EXPECT_NE(device->draws[1].texture, 0u);

    // Fog weakens it by the scene's fog factor: 1 − (120 / 360) × 1.5 = 0.5.
    process.SetFog(0xff000000, 200, 560);
    Draw(*entity, 1);
    ASSERT_EQ(device->draws.size(), 2u);
    // Halfway alpha 0.5 times the fog factor 0.5 gives 0.25, and 0.25 × 255 truncates to 63.
    EXPECT_EQ(device->draws[0].textureFactor >> 24, 63u);
    EXPECT_TRUE(device->draws[1].fog);
    process.DisableFog();

    // At the range itself there is no shadow; with the setting off, or an
    // entity that casts none, neither.
    process.SetLight(0, 1, 0, 0, 0, 1.0f, 200, 0, 200, 0, 0);
    Draw(*entity, 1);
    EXPECT_EQ(device->draws.size(), 1u);
    process.SetLight(0, 1, 0, 0, 0, 1.0f, 200, 0, 100, 0, 0);
    Draw(*entity, 0);
    EXPECT_EQ(device->draws.size(), 1u);
    // The wireframe view shows shadows whatever the setting.
    process.SetWireframe(true);
    Draw(*entity, 0);
    EXPECT_EQ(device->draws.size(), 2u);
    process.SetWireframe(false);
    entity->SetCastsShadow(false);
    Draw(*entity, 1);
    EXPECT_EQ(device->draws.size(), 1u);
}

TEST_F(EntityDrawingTest, FixedModelsCastShadowsOnlyWithStencilShadows) {
    CEntity* const model = AddSquare(process, "m", "data/model.rs", 0, 0);
    model->SetCastsShadow(true);
    process.SetLight(0, 1, 0, 0, 0, 1.0f, 200, 0, 100, 0, 0);
    // With shadow setting 1 the fixed model draws only itself; setting 2 adds its shadow.
    Draw(*model, 1);
    EXPECT_EQ(device->draws.size(), 1u);
    Draw(*model, 2);
    EXPECT_EQ(device->draws.size(), 2u);
}

TEST_F(EntityDrawingTest, ShadowOnlyLightsBrightenLitEntities) {
    CEntity* const entity = AddSquare(process, "e", "data/sprite.rs", 0, 0);
    entity->SetColor(0.5f, 0.5f, 0.5f);
    // Red 0.8 at half its range: 0.4 red added.
    process.SetLight(0, 1, 0.8f, 0, 0, 0, 200, 0, 100, 0, 0);
    Draw(*entity, 0);
    ASSERT_EQ(device->draws.size(), 1u);
    // Colour 0.5 gives 0x7f in each channel byte.
    EXPECT_EQ(device->draws[0].ambient, 0xff7f7f7fu); // not lit: untouched
    entity->SetLit(true);
    Draw(*entity, 0);
    // 0.7 × 255 = 178.5, truncated to 178 (0xb2) in the red byte; green and blue stay 0x7f.
    EXPECT_EQ(device->draws[0].ambient, 0xffb27f7fu); // 0.5 + 0.5 × 0.4 = 0.7
}

TEST_F(EntityDrawingTest, LitEntitiesSwitchTheScenesLightsOn) {
    CEntity* const entity = AddSquare(process, "e", "data/sprite.rs", 0, 0);
    process.SetLight(0, 0, 1, 1, 1, 0, 100, 0, 0, 0, 0);
    process.SetLight(1, 0, 1, 1, 1, 0, 100, 0, 0, 0, 0);
    entity->SetLit(true);
    Draw(*entity, 0);
    ASSERT_EQ(device->draws.size(), 1u);
    // lightsEnabled counts the scene's two lights; the same entity drawn unlit reports 0.
    EXPECT_EQ(device->draws[0].lightsEnabled, 2);
    EXPECT_TRUE(device->draws[0].lighting);
    entity->SetLit(false);
    Draw(*entity, 0);
    EXPECT_EQ(device->draws[0].lightsEnabled, 0);
}

TEST_F(EntityDrawingTest, NothingIsDrawnWithoutAFrameOrWhenHidden) {
    // The final −1 gives this renderer no frame, so neither the entity nor its shadow is drawn,
    // even though it casts one and a light is in range.
    WriteSquareRenderer("data/empty.rs", "data/white.tga", 8, 1, 1, -1);
    CEntity* const empty = AddSquare(process, "a", "data/empty.rs", 0, 0);
    empty->SetCastsShadow(true);
    process.SetLight(0, 1, 0, 0, 0, 1.0f, 200, 0, 100, 0, 0);
    Draw(*empty, 1);
    EXPECT_TRUE(device->draws.empty());

    CEntity* const hidden = AddSquare(process, "b", "data/sprite.rs", 0, 0);
    hidden->SetVisible(false);
    Draw(*hidden, 1);
    EXPECT_TRUE(device->draws.empty());
}

TEST_F(EntityDrawingTest, MultiplyingTexturesDarkenTheScreen) {
    WriteSolidTexture("data/dark.tga", 16, 128, 128, 128);
    WriteSquareRenderer("data/dark.rs", "data/dark.tga", 8, 1, 2);
    CEntity* const dark = AddSquare(process, "d", "data/dark.rs", 0, 0);
    Draw(*dark, 0);
    ASSERT_EQ(device->draws.size(), 1u);
    // Source Zero and destination SourceColour make the result the screen times the texture
    // colour, so grey 128 roughly halves what lies behind.
    EXPECT_EQ(device->draws[0].source, platform::BlendFactor::Zero);
    EXPECT_EQ(device->draws[0].dest, platform::BlendFactor::SourceColour);
    CEntity* const plain = AddSquare(process, "p", "data/sprite.rs", 0, 0);
    plain->SetAlpha(0.5f);
    Draw(*plain, 0);
    // An ordinary sprite at alpha 0.5 blends by source alpha, with 0x7f in the texture factor's
    // alpha byte.
    EXPECT_EQ(device->draws[0].source, platform::BlendFactor::SourceAlpha);
    EXPECT_EQ(device->draws[0].textureFactor, 0x7fffffffu);
}

TEST_F(EntityDrawingTest, ReflectionsOnlyForReflectingEntities) {
    CEntity* const entity = AddSquare(process, "e", "data/sprite.rs", 0, 0);
    process.SetReflection(0, -50, 100);
    BeginProcessScene(process, *device, engine);
    device->draws.clear();
    DrawEntityReflection(process, *entity, *device);
    EXPECT_TRUE(device->draws.empty());
    entity->SetReflects(true);
    // After SetReflects the reflection is drawn once, with a full white texture factor.
    DrawEntityReflection(process, *entity, *device);
    ASSERT_EQ(device->draws.size(), 1u);
    EXPECT_EQ(device->draws[0].textureFactor, 0xffffffffu);
}

} // namespace
