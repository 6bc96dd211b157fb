// The graphics side of a pass on the recording graphics device: start-up
// with its fallbacks, the states set on activation, the gamma ramp, the
// frame end's movie step and texture release, screenshots, and the order
// of the device start-up and shutdown.
#include "core/resources/texture_cache.h"
#include "core/variables/variable.h"
#include "platform/graphics/null_graphics_device.h"
#include "platform/input_device.h"
#include "runtime/shell/device_systems.h"
#include "runtime/engine.h"
#include "runtime/media/media_hooks.h"
#include "runtime/shell/shell_flags.h"
#include "tests/runtime/engine_fixture.h"
#include "tests/support/tree_contents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <string>
#include <vector>

namespace {

// Records, in call order, each media hook the graphics and device systems reach. StartAudio
// returns startAnswer, so a test can make the audio start-up fail.
class CRecordingMedia : public CMediaHooks {
public:
    bool StartAudio(CEngine&) override {
        calls.push_back("start");
        return startAnswer;
    }
    void ResumeMedia() override { calls.push_back("resume"); }
    void SuspendMedia() override { calls.push_back("suspend"); }
    void StopMedia() override { calls.push_back("stop"); }
    void ShutdownAudio() override { calls.push_back("shutdown"); }
    void UpdateListener(CEngine&) override { calls.push_back("listener"); }

    std::vector<std::string> calls;
    bool startAnswer = true;
};

// The constructor puts a fresh cache and the recording hooks in place before any system exists.
// The destructor shuts the graphics down before dropping the cache it gave a texture device to.
// Members are destroyed in reverse order, so graphics goes before engine, and the save folder
// outlives both.
class GraphicsSystemTest : public ::testing::Test {
protected:
    GraphicsSystemTest() {
        g_textureCache = std::make_unique<CTextureCache>(64);
        SetMediaHooks(&media);
    }
    ~GraphicsSystemTest() override {
        graphics.Shutdown();
        SetMediaHooks(nullptr);
        g_textureCache.reset();
    }

    // The next Start gets a recording device with these capabilities.
    void UseCard(const platform::DeviceCaps& caps = {}) {
        // caps is captured by value, and the raw pointer is kept before ownership passes to the
        // system. card is only set once Start runs the factory, and it is left dangling after
        // Shutdown.
        graphics.SetDeviceFactory([this, caps] {
            auto device = std::make_unique<platform::NullGraphicsDevice>(caps);
            card = device.get();
            return device;
        });
    }

