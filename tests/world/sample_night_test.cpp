// The sample levels by day and by night as the game draws them, on a real
// window (Mesa's software renderer under the test run's virtual display;
// skipped without one): at night the village's grass darkens as its
// cobbles do, also beside the square, where the light of the lamps at its
// edge once spread over half of each grass tile; the lamps' glow fades out
// from their foot; the flat meadow darkens too, and so do the crowns of the
// hollow's trees; the pointer over the level is drawn by night as by day.
#include "runtime/graphics/scene.h"
#include "runtime/graphics/world_to_screen.h"
#include "runtime/screens/cursor_process.h"
#include "tests/world/sample_view_fixture.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// The mean colour of a few pixels round a point of the ground.
using Colour = std::array<double, 3>;

// A point of the ground, or of what stands on it so many pixels above it
// on the screen.
struct SGround {
    float x, y;
    int lift = 0;
};

class SampleNightTest : public SampleViewTest {
protected:
    // The pointer's updates from the start of its pulse to its brightest.
    static constexpr int kPulseTop = 28;

    // The level entered at the hour with the player at (px, py), the camera
    // at rest on him, drawn; the colours at the ground points.
    std::vector<Colour> Seen(const char* name, const char* hour, SGround player,
                             std::initializer_list<SGround> points) {
        CLevel* const level = EnterAt(name, hour, player.x, player.y);
        const platform::Image frame = Draw(*level);
        std::vector<Colour> colours;
        for (const SGround& point : points) {
            float sx = 0.0f, sy = 0.0f;
            WorldToScreen(*level, point.x, point.y, 0.0f, sx, sy);
            const int cx = static_cast<int>(sx), cy = static_cast<int>(sy) - point.lift;
            EXPECT_TRUE(cx >= 2 && cx < kWidth - 2 && cy >= 2 && cy < kHeight - 2)
                << name << ": (" << point.x << ", " << point.y << ") is not in view";
            colours.push_back(MeanAround(frame, cx, cy));
        }
        return colours;
    }

    // Where an entity of the level stands.
    SGround PlaceOf(const char* name, const char* key) {
        const CEntity* const entity = Enter(name, "12")->FindEntity(key);
        EXPECT_NE(entity, nullptr) << key;
        return entity ? SGround{entity->GetPositionX(), entity->GetPositionY()} : SGround{};
    }

    // The level drawn so, then the pointer in the screen's middle over it
    // in the given mode, updated as the game does to the top of its pulse,
    // and what is drawn there: the brightest and the reddest pixel under it.
    // (Its colour set by the test instead, a tint the game gave it would
    // not show.)
    std::array<Colour, 2> PointerSeen(const char* name, const char* hour, SGround player, int mode) {
        auto* const pointer = dynamic_cast<CCursorProcess*>(engine->FindProcess("cursor"));
        EXPECT_NE(pointer, nullptr);
        if (!pointer)
            return {};
        CLevel* const level = EnterAt(name, hour, player.x, player.y);
        const platform::Image frame = Draw(*level, [&] {
            engine->GetInput().SetMousePosition(512, 384);
            pointer->ShowCursor();
            pointer->SetCursorMode(mode);
            // Its own pulse, from the start to the brightest.
            CCursorProcess::ResetPulse();
            for (int tick = 0; tick < kPulseTop; ++tick)
                pointer->Update();
            BeginProcessScene(*pointer);
            pointer->Draw();
            EndProcessScene();
        });
        std::array<Colour, 2> found{};
        double brightest = -1.0, reddest = -1e9;
        for (int y = kHeight / 2 - 16; y < kHeight / 2 + 16; ++y)
            for (int x = kWidth / 2 - 16; x < kWidth / 2 + 16; ++x) {
                const Colour c = MeanAround(frame, x, y, 0);
                if (c[0] + c[1] + c[2] > brightest)
                    brightest = c[0] + c[1] + c[2], found[0] = c;
                if (c[0] - c[1] > reddest)
                    reddest = c[0] - c[1], found[1] = c;
            }
        return found;
    }

private:
    // The mean colour of the pixels within `reach` of a point.
    static Colour MeanAround(const platform::Image& frame, int cx, int cy, int reach = 2) {
        Colour sum{};
        const double count = (2.0 * reach + 1) * (2.0 * reach + 1);
        for (int y = cy - reach; y <= cy + reach; ++y)
            for (int x = cx - reach; x <= cx + reach; ++x) {
                const int px = std::clamp(x, 0, kWidth - 1), py = std::clamp(y, 0, kHeight - 1);
                const std::size_t at = (static_cast<std::size_t>(py) * frame.width + px) * 4;
                for (int c = 0; c < 3; ++c)
                    sum[c] += frame.data[at + c] / count;
            }
        return sum;
    }
};

} // namespace

