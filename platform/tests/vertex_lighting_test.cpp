// Per-vertex lighting and fog as the devices compute them, and the
// recording device's account of textures and draws.
#include "platform/graphics/null_graphics_device.h"
#include "platform/graphics/vertex_lighting.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Scene ambient black, one light whose ambient colour is half red and a quarter green, with only a
// linear attenuation of 0.5, so a vertex at distance d gets 1 / (0.5 * d) of it.
LightingState OneLight(float range) {
    LightingState state;
    state.ambient = 0xff000000;
    PointLight& light = state.lights[0];
    light.ambient[0] = 0.5f;
    light.ambient[1] = 0.25f;
    light.range = range;
    light.attenuation[0] = 0;
    light.attenuation[1] = 0.5f;
    light.attenuation[2] = 0;
    state.enabled[0] = true;
    return state;
}

} // namespace

TEST(VertexLighting, PointLightWeakensWithDistanceAndStopsAtItsRange) {
    const LightingState state = OneLight(10);
    const float lights[kMaxDeviceLights][3] = {{0, 0, 0}};
    float colour[4];
    const float atFour[3] = {4, 0, 0};
    LightVertex(state, lights, atFour, colour); // 1 / (0.5 * 4) = 0.5 of the light
    // 0.5 red times 0.5 gives 0.25; green 0.25 times 0.5 gives 0.125; the light has no blue.
    EXPECT_FLOAT_EQ(colour[0], 0.25f);
    EXPECT_FLOAT_EQ(colour[1], 0.125f);
    EXPECT_FLOAT_EQ(colour[2], 0);
    EXPECT_FLOAT_EQ(colour[3], 1); // the material's diffuse alpha

    // Distance 10.5 is past the range of 10, so the light adds nothing.
    const float beyond[3] = {0, 10.5f, 0};
    LightVertex(state, lights, beyond, colour);
    EXPECT_FLOAT_EQ(colour[0], 0);

    const float onTheLight[3] = {0, 0, 0}; // no weakening at all: saturates
    LightVertex(state, lights, onTheLight, colour);
    // Red and green are clamped to 1; blue stays 0 because the light has none.
    EXPECT_FLOAT_EQ(colour[0], 1);
    EXPECT_FLOAT_EQ(colour[1], 1);
    EXPECT_FLOAT_EQ(colour[2], 0);
}

TEST(VertexLighting, SceneAmbientAndMaterialTint) {
    LightingState state = OneLight(10);
    // Only the scene ambient and the material remain.
    state.enabled[0] = false;
    state.ambient = 0xff336699;
    state.material.ambient[0] = 0.5f;
    state.material.emissive[2] = 0.5f;
    const float lights[kMaxDeviceLights][3] = {};
    const float here[3] = {1, 1, 1};
    float colour[4];
    LightVertex(state, lights, here, colour);
    EXPECT_FLOAT_EQ(colour[0], 0.5f * 0x33 / 255.0f);
    EXPECT_FLOAT_EQ(colour[1], 0x66 / 255.0f);
    // 0x99 / 255 is 0.6, plus the emissive 0.5 gives 1.1, clamped to 1.
    EXPECT_FLOAT_EQ(colour[2], std::min(1.0f, 0.5f + 0x99 / 255.0f));
}

TEST(VertexLighting, LinearFogFactor) {
    // Linear: (400 - 250) / (400 - 100) = 0.5; nearer than the start gives 1, past the end 0.
    EXPECT_FLOAT_EQ(FogFactor(250, 100, 400), 0.5f);
    EXPECT_FLOAT_EQ(FogFactor(50, 100, 400), 1);
    EXPECT_FLOAT_EQ(FogFactor(500, 100, 400), 0);
    // Start equal to end with the distance before it still gives 1.
    EXPECT_FLOAT_EQ(FogFactor(99, 100, 100), 1);
}

TEST(NullGraphicsDevice, AccountsTexturesAndRecordsDraws) {
    DeviceCaps caps;
    caps.s3tc = false;
    NullGraphicsDevice device(caps);
    // A budget of 1 MiB against which uploads are counted.
    device.SetTextureBudget(1 << 20);
    TextureImage image;
    image.levels = {MakeImage(16, 16), MakeImage(8, 8)};
    image.deviceFormat = PixelFormat::RGBA4444;
    const TextureId texture = device.CreateTexture(image);
    ASSERT_NE(texture, 0u);
    // RGBA4444 is two bytes a pixel: 512 bytes for the 16x16 level plus 128 for the 8x8.
    EXPECT_EQ(device.UploadedTextureBytes(), 16 * 16 * 2 + 8 * 8 * 2);
    image.deviceFormat = PixelFormat::DXT1;
    // A format the device lacks yields id 0 instead of a texture.
    EXPECT_EQ(device.CreateTexture(image), 0u); // no S3TC on this device
    EXPECT_FALSE(device.SupportsTextureFormat(PixelFormat::DXT1));

    device.SetTexture(texture);
    device.SetBlend(true, BlendFactor::Zero, BlendFactor::SourceColour);
    const TexturedVertex strip[4] = {};
    device.Draw(PrimitiveType::TriangleStrip, strip, 2);
    ASSERT_EQ(device.draws.size(), 1u);
    EXPECT_EQ(device.draws[0].texture, texture);
    EXPECT_EQ(device.draws[0].dest, BlendFactor::SourceColour);
    // Two strip triangles take 4 vertices; three listed lines take 6.
    EXPECT_EQ(VertexCount(PrimitiveType::TriangleStrip, 2), 4);
    EXPECT_EQ(VertexCount(PrimitiveType::LineList, 3), 6);

    device.ReleaseTexture(texture);
    EXPECT_EQ(device.UploadedTextureBytes(), 0);
    // Releasing returns the bytes, leaving the whole budget available.
    EXPECT_EQ(device.AvailableTextureMemory(), 1 << 20);
}
