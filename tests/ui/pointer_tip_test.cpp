// The pointer as the sample game draws it: the arrow's tip stands on the
// pixel where a click lands. A click acts at the pointer's hot spot (the
// virtual mouse, 1024 x 768 from the top left); the arrow once began a
// pixel of its picture to the right of and below it, its white a few
// pixels further, so a click on the tip of what one saw fell short of it.
#include "core/entities/entity.h"
#include "runtime/screens/cursor_process.h"
#include "tests/ui/drawn_game_fixture.h"

namespace {

class PointerTip : public DrawnSampleGame {
protected:
    PointerTip() : DrawnSampleGame("village") {}
};

TEST_F(PointerTip, TheArrowsTipIsDrawnOnThePixelWhereAClickLands) {
    CCursorProcess& cursor = *engine->GetCursor();
    // The new game's picture has come up from black.
    Step(60);
    // Mouse points and the 640 x 480 screen's pixel under each: the frame
    // of the virtual mouse scaled by 0.625.
    struct SPoint {
        int mouseX, mouseY, pixelX, pixelY;
    };
    for (const SPoint point : {SPoint{256, 192, 160, 120}, SPoint{768, 576, 480, 360}}) {
        SCOPED_TRACE(std::to_string(point.mouseX) + ", " + std::to_string(point.mouseY));
        engine->GetInput().SetMousePosition(point.mouseX, point.mouseY);
        Step();
        ASSERT_EQ(cursor.GetCursorFrame(), 0) << "the plain arrow";
        const platform::Image shown = Redrawn();
        cursor.HideCursor();
        const platform::Image bare = Redrawn();
        cursor.ShowCursor();

        // The tip: the arrow's black edge, whatever its pulse.
        EXPECT_EQ(PixelAt(shown, point.pixelX, point.pixelY), (Rgb{0, 0, 0}));
        // Nothing of the arrow left of it or above it.
        for (const auto& [dx, dy] : {std::pair{-1, 0}, std::pair{0, -1}, std::pair{-1, -1}})
            EXPECT_EQ(PixelAt(shown, point.pixelX + dx, point.pixelY + dy),
                      PixelAt(bare, point.pixelX + dx, point.pixelY + dy))
                << dx << ", " << dy;
        // Its white (grey while it dims) begins within three pixels below
        // the tip.
        bool white = false;
        for (int dy = 1; dy <= 3; ++dy) {
            const Rgb pixel = PixelAt(shown, point.pixelX + 1, point.pixelY + dy);
            white = white || (pixel[0] > 100 && pixel[0] == pixel[1] && pixel[1] == pixel[2] &&
                              pixel != PixelAt(bare, point.pixelX + 1, point.pixelY + dy));
        }
        EXPECT_TRUE(white);
    }
}

} // namespace
