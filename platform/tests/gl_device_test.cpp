// The OpenGL device on a real context (Mesa's software renderer under the
// test display). Pixels are compared exactly where the renderer is exact.
#include "image_test_util.h"
#include "platform/graphics/graphics_device.h"
#include "platform/image/image_ops.h"
#include "platform/image/texture_image.h"
#include "platform/window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

using namespace platform;

namespace {

constexpr int kWidth = 64, kHeight = 48;

class GLDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no display";
        // The game's own window and context: the video system stops again
        // with it, so that the tests after these find it as it was, and
        // the GL driver's libraries stay loaded for the leak checker.
        WindowSettings settings;
        settings.width = kWidth;
        settings.height = kHeight;
        settings.title = "gl device test";
        std::string error;
        window_ = Window::Create(settings, error);
        ASSERT_NE(window_, nullptr) << error;
        ASSERT_TRUE(window_->MakeCurrent());
        device_ = CreateGLGraphicsDevice();
        ASSERT_NE(device_, nullptr);
        device_->SetSceneOutput(kWidth, kHeight, 0, 0, kWidth, kHeight);
        device_->SetViewport({0, 0, kWidth, kHeight, 0, 1});
        device_->Clear(true, true, true, 0xff000000, 1.0f, 0);
        device_->SetTextureFiltering(TextureFilter::Point, MipFilter::None, 1);
        device_->SetCull(CullMode::None);
    }

    void TearDown() override {
        device_.reset();
        window_.reset();
    }

    // Pixel of the scene, counted from the top left.
    std::array<int, 4> Pixel(int x, int y) {
        Image frame;
        EXPECT_TRUE(device_->ReadBackBuffer(frame));
        return image_test::PixelAt(frame, x, y);
    }

    // A rectangle in clip coordinates (x, y from -1 to 1, y up), depth z
    // (0 near, 1 far), texture corners (0,0) top left to (1,1).
    void DrawRect(float x0, float y0, float x1, float y1, float z) {
        const TexturedVertex quad[4] = {
            {x0, y1, z, 0, 0}, {x1, y1, z, 1, 0}, {x0, y0, z, 0, 1}, {x1, y0, z, 1, 1}};
        device_->Draw(PrimitiveType::TriangleStrip, quad, 2);
    }

    TextureId Upload(const char* fixture, PixelFormat format) {
        TextureRequest request;
        request.format = format;
        request.dither = false;
        TextureImage texture;
        EXPECT_EQ(LoadTextureImage(image_test::FixturePath(fixture), request, texture), ImageStatus::Ok);
        return device_->CreateTexture(texture);
    }

    std::unique_ptr<Window> window_;
    std::unique_ptr<GraphicsDevice> device_;
};

const std::array<int, 4> kBlack = {0, 0, 0, 255}, kRed = {255, 0, 0, 255}, kGreen = {0, 255, 0, 255},
                         kBlue = {0, 0, 255, 255}, kYellow = {255, 255, 0, 255};

} // namespace

TEST_F(GLDeviceTest, ReportsCapabilities) {
    const DeviceCaps& caps = device_->Caps();
    EXPECT_TRUE(caps.s3tc);
    EXPECT_EQ(caps.maxLights, 8);
    EXPECT_GE(caps.maxTextureSize, 2048);
    EXPECT_EQ(caps.stencilBits, 8);
    EXPECT_TRUE(device_->SupportsTextureFormat(PixelFormat::DXT5));
}

TEST_F(GLDeviceTest, ViewportsCountFromTheTopAndClearOnlyThemselves) {
    device_->SetViewport({32, 0, 32, 48, 0, 1}); // right half
    device_->Clear(true, false, false, 0xffff0000, 1, 0);
    device_->SetViewport({0, 0, 64, 12, 0, 1}); // top quarter
    device_->Clear(true, false, false, 0xff00ff00, 1, 0);
    EXPECT_EQ(Pixel(40, 30), kRed);
    EXPECT_EQ(Pixel(10, 30), kBlack);
    EXPECT_EQ(Pixel(10, 5), kGreen);
    EXPECT_EQ(Pixel(10, 12), kBlack);
}

TEST_F(GLDeviceTest, ScaledOutputMapsSceneViewports) {
    // A 32x24 scene shown in the whole 64x48 drawable: scene (16, 0, 16, 24) is the right half.
    device_->SetSceneOutput(32, 24, 0, 0, 64, 48);
    device_->SetViewport({16, 0, 16, 24, 0, 1});
    device_->Clear(true, false, false, 0xff0000ff, 1, 0);
    EXPECT_EQ(Pixel(33, 47), kBlue);
    EXPECT_EQ(Pixel(31, 0), kBlack);
}

