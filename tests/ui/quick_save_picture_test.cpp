// The quick save's picture on the load page is the frame the screen showed
// as the game was saved: a quick save asked for while the player walks out
// through a way out waits until the next level stands, and then until its
// picture has come back from black, so that the picture shows the level it
// saves. Once it showed the black of the fade.
#include "core/entities/entity.h"
#include "core/files/files.h"
#include "core/variables/variable_table.h"
#include "platform/image/image.h"
#include "tests/support/level_triggers.h"
#include "tests/ui/drawn_game_fixture.h"
#include "tests/ui/scan_codes.h"
#include "world/game/game.h"
#include "world/level/level.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

class QuickSavePicture : public DrawnSampleGame {
protected:
    QuickSavePicture() : DrawnSampleGame("village") {}

    // How far two pictures of the frame's size lie apart: the mean of every
    // channel's difference, 0 to 255.
    static double MeanDifference(const platform::Image& a, const platform::Image& b) {
        EXPECT_EQ(a.width, b.width);
        EXPECT_EQ(a.height, b.height);
        if (a.width != b.width || a.height != b.height || a.width == 0)
            return 255.0;
        double sum = 0.0;
        long count = 0;
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x) {
                const Rgb one = PixelAt(a, x, y), two = PixelAt(b, x, y);
                for (int c = 0; c < 3; ++c)
                    sum += std::abs(one[c] - two[c]);
                count += 3;
            }
        return sum / count;
    }
    static double MeanBrightness(const platform::Image& picture) {
        platform::Image black = picture;
        std::fill(black.data.begin(), black.data.end(), 0);
        return MeanDifference(picture, black);
    }
};

} // namespace

// He walks east into the village's gate to the meadow and presses F5 while
// the picture fades out: the game is saved in the meadow, and its picture
// is the meadow as the screen shows it.
TEST_F(QuickSavePicture, AQuickSaveWhileWalkingOutShowsTheLevelItSaves) {
    CLevel& village = *Level();
    const std::vector<SLevelTrigger> gates = LevelTriggers(village, "meadow", "changelevel");
    ASSERT_EQ(gates.size(), 1u);
    CEntity& player = *village.FindPlayer();
    const float x = gates[0].x1 - 60.0f, y = gates[0].MiddleY();
    player.SetPosition(x, y, 0.0f);
    player.MoveTo(x, y, 0.0f, 1.0f, 0.0f);
    Step(10);
    device.PushKey(kScanD, true);
    for (int tick = 0; tick < 90 && Global("nextlevel").empty(); ++tick)
        Step(1);
    ASSERT_EQ(Global("nextlevel"), "meadow") << "he did not reach the way out";
    device.PushKey(kScanD, false);
    Step(3);
    device.PushKey(kScanF5, true);
    Step(1);
    device.PushKey(kScanF5, false);
    for (int tick = 0; tick < 120 && std::string(hud->GetVariable("message")->GetString()).empty(); ++tick)
        Step(1);
    ASSERT_EQ(std::string(hud->GetVariable("message")->GetString()), "Game 'Quick Save' saved");
    CVariableTable saved(CGame::kGlobalsCapacity);
    {
        const UniqueFile file = OpenFile("save/quicksave/globals.gs", "r");
        ASSERT_TRUE(file);
        saved.ReadVariableBlock(file.get());
    }
    EXPECT_EQ(std::string(saved.GetVariable("currentlevel")->GetString()), "meadow");

    platform::DecodedImage picture;
    ASSERT_EQ(platform::LoadImageFile("save/quicksave/screenshot.tga", picture), platform::ImageStatus::Ok);
    ASSERT_FALSE(picture.levels.empty());
    ASSERT_EQ(picture.levels[0].format, platform::PixelFormat::RGBA8);
    // The meadow as the screen shows it without the line: the line's count
    // is ended rather than waited out.
    hud->GetVariable("messagecount")->SetInt(0);
    Step(1);
    const platform::Image meadow = Shown();
    const double brightness = MeanBrightness(meadow);
    ASSERT_GT(brightness, 40.0) << "the meadow itself shows dark";
    EXPECT_GT(MeanBrightness(picture.levels[0]), brightness * 0.8) << "the picture is dark";
    EXPECT_LT(MeanDifference(picture.levels[0], meadow), 10.0) << "the picture is not the meadow";
}