// Beside the square's north-east corner, on the grass, out of every
// lamp's reach (and of his own night light), the night leaves little of the
// red and green of the day, as on the cobbles.
TEST_F(SampleNightTest, TheVillagesGrassDarkensAtNightBesideTheSquare) {
    const SGround player{1300, -900};
    const SGround grass{1620, -780}, cobbles{1000, -750};
    const std::vector<Colour> day = Seen("village", "12", player, {grass, cobbles});
    const std::vector<Colour> night = Seen("village", "22", player, {grass, cobbles});
    ASSERT_EQ(day.size(), 2u);
    ASSERT_EQ(night.size(), 2u);
    EXPECT_GT(day[0][1], day[0][0] + 20.0) << "grass by day";
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "grass" : "cobbles");
        EXPECT_LT(night[i][0], 0.55 * day[i][0]);
        EXPECT_LT(night[i][1], 0.75 * day[i][1]);
    }
}

// By night a lamp's glow lies over the ground at its foot, yellow near the
// lamp and fading out further off (it once was one flat yellow disc).
TEST_F(SampleNightTest, ALampsGlowFadesOutFromItsFoot) {
    const std::vector<Colour> night = Seen("village", "22", {1300, -850}, {{1340, -650}, {1440, -650}});
    ASSERT_EQ(night.size(), 2u);
    const auto yellowness = [](const Colour& c) { return c[0] - c[2]; };
    EXPECT_GT(yellowness(night[0]), yellowness(night[1]) + 25.0);
}

// The meadow is flat, shown by its tints alone: a veil over it by night
// darkens its grass as the village's.
TEST_F(SampleNightTest, TheMeadowDarkensAtNight) {
    const SGround player{500, -500}, grass{250, -450};
    const Colour day = Seen("meadow", "12", player, {grass}).at(0);
    const Colour night = Seen("meadow", "22", player, {grass}).at(0);
    EXPECT_GT(day[1], 60.0);
    EXPECT_LT(night[0], 0.55 * day[0]);
    EXPECT_LT(night[1], 0.75 * day[1]);
}

// Out of the player's and the fire's reach, the crown of a tree by the
// hollow's road keeps by night no more of its day colour than the meadow's
// veil leaves of its grass (once it kept most of its green).
TEST_F(SampleNightTest, TheHollowsTreeCrownsDarkenAtNight) {
    const SGround tree = PlaceOf("hollow", "struc_tree5");
    const SGround player{tree.x + 288, tree.y + 80}, crown{tree.x, tree.y, 110};
    const Colour day = Seen("hollow", "12", player, {crown}).at(0);
    const Colour night = Seen("hollow", "22", player, {crown}).at(0);
    EXPECT_GT(day[1], day[0] + 40.0) << "a green crown by day";
    EXPECT_LT(night[0], 0.45 * day[0]);
    EXPECT_LT(night[1], 0.52 * day[1]);
}

// The pointer is a screen of its own: the night's lights and tints of the
// level under it do not reach it, so the arrow and the red cross are drawn
// by night as by day.
TEST_F(SampleNightTest, ThePointerIsDrawnByNightAsByDay) {
    const SGround player{1300, -900};
    for (const int mode : {0, 7}) {
        SCOPED_TRACE(mode);
        const std::array<Colour, 2> day = PointerSeen("village", "12", player, mode);
        const std::array<Colour, 2> night = PointerSeen("village", "22", player, mode);
        EXPECT_EQ(night[mode == 0 ? 0 : 1], day[mode == 0 ? 0 : 1]);
    }
    const std::array<Colour, 2> arrow = PointerSeen("village", "22", player, 0);
    EXPECT_EQ(arrow[0], (Colour{255.0, 255.0, 255.0}));
}
