// The sample levels by day and by night as the game draws them, on a real
// window (Mesa's software renderer under the test run's virtual display;
// skipped without one): at night the village's grass darkens as its
// cobbles do, also beside the square, where the light of the lamps at its
// edge once spread over half of each grass tile; the lamps' glow fades out
// from their foot; and the flat meadow darkens too.
#include "runtime/graphics/world_to_screen.h"
#include "tests/world/sample_view_fixture.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// The mean colour of a few pixels round a point of the ground.
using Colour = std::array<double, 3>;

struct SGround {
    float x, y;
};

class SampleNightTest : public SampleViewTest {
protected:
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
            const int cx = static_cast<int>(sx), cy = static_cast<int>(sy);
            EXPECT_TRUE(cx >= 2 && cx < kWidth - 2 && cy >= 2 && cy < kHeight - 2)
                << name << ": (" << point.x << ", " << point.y << ") is not in view";
            Colour sum{};
            for (int y = cy - 2; y <= cy + 2; ++y)
                for (int x = cx - 2; x <= cx + 2; ++x) {
                    const int px = std::clamp(x, 0, kWidth - 1), py = std::clamp(y, 0, kHeight - 1);
                    const std::size_t at = (static_cast<std::size_t>(py) * frame.width + px) * 4;
                    for (int c = 0; c < 3; ++c)
                        sum[c] += frame.data[at + c] / 25.0;
                }
            colours.push_back(sum);
        }
        return colours;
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