TEST_F(GLDeviceTest, TexturesOfEveryFormatDrawTheirPixels) {
    const struct {
        const char* file;
        PixelFormat format;
    } cases[] = {{"picture.png", PixelFormat::RGBA8},     {"picture.png", PixelFormat::RGB565},
                 {"picture.png", PixelFormat::RGBA5551},  {"picture.png", PixelFormat::RGBA4444},
                 {"picture_dxt1.dds", PixelFormat::DXT1}, {"picture.png", PixelFormat::DXT5}};
    for (const auto& c : cases) {
        const TextureId texture = Upload(c.file, c.format);
        ASSERT_NE(texture, 0u) << c.file;
        device_->SetTexture(texture);
        DrawRect(-1, -1, 1, 1, 0.5f);
        EXPECT_EQ(Pixel(5, 5), kRed) << static_cast<int>(c.format);
        EXPECT_EQ(Pixel(60, 5), kGreen) << static_cast<int>(c.format);
        EXPECT_EQ(Pixel(5, 40), kBlue) << static_cast<int>(c.format);
        EXPECT_EQ(Pixel(60, 40), kYellow) << static_cast<int>(c.format);
        device_->ReleaseTexture(texture);
    }
    EXPECT_EQ(device_->UploadedTextureBytes(), 0);
}

TEST_F(GLDeviceTest, UntexturedDrawIsWhiteAndDepthRangeIsZeroToOne) {
    device_->SetDepth(true, true, CompareFunc::LessEqual);
    device_->SetTexture(0);
    DrawRect(-1, -1, 0, 1, 0.25f); // left half, near
    device_->SetTexture(Upload("picture.png", PixelFormat::RGBA8));
    DrawRect(-1, -1, 1, 1, 0.75f); // everything, farther: only the right half shows it
    EXPECT_EQ(Pixel(10, 10), (std::array<int, 4>{255, 255, 255, 255}));
    EXPECT_EQ(Pixel(60, 5), kGreen);
    // Equal depth passes "less or equal", a farther one does not.
    device_->SetTexture(0);
    DrawRect(0, 0, 1, 1, 0.8f);
    EXPECT_EQ(Pixel(60, 5), kGreen);
    DrawRect(0, 0, 1, 1, 0.75f);
    EXPECT_EQ(Pixel(60, 5), (std::array<int, 4>{255, 255, 255, 255}));
}

TEST_F(GLDeviceTest, StencilMasksLaterDraws) {
    device_->SetStencil(true, CompareFunc::Always, 1, StencilOp::Replace);
    device_->SetBlend(true, BlendFactor::Zero, BlendFactor::One); // marks stencil only
    DrawRect(-1, -1, 0, 1, 0.5f);
    device_->SetBlend(false, BlendFactor::One, BlendFactor::Zero);
    device_->SetStencil(true, CompareFunc::NotEqual, 1, StencilOp::Keep);
    DrawRect(-1, -1, 1, 1, 0.5f);
    device_->SetStencil(false, CompareFunc::Always, 0, StencilOp::Keep);
    EXPECT_EQ(Pixel(10, 10), kBlack);
    EXPECT_EQ(Pixel(50, 10), (std::array<int, 4>{255, 255, 255, 255}));
}

TEST_F(GLDeviceTest, CullingRemovesTheChosenWinding) {
    // Clockwise on screen: top left, top right, bottom left.
    const TexturedVertex clockwise[3] = {{-1, 1, 0.5f, 0, 0}, {1, 1, 0.5f, 0, 0}, {-1, -1, 0.5f, 0, 0}};
    device_->SetCull(CullMode::CounterClockwise);
    device_->Draw(PrimitiveType::TriangleList, clockwise, 1);
    EXPECT_EQ(Pixel(5, 5), (std::array<int, 4>{255, 255, 255, 255}));
    device_->Clear(true, true, false, 0xff000000, 1, 0);
    device_->SetCull(CullMode::Clockwise);
    device_->Draw(PrimitiveType::TriangleList, clockwise, 1);
    EXPECT_EQ(Pixel(5, 5), kBlack);
}

