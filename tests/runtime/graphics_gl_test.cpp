// The graphics side on a real window and OpenGL context (Mesa's software
// renderer under the test run's virtual display; skipped without one): a
// texture streamed by the real streaming thread, uploaded, drawn and given
// back; frames cleared and read back; a screenshot of a known frame.
#include "core/resources/texture_cache.h"
#include "platform/graphics/graphics_device.h"
#include "platform/timer.h"
#include "platform/window.h"
#include "runtime/engine.h"
#include "runtime/graphics/graphics_streaming.h"
#include "runtime/graphics/graphics_system.h"
#include "tests/runtime/engine_fixture.h"
#include "tests/support/program_window.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <thread>

namespace {

constexpr int kWidth = 640, kHeight = 480;

bool WaitFor(const std::function<bool()>& done) {
    for (int i = 0; i < 5000; ++i) {
        if (done())
            return true;
        platform::SleepMs(1);
    }
    return done();
}

class GraphicsGLTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HasDisplay())
            GTEST_SKIP() << "no DISPLAY";
        window_ = ProgramWindow(kWidth, kHeight);
        ASSERT_NE(window_, nullptr);
        engine_ = std::make_unique<CEngine>();
        engine_->GetSettings().SetDisplaySettings(0, 0, 2, 1, 0,
                                                  0); // 640x480 windowed, 32-bit textures, point filter
        g_textureCache = std::make_unique<CTextureCache>(64);
        graphics_ = std::make_unique<CGraphicsSystem>(*engine_, window_);
        ASSERT_TRUE(graphics_->Start());
        graphics_->Resume();
        device_ = graphics_->GetDevice();
        device_->SetCull(platform::CullMode::None);
        device_->SetDepth(false, false, platform::CompareFunc::Always);
    }

    void TearDown() override {
        if (streaming_.joinable()) {
            engine_->Quit();
            streaming_.join();
        }
        graphics_.reset();
        g_textureCache.reset();
        engine_.reset();
    }

    // A quad over the whole scene in clip coordinates, texture corners (0,0)
    // at the top left.
    void DrawFullQuad() {
        const platform::TexturedVertex quad[4] = {
            {-1, 1, 0.5f, 0, 0}, {1, 1, 0.5f, 1, 0}, {-1, -1, 0.5f, 0, 1}, {1, -1, 0.5f, 1, 1}};
        device_->Draw(platform::PrimitiveType::TriangleStrip, quad, 2);
    }

    std::array<int, 4> BackBufferPixel(int x, int y) {
        platform::Image frame;
        EXPECT_TRUE(device_->ReadBackBuffer(frame));
        const std::size_t at = (static_cast<std::size_t>(y) * frame.width + x) * 4;
        return {frame.data[at], frame.data[at + 1], frame.data[at + 2], frame.data[at + 3]};
    }

    CSaveFolder dir_;
    platform::Window* window_ = nullptr;
    std::unique_ptr<CEngine> engine_;
    std::unique_ptr<CGraphicsSystem> graphics_;
    platform::GraphicsDevice* device_ = nullptr;
    std::thread streaming_;
};

TEST_F(GraphicsGLTest, StreamedTextureIsUploadedDrawnAndGivenBack) {
    std::filesystem::create_directories("data/textures");
    std::filesystem::copy_file(SourcePath("data/textures/test.png"), "data/textures/test.png");
    CTexture* const texture = g_textureCache->GetTexture("data/textures/test.png");
    texture->SetSizes(64, 64, 64, 64);
    streaming_ = std::thread(TextureThreadProc);

    texture->Request();
    ASSERT_TRUE(WaitFor([&] { return texture->HasSystemCopy(); }));
    EXPECT_FALSE(texture->HasVideoCopy()); // the streaming thread never touches the card

    graphics_->BeginFrame();
    EXPECT_EQ(BackBufferPixel(320, 240), (std::array<int, 4>{0, 0, 0, 255}));
    const platform::TextureId id = GetTextureId(texture->GetDeviceTexture());
    ASSERT_NE(id, 0u);
    EXPECT_EQ(device_->UploadedTextureBytes(), 64 * 64 * 4);
    device_->SetTexture(id);
    DrawFullQuad();
    // The top left 16 x 16 texels are (230, 60, 40); the bottom left ones (240, 220, 60).
    EXPECT_EQ(BackBufferPixel(20, 20), (std::array<int, 4>{230, 60, 40, 255}));
    graphics_->EndFrame();
    EXPECT_TRUE(texture->HasVideoCopy());

    // A frame that does not draw it gives the video copy back; once it is
    // neither wanted nor drawn the streaming thread drops the system copy.
    g_textureCache->ResetUseCounts();
    texture->CancelRequest();
    graphics_->BeginFrame();
    graphics_->EndFrame();
    EXPECT_FALSE(texture->HasVideoCopy());
    EXPECT_EQ(device_->UploadedTextureBytes(), 0);
    g_textureCache->ResetUseCounts();
    EXPECT_TRUE(WaitFor([&] { return !texture->HasSystemCopy(); }));
}

TEST_F(GraphicsGLTest, ScreenshotHoldsTheLastPresentedFrameBottomRowFirst) {
    graphics_->BeginFrame();
    // A red square of 10 x 10 scene pixels at the top left, the rest black.
    device_->SetViewport({0, 0, 10, 10, 0, 1});
    device_->Clear(true, false, false, 0xffff0000, 1.0f, 0);
    graphics_->EndFrame();

    // The next frame is cleared and not presented: the screenshot still
    // shows the presented one.
    graphics_->BeginFrame();
    EXPECT_EQ(BackBufferPixel(5, 5), (std::array<int, 4>{0, 0, 0, 255}));

    const std::optional<std::string> path = graphics_->SaveScreenshot();
    ASSERT_EQ(path, "save/screenshots/screenshot1.tga");
    const std::string bytes = dir_.Read(*path);
    ASSERT_EQ(bytes.size(), 18u + kWidth * kHeight * 3u);
    EXPECT_EQ(static_cast<unsigned char>(bytes[12]) | static_cast<unsigned char>(bytes[13]) << 8, kWidth);
    EXPECT_EQ(static_cast<unsigned char>(bytes[14]) | static_cast<unsigned char>(bytes[15]) << 8, kHeight);
    auto pixel = [&](int x, int yFromTop) {
        const std::size_t at = 18 + (static_cast<std::size_t>(kHeight - 1 - yFromTop) * kWidth + x) * 3;
        return std::array<int, 3>{static_cast<unsigned char>(bytes[at]),
                                  static_cast<unsigned char>(bytes[at + 1]),
                                  static_cast<unsigned char>(bytes[at + 2])};
    };
    EXPECT_EQ(pixel(5, 5), (std::array<int, 3>{0, 0, 255})); // blue, green, red
    EXPECT_EQ(pixel(15, 5), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(pixel(5, kHeight - 1), (std::array<int, 3>{0, 0, 0})); // the file's first pixel
    EXPECT_EQ(graphics_->SaveScreenshot(), "save/screenshots/screenshot2.tga");
}

} // namespace