    CSaveFolder dir;
    CEngine engine;
    CRecordingMedia media;
    CGraphicsSystem graphics{engine, nullptr};
    platform::NullGraphicsDevice* card = nullptr;
};

// Level 5 gives i * 256 (255 gives 65280), level 0 gives i * i (17 gives 289), and level 10
// reaches the top at 65535. A step of 17 checks the 16 entries 0, 17, …, 255.
TEST(GammaRamp, FiveLeavesColoursZeroDarkensTenBrightens) {
    const auto identity = ComputeGammaRamp(5);
    const auto dark = ComputeGammaRamp(0);
    const auto bright = ComputeGammaRamp(10);
    for (int i = 0; i < 256; i += 17) {
        EXPECT_EQ(identity[i], i * 256);
        EXPECT_EQ(dark[i], i * i);
    }
    EXPECT_EQ(bright[255], 65535);
    EXPECT_GT(bright[128], identity[128]);
}

TEST_F(GraphicsSystemTest, FailedModeOffersTheDefaultModeAndRestarts) {
    // A factory that returns no device makes every mode fail, the default one included.
    graphics.SetDeviceFactory([] { return nullptr; });
    engine.GetSettings().SetDisplaySettings(2, 2, 1, 1, 2, 0);
    engine.GetVariable("noerase_currentgame")->SetString("0");
    EXPECT_FALSE(graphics.Start());
    EXPECT_TRUE(engine.IsQuitting());
    EXPECT_TRUE(engine.IsRestarting());
    // The settings now hold the default mode named in the message, ready for the restart.
    EXPECT_EQ(engine.GetSettings().GetDisplayResolution(), 1);
    EXPECT_EQ(engine.GetSettings().GetDisplayMode(), 1);
    EXPECT_STREQ(engine.GetVariable("noerase_currentgame")->GetString(), "0");
    const std::string log = dir.Log();
    EXPECT_NE(log.find("Error initializing 1024x768 32-bit fullscreen display mode.\n"), std::string::npos);
    EXPECT_NE(
        log.find("Korva: Error initializing 1024x768 32-bit fullscreen display mode.\n\nYour video card "
                 "does not support the requested mode."),
        std::string::npos);
    EXPECT_NE(log.find("Click OK to switch back to the default 800x600 16-bit fullscreen display mode."),
              std::string::npos);
}

TEST_F(GraphicsSystemTest, CancelAtTheModeBoxQuitsAndKeepsTheSettings) {
    // Answers the mode box with cancel. The game quits without a restart and resolution 0 is left
    // as it was.
    CBoxAnswer cancel("cancel");
    graphics.SetDeviceFactory([] { return nullptr; });
    engine.GetSettings().SetDisplaySettings(0, 0, 1, 1, 2, 0);
    EXPECT_FALSE(graphics.Start());
    EXPECT_TRUE(engine.IsQuitting());
    EXPECT_FALSE(engine.IsRestarting());
    EXPECT_EQ(engine.GetSettings().GetDisplayResolution(), 0);
    EXPECT_NE(dir.Log().find("Error initializing 640x480 windowed display mode.\n"), std::string::npos);
}

TEST_F(GraphicsSystemTest, FailedDefaultModeShowsTheVideoCardMessage) {
    graphics.SetDeviceFactory([] { return nullptr; });
    // Resolution and mode 1 are the default mode itself, so no fallback is offered. The message
    // text comes from the msg_errorvid variable.
    engine.GetSettings().SetDisplaySettings(1, 1, 1, 1, 2, 0);
    engine.GetVariable("msg_errorvid")->SetString("No video card here.");
    EXPECT_FALSE(graphics.Start());
    EXPECT_TRUE(engine.IsRestarting());
    EXPECT_NE(dir.Log().find("Error initializing video card.\nKorva: No video card here.\n"),
              std::string::npos);
}

TEST_F(GraphicsSystemTest, StartAndResumeFitTheSettingsToTheCard) {
    platform::DeviceCaps caps;
    caps.s3tc = false;
    caps.anisotropic = false;
    caps.stencilBits = 0;
    caps.maxLights = 8;
    UseCard(caps);
    // Resolution 2 gives 1024x768. Texture mode 0 needs compression, which this card lacks, so it
    // is expected to drop to 1. Shadow setting 2 drops to 1 with no stencil bits, and the
    // msg_no3Dshadow text is logged.
    engine.GetSettings().SetDisplaySettings(2, 0, 0, 1, 3, 0);
    engine.GetSettings().SetShadowReflect(2);
    engine.GetVariable("msg_no3Dshadow")->SetString("No stencil shadows.");
    // Verbose is on, and the log is expected to hold the activation line with the card's light
    // count of 8.
    engine.GetSettings().ToggleVerbose();
    engine.GetSettings().SetGamma(7);
    ASSERT_TRUE(graphics.Start());
    EXPECT_EQ(engine.GetSettings().GetScreenWidth(), 1024);
    EXPECT_EQ(engine.GetSettings().GetScreenHeight(), 768);
    EXPECT_EQ(engine.GetSettings().GetTextureMode(), 1);
    EXPECT_EQ(engine.GetSettings().GetShadowReflect(), 1);
    EXPECT_EQ(g_textureCache->GetDevice(), graphics.GetTextureDevice());
    EXPECT_EQ(graphics.GetTextureDevice()->GetSettings().mode, 1);
    const std::string log = dir.Log();
    EXPECT_NE(log.find("Korva: No stencil shadows.\n"), std::string::npos);
    EXPECT_NE(log.find("Direct 3D Activated. Maximum Active Lights: 8 \n"), std::string::npos);

    // Resume is expected to bring filter setting 3 down to 2 on a card without anisotropy. It sets
    // the gamma ramp on the card exactly once and leaves gamma setting 7 unchanged.
    graphics.Resume();
    EXPECT_EQ(engine.GetSettings().GetTextureFilter(), 2);
    EXPECT_EQ(card->gammaRamps, 1);
    EXPECT_EQ(engine.GetSettings().GetGamma(), 7);

    // Shutdown detaches the texture device from the cache and drops the device. card must not be
    // used after this.
    graphics.Shutdown();
    EXPECT_EQ(g_textureCache->GetDevice(), nullptr);
    EXPECT_EQ(graphics.GetDevice(), nullptr);
}

TEST_F(GraphicsSystemTest, FrameEndReleasesTexturesNotDrawnInTheFrame) {
    UseCard();
    engine.GetSettings().SetDisplaySettings(1, 0, 2, 1, 0, 0);
    ASSERT_TRUE(graphics.Start());
    graphics.Resume();
    std::filesystem::create_directories("data/textures");
    std::filesystem::copy_file(SourcePath("data/textures/test.png"), "data/textures/a.png");
    std::filesystem::copy_file(SourcePath("data/textures/test.png"), "data/textures/b.png");
    CTexture* const a = g_textureCache->GetTexture("data/textures/a.png");
    CTexture* const b = g_textureCache->GetTexture("data/textures/b.png");
    a->SetSizes(64, 64, 64, 64);
    b->SetSizes(64, 64, 64, 64);

    // Both textures are asked for in the first frame, so both go up at 64 * 64 * 4 bytes each.
    // Presenting moves the back buffer index from 0 to 1.
    graphics.BeginFrame();
    ASSERT_NE(a->GetDeviceTexture(), nullptr);
    ASSERT_NE(b->GetDeviceTexture(), nullptr);
    graphics.EndFrame();
    EXPECT_EQ(card->UploadedTextureBytes(), 2 * 64 * 64 * 4);
    EXPECT_EQ(graphics.GetBackBufferIndex(), 1);

    // Next tick: only a is drawn.
    g_textureCache->ResetUseCounts();
    graphics.BeginFrame();
    a->GetDeviceTexture();
    graphics.EndFrame();
    EXPECT_TRUE(a->HasVideoCopy());
    EXPECT_FALSE(b->HasVideoCopy());
    EXPECT_TRUE(b->HasSystemCopy());
    EXPECT_EQ(card->UploadedTextureBytes(), 64 * 64 * 4);
    EXPECT_EQ(graphics.GetBackBufferIndex(), 0);
    EXPECT_EQ(media.calls, (std::vector<std::string>{"listener", "listener"}));

    // Losing activation gives back every video copy.
    graphics.Suspend();
    EXPECT_FALSE(a->HasVideoCopy());
    EXPECT_EQ(card->UploadedTextureBytes(), 0);
}

TEST_F(GraphicsSystemTest, PendingMovieStartsWithoutAPresent) {
    UseCard();
    ASSERT_TRUE(graphics.Start());
    // The first frame end starts the pending movie and clears it without presenting, so the index
    // stays 0. The next frame end presents and the index becomes 1.
    engine.PlayMovie("data/movies/intro.divX");
    graphics.BeginFrame();
    graphics.EndFrame();
    EXPECT_TRUE(engine.GetPendingMovie().empty());
    EXPECT_EQ(graphics.GetBackBufferIndex(), 0);
    graphics.EndFrame();
    EXPECT_EQ(graphics.GetBackBufferIndex(), 1);

    // Quitting: only the listener step.
    engine.Quit();
    // While quitting, the frame end presents nothing, so the index stays at 1.
    graphics.EndFrame();
    EXPECT_EQ(graphics.GetBackBufferIndex(), 1);
}

TEST_F(GraphicsSystemTest, BoxesPresentAFullRoundOfTheFlipChain) {
    UseCard();
    ASSERT_TRUE(graphics.Start());
    // With the graphics as screen hooks, the engine's boxes present through it.
    engine.SetScreenHooks(&graphics);
    graphics.PresentFrame();
    EXPECT_EQ(graphics.GetBackBufferIndex(), 1);
    // Each box presents a full round of the two-buffer chain, two flips, so the back buffer index
    // comes out unchanged. A second round from index 0 also leaves 0.
    engine.AskOkCancel("Sure?");
    EXPECT_EQ(graphics.GetBackBufferIndex(), 1); // the round is complete: the same buffer in front
    graphics.PresentFrame();
    engine.AskOkCancel("Sure?");
    EXPECT_EQ(graphics.GetBackBufferIndex(), 0);
    engine.SetScreenHooks(nullptr);
}

TEST_F(GraphicsSystemTest, ScreenshotsTakeTheFirstFreeNumber) {
    // No device has been started yet, so there is nothing to capture.
    EXPECT_EQ(graphics.SaveScreenshot(), std::nullopt); // no device
    UseCard();
    ASSERT_TRUE(graphics.Start());
    EXPECT_EQ(graphics.SaveScreenshot(), "save/screenshots/screenshot1.tga");
    EXPECT_EQ(graphics.SaveScreenshot(), "save/screenshots/screenshot2.tga");
    std::filesystem::remove("save/screenshots/screenshot1.tga");
    // Removing screenshot1 frees its number, so the lowest free number is taken again. The one
    // after is 3, because 2 still exists.
    EXPECT_EQ(graphics.SaveScreenshot(), "save/screenshots/screenshot1.tga");
    EXPECT_EQ(graphics.SaveScreenshot(), "save/screenshots/screenshot3.tga");
    // A path whose folder does not exist fails rather than having the folder created.
    EXPECT_EQ(graphics.SaveScreenshot("save/slot/screenshot.tga"), std::nullopt); // no such folder
    std::filesystem::create_directories("save/slot");
    EXPECT_EQ(graphics.SaveScreenshot("save/slot/screenshot.tga"), "save/slot/screenshot.tga");

    // Nothing was kept by the recording device: one black pixel.
    const std::string bytes = dir.Read("save/screenshots/screenshot3.tga");
    // The recording device keeps no frame, so the file is a 1x1 TGA: an 18-byte header plus one
    // 3-byte pixel. It has image type 2 (uncompressed true colour), width and height low bytes of
    // 1, and 24 bits per pixel.
    ASSERT_EQ(bytes.size(), 18u + 3u);
    EXPECT_EQ(bytes[2], 2);
    EXPECT_EQ(bytes[12], 1);
    EXPECT_EQ(bytes[14], 1);
    EXPECT_EQ(bytes[16], 24);
    EXPECT_EQ(bytes.substr(18), std::string(3, '\0'));
}

// A shared save folder may hold links and pipes among the screenshots: a
// link takes its number (nothing is made where it leads), a pipe is passed
// over without waiting, and a folder of screenshots that is a link is not
// written into.
TEST_F(GraphicsSystemTest, ScreenshotsAreNewFilesNeverMadeThroughALinkOrWaitedOn) {
    UseCard();
    ASSERT_TRUE(graphics.Start());
    dir.Write("outside/keep.txt", "keep");
    std::filesystem::create_directories("save/screenshots");
    // The link takes number 1 and the pipe takes number 2, so the screenshot gets 3. The link's
    // target must never be created.
    std::filesystem::create_symlink("../../outside/made.tga", "save/screenshots/screenshot1.tga");
    ASSERT_EQ(::mkfifo("save/screenshots/screenshot2.tga", 0600), 0);
    EXPECT_EQ(graphics.SaveScreenshot(), "save/screenshots/screenshot3.tga");
    EXPECT_FALSE(std::filesystem::exists("outside/made.tga"));

    std::filesystem::remove_all("save/screenshots");
    // Now the screenshots folder itself is a link out of save. Both the numbered and the explicit
    // save are refused, and a snapshot of outside shows it unchanged.
    std::filesystem::create_directory_symlink("../outside", "save/screenshots");
    const auto outside = TreeContents("outside");
    EXPECT_EQ(graphics.SaveScreenshot(), std::nullopt);
    EXPECT_EQ(graphics.SaveScreenshot("save/screenshots/screenshot.tga"), std::nullopt);
    EXPECT_EQ(TreeContents("outside"), outside);
}

class DeviceSystemsTest : public ::testing::Test {
protected:
    DeviceSystemsTest() {
        g_textureCache = std::make_unique<CTextureCache>(64);
        SetMediaHooks(&media);
        // The factory is set before any test, so InitSystems gets a recording device through
        // Graphics().
        devices.Graphics().SetDeviceFactory([] { return std::make_unique<platform::NullGraphicsDevice>(); });
    }
    ~DeviceSystemsTest() override {
        // Shuts the devices down while the hooks and cache they use still exist.
        devices.ShutdownDevice();
        SetMediaHooks(nullptr);
        g_textureCache.reset();
    }

