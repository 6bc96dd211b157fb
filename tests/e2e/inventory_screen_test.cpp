// The inventory and character screen in the real program: in a new game I
// opens it (its stats plate and inventory box show in the window's
// pixels) and Escape closes it again.
#include "tests/e2e/program_fixture.h"

#include <optional>

namespace {

// A point of the 1024 x 768 screen frame in the 640 x 480 window.
int WindowX(float x) { return static_cast<int>(x * 640.0f / 1024.0f); }
int WindowY(float y) { return static_cast<int>(-y * 480.0f / 768.0f); }

class InventoryScreenProgramTest : public ProgramTest {
protected:
    // The parchment of the stats plate, at two heights of its face.
    bool PlateShows(unsigned long window) {
        for (const float y : {-300.0f, -470.0f}) {
            const int red = ColourAt(window, WindowX(60), WindowY(y), 0);
            const int green = ColourAt(window, WindowX(60), WindowY(y), 1);
            const int blue = ColourAt(window, WindowX(60), WindowY(y), 2);
            if (!(red > 170 && green > 150 && blue > 90 && blue < red - 40))
                return false;
        }
        return true;
    }
    // The gold edge of the belt over the inventory box's top rows.
    bool BeltShows(unsigned long window) {
        const int red = ColourAt(window, WindowX(865), WindowY(-141), 0);
        const int blue = ColourAt(window, WindowX(865), WindowY(-141), 2);
        return red > 190 && blue < 140;
    }
};

} // namespace

TEST_F(InventoryScreenProgramTest, IOpensTheInventoryScreenAndEscapeClosesIt) {
    dir_.Write("save/config.ini",
               "DisplayResolution = 0\nDisplayMode = 0\n{\n vid_logo \"1\"\n vid_prologue \"1\"\n}\n");
    CKorvaProcess program;
    ASSERT_TRUE(program.Started());
    const std::optional<X11WindowInfo> window = WaitForWindowOfSize(program, 640, 480);
    ASSERT_TRUE(window);
    ASSERT_TRUE(WaitForOpenMainMenu(window->id)) << "the main menu did not open";
    ASSERT_TRUE(StartNewGame(window->id)) << "no game was started";
    // The level fades in; give it a moment (two seconds of the game's
    // time) to take keys.
    ASSERT_TRUE(WaitForFrames(60));
    EXPECT_FALSE(PlateShows(window->id));

    // A slow start (a sanitizer build) may still be fading the level in and
    // drop the first key: I goes again until the screen shows.
    ASSERT_TRUE(SendKeysUntil(window->id, "i", [&] {
        return PlateShows(window->id) && BeltShows(window->id);
    })) << "the inventory screen did not open";

    ASSERT_TRUE(SendKeys(window->id, "Escape"));
    EXPECT_TRUE(WaitShown([&] { return !PlateShows(window->id) && !BeltShows(window->id); }))
        << "Escape did not close the inventory screen";
    EXPECT_TRUE(program.IsRunning());
}