TEST_F(GLDeviceTest, PointLightsReachOnlyWithinTheirRange) {
    device_->SetLighting(true);
    device_->SetAmbient(0xff000000);
    PointLight light;
    light.ambient[0] = 0.25f; // red
    light.position[0] = 0;
    light.position[1] = 0;
    light.position[2] = 2; // the quad lies at z 0.5: distance 1.5 at the centre
    light.range = 1.6f;
    light.attenuation[0] = 0;
    light.attenuation[1] = 0.5f;
    device_->SetLight(0, light);
    device_->EnableLight(0, true);
    // A small quad at the centre is lit: 0.25 / (0.5 * 1.5) = 1/3 red.
    DrawRect(-0.1f, -0.1f, 0.1f, 0.1f, 0.5f);
    EXPECT_NEAR(Pixel(32, 24)[0], 85, 1);
    // A corner quad lies beyond the range: black (ambient is black).
    device_->Clear(true, true, false, 0xff0000ff, 1, 0);
    DrawRect(-1, 0.8f, -0.8f, 1, 0.5f);
    EXPECT_EQ(Pixel(1, 1), kBlack);
    device_->SetLighting(false);
}

TEST_F(GLDeviceTest, FogBlendsTowardsItsColourByDistance) {
    // Fog from distance 0 to 1; the corners of a quad at (+-0.2, +-0.2, 0.5)
    // lie at distance sqrt(0.33) from the camera.
    device_->SetFog(true, 0xff0000ff, 0.0f, 1.0f);
    device_->SetTexture(Upload("picture.png", PixelFormat::RGBA8));
    const TexturedVertex quad[4] = {{-0.2f, 0.2f, 0.5f, 0.1f, 0.1f},
                                    {0.2f, 0.2f, 0.5f, 0.1f, 0.1f},
                                    {-0.2f, -0.2f, 0.5f, 0.1f, 0.1f},
                                    {0.2f, -0.2f, 0.5f, 0.1f, 0.1f}};
    device_->Draw(PrimitiveType::TriangleStrip, quad, 2);
    const double clear = 1 - std::sqrt(0.33); // red share
    const auto pixel = Pixel(32, 24);
    EXPECT_NEAR(pixel[0], 255 * clear, 1);
    EXPECT_EQ(pixel[1], 0);
    EXPECT_NEAR(pixel[2], 255 * (1 - clear), 1);
    device_->SetFog(false, 0, 0, 1);
}

TEST_F(GLDeviceTest, TextureFactorAlphaFadesTheDraw) {
    device_->SetTexture(Upload("picture.png", PixelFormat::RGBA8));
    device_->SetBlend(true, BlendFactor::SourceAlpha, BlendFactor::InverseSourceAlpha);
    device_->SetTextureStage(TextureColour::Modulate, TextureAlpha::Modulate);
    device_->SetMaterial({});
    // Modulated alpha: opaque texel times the unlit (white) vertex stays opaque.
    DrawRect(-1, -1, 1, 1, 0.5f);
    EXPECT_EQ(Pixel(5, 5), kRed);

    // The factor's alpha blends texture alpha (1) and vertex alpha (the
    // material's, 0 here): alpha = factor = 0.5.
    device_->Clear(true, true, false, 0xff000000, 1, 0);
    Material clear;
    clear.diffuse[3] = 0;
    device_->SetMaterial(clear);
    device_->SetLighting(true);
    device_->SetAmbient(0xffffffff);
    device_->SetTextureStage(TextureColour::Texture, TextureAlpha::BlendFactor);
    device_->SetTextureFactor(0x80ffffff);
    DrawRect(-1, -1, 1, 1, 0.5f);
    EXPECT_NEAR(Pixel(5, 5)[0], 128, 1);
    device_->SetLighting(false);
    device_->SetBlend(false, BlendFactor::One, BlendFactor::Zero);
}