    CSaveFolder dir;
    CEngine engine;
    CRecordingMedia media;
    platform::QueuedInputDevice input;
    CDeviceSystems devices{engine, nullptr, &input};
};

TEST_F(DeviceSystemsTest, StartUpResumeSuspendAndShutdownInOrder) {
    // Start-up marks the device ready, sets the disc path, and starts the audio once.
    devices.InitSystems();
    EXPECT_TRUE(g_deviceReady);
    EXPECT_EQ(engine.GetCdPath(), "D:/");
    EXPECT_EQ(media.calls, std::vector<std::string>{"start"});

    // Resuming adds one mouse hold and acquires the input device. Suspending takes both back.
    devices.ResumeDevices();
    EXPECT_EQ(engine.GetInput().GetMouseHoldCount(), 1);
    EXPECT_TRUE(input.IsAcquired());
    devices.SuspendDevices();
    EXPECT_EQ(engine.GetInput().GetMouseHoldCount(), 0);
    EXPECT_FALSE(input.IsAcquired());

    devices.ShutdownDevice();
    EXPECT_FALSE(g_deviceReady);
    EXPECT_EQ(g_textureCache->GetDevice(), nullptr);
    // The media hooks see start, resume, suspend, stop and shutdown in that order, with stop
    // coming before shutdown.
    EXPECT_EQ(media.calls, (std::vector<std::string>{"start", "resume", "suspend", "stop", "shutdown"}));
}

TEST_F(DeviceSystemsTest, CancelAtTheSoundBoxEndsTheStartUp) {
    // A failed audio start ends the start-up before the input device is attached. A later mouse
    // hold therefore acquires nothing.
    media.startAnswer = false;
    devices.InitSystems();
    EXPECT_FALSE(g_deviceReady);
    engine.GetInput().AddMouseHold();
    EXPECT_FALSE(input.IsAcquired()); // the input device was never attached
}

TEST(DeviceSystems, WithoutInputTheStartUpEndsWithTheFatalBox) {
    CSaveFolder dir;
    CEngine engine;
    g_textureCache = std::make_unique<CTextureCache>(64);
    {
        // There is no input device, and no media hooks are installed. The inner scope destroys the
        // systems before the cache is dropped and before the log is read.
        CDeviceSystems devices(engine, nullptr, nullptr);
        devices.Graphics().SetDeviceFactory([] { return std::make_unique<platform::NullGraphicsDevice>(); });
        devices.InitSystems();
        EXPECT_FALSE(g_deviceReady);
        EXPECT_TRUE(engine.IsQuitting());
    }
    g_textureCache.reset();
    EXPECT_NE(dir.Log().find("Cannot initialize input devices.\nKorva: Cannot initialize input devices.\n\n"
                             "The game will now exit.\n"),
              std::string::npos);
}

} // namespace