// The stage draws what it is set to whatever was drawn before it: the
// texture's colour, the vertex colour alone, or their product, for
// textures with and without an alpha channel.
TEST_F(GLDeviceTest, TextureStageDrawsWhatItIsSetToAfterAnyOther) {
    const std::array<int, 4> kWhite = {255, 255, 255, 255};
    const struct {
        TextureColour colour;
        PixelFormat format;
        std::array<int, 4> expected;
    } steps[] = {{TextureColour::Diffuse, PixelFormat::RGBA8, kWhite},
                 {TextureColour::Modulate, PixelFormat::RGBA8, kRed},
                 {TextureColour::Diffuse, PixelFormat::RGBA8, kWhite},
                 {TextureColour::Texture, PixelFormat::RGBA8, kRed},
                 {TextureColour::Modulate, PixelFormat::RGB565, kRed},
                 {TextureColour::Diffuse, PixelFormat::RGB565, kWhite},
                 {TextureColour::Modulate, PixelFormat::RGBA8, kRed}};
    const TextureId withAlpha = Upload("picture.png", PixelFormat::RGBA8);
    const TextureId opaque = Upload("picture.png", PixelFormat::RGB565);
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        device_->Clear(true, true, false, 0xff000000, 1, 0);
        device_->SetTexture(steps[i].format == PixelFormat::RGBA8 ? withAlpha : opaque);
        device_->SetTextureStage(steps[i].colour, TextureAlpha::Modulate);
        DrawRect(-1, -1, 1, 1, 0.5f);
        EXPECT_EQ(Pixel(5, 5), steps[i].expected) << "step " << i;
    }
    device_->SetTextureStage(TextureColour::Modulate, TextureAlpha::Modulate);
}

TEST_F(GLDeviceTest, KeptFrameSurvivesTheSwap) {
    device_->SetViewport({0, 0, 32, 48, 0, 1});
    device_->Clear(true, false, false, 0xffff0000, 1, 0);
    device_->KeepFrame();
    window_->SwapBuffers();
    Image kept;
    ASSERT_TRUE(device_->ReadKeptFrame(kept));
    ASSERT_EQ(kept.width, kWidth);
    ASSERT_EQ(kept.height, kHeight);
    EXPECT_EQ(image_test::PixelAt(kept, 3, 40), kRed);
    EXPECT_EQ(image_test::PixelAt(kept, 40, 3), kBlack);
}

TEST_F(GLDeviceTest, UploadedBytesAreCountedAndReleasedFromOtherThreadsLater) {
    device_->SetTextureBudget(10000);
    const TextureId rgba = Upload("picture.png", PixelFormat::RGBA8);
    const TextureId packed = Upload("picture.png", PixelFormat::RGBA4444);
    EXPECT_EQ(device_->UploadedTextureBytes(), 16 * 16 * 4 + 16 * 16 * 2);
    EXPECT_EQ(device_->AvailableTextureMemory(), 10000 - 1536);

    std::thread([&] { device_->ReleaseTexture(rgba); }).join();
    EXPECT_EQ(device_->UploadedTextureBytes(), 1536); // queued, not yet released
    device_->ProcessPendingReleases();
    EXPECT_EQ(device_->UploadedTextureBytes(), 512);
    device_->ReleaseTexture(packed);
    EXPECT_EQ(device_->UploadedTextureBytes(), 0);
}

TEST_F(GLDeviceTest, GammaRampIsAcceptedWithoutChangingTheBackBuffer) {
    std::uint16_t ramp[256];
    for (int i = 0; i < 256; ++i)
        ramp[i] = static_cast<std::uint16_t>(std::min(65535, i * 512));
    device_->SetGammaRamp(ramp, ramp, ramp);
    device_->Clear(true, false, false, 0xff404040, 1, 0);
    EXPECT_EQ(Pixel(3, 3), (std::array<int, 4>{64, 64, 64, 255}));
}

TEST_F(GLDeviceTest, PixelCentresLieOnWholeScreenCoordinates) {
    // A rectangle from screen x 10.5 to 20.5 and y 5.5 to 9.5 covers the
    // pixels whose whole-numbered centres it contains: columns 11 to 20, rows 6 to 9.
    auto ndcX = [](float x) { return -1 + 2 * x / kWidth; };
    auto ndcY = [](float y) { return 1 - 2 * y / kHeight; };
    DrawRect(ndcX(10.5f), ndcY(9.5f), ndcX(20.5f), ndcY(5.5f), 0.5f);
    const std::array<int, 4> white = {255, 255, 255, 255};
    EXPECT_EQ(Pixel(10, 7), kBlack);
    EXPECT_EQ(Pixel(11, 7), white);
    EXPECT_EQ(Pixel(20, 7), white);
    EXPECT_EQ(Pixel(21, 7), kBlack);
    EXPECT_EQ(Pixel(15, 5), kBlack);
    EXPECT_EQ(Pixel(15, 6), white);
    EXPECT_EQ(Pixel(15, 9), white);
    EXPECT_EQ(Pixel(15, 10), kBlack);
}
