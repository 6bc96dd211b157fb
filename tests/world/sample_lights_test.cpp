// The sample's light as the game draws it, on a real window (Mesa's
// software renderer under the test run's virtual display; skipped without
// one). Nothing the sample levels draw stays in the night's blue-black with
// no light to show it: the meadow's stones, trees and sign were drawn as
// dark blue-black blots in daylight. And a lamp or a fire by night lights a
// warm pool that fades with the distance: the village's lamps once washed
// the ground white out to their reach and stopped there at once, in blotches
// along the ground's corners.
#include "core/entities/entity.h"
#include "runtime/graphics/world_to_screen.h"
#include "tests/world/sample_view_fixture.h"
#include "world/level/level_globals.h"
#include "world/view/camera_target.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr const char* kSampleLevelNames[] = {"village", "meadow", "hollow"};
constexpr int kNightLights = 10, kLastNightLight = 49, kPlayersLight = 61;

bool InNightTint(const CEntity& entity) {
    return entity.GetRed() == kNightTintRed && entity.GetGreen() == kNightTintGreen &&
           entity.GetBlue() == kNightTintBlue;
}

// Whether an enabled light of the level that brightens what it reaches
// (type 0) reaches the entity's foot.
bool ALightReaches(const CLevel& level, const CEntity& entity) {
    for (int slot = 0; slot < CProcess::kLightSlots; ++slot) {
        if (!level.IsLightEnabled(slot) || level.GetLightType(slot) != 0)
            continue;
        const float dx = level.GetLightValue6(slot) - entity.GetPositionX();
        const float dy = level.GetLightValue7(slot) - entity.GetPositionY();
        const float dz = level.GetLightValue8(slot) - entity.GetPositionZ();
        if (std::sqrt(dx * dx + dy * dy + dz * dz) < level.GetLightValue4(slot))
            return true;
    }
    return false;
}

using Colour = std::array<double, 3>;

Colour MeanAround(const platform::Image& frame, int cx, int cy) {
    Colour sum{};
    for (int y = cy - 2; y <= cy + 2; ++y)
        for (int x = cx - 2; x <= cx + 2; ++x)
            for (int c = 0; c < 3; ++c)
                sum[c] += frame.data[(static_cast<std::size_t>(y) * frame.width + x) * 4 + c] / 25.0;
    return sum;
}

class SampleLightsTest : public SampleViewTest {
protected:
    // The level entered at the hour, its view centred on the ground point
    // (x, y) from the camera's height of the game's zoom.
    CLevel* EnterLookingAt(const char* name, const char* hour, float x, float y) {
        CLevel* const level = Enter(name, hour);
        const float z = -(Globals().GetVariable("camera_zoom")->GetFloat() + 125.0f);
        level->SetPosition(x, y + std::tan(-level->GetRotationY()) * z, z);
        return level;
    }
    // Only the level's ground, drawn in its picture's own colours: unlit,
    // white.
    static void ShowTheGroundAsItIs(CLevel& level) {
        for (int i = 0; i < level.GetEntityCount(); ++i) {
            CEntity& entity = *level.GetEntityAt(i);
            if (std::string(level.GetEntityKeyAt(i)).starts_with("area")) {
                entity.SetLit(false);
                entity.SetColor(1.0f, 1.0f, 1.0f);
            }
        }
    }
};

} // namespace

// Every thing a sample level draws that its start leaves in the night's
// blue-black is lit, and a light of the hour reaches it, by day and by
// night: else it shows as a dark blot whatever the clock says.
TEST_F(SampleLightsTest, NothingTheSampleDrawsStaysInTheNightTintWithNoLightOnIt) {
    for (const char* name : kSampleLevelNames)
        for (const char* hour : {"12", "22"}) {
            CLevel* const level = Enter(name, hour);
            int tinted = 0;
            for (int i = 0; i < level->GetEntityCount(); ++i) {
                const CEntity& entity = *level->GetEntityAt(i);
                if (!entity.IsVisible() || !entity.GetRenderer() || !InNightTint(entity))
                    continue;
                ++tinted;
                const std::string at = std::string(name) + " at " + hour + ":00: " + level->GetEntityKeyAt(i);
                EXPECT_TRUE(entity.IsLit()) << at;
                EXPECT_TRUE(ALightReaches(*level, entity)) << at;
            }
            EXPECT_GT(tinted, 0) << name << " at " << hour << ":00";
        }
}

// The meadow is flat, its ground drawn in its own colours by day and under
// the night's veil by night: its stones, trees and sign show so too, as if
// drawn plain (unlit, white), in each quarter of the meadow at noon and at
// midnight.
TEST_F(SampleLightsTest, TheMeadowsSceneryIsDrawnInItsOwnColoursByDayAndUnderTheVeilByNight) {
    constexpr float kViews[][2] = {
        {500.0f, -300.0f}, {1550.0f, -300.0f}, {500.0f, -720.0f}, {1550.0f, -720.0f}};
    for (const char* hour : {"12", "24"})
        for (const auto& view : kViews) {
            CLevel* const level = EnterLookingAt("meadow", hour, view[0], view[1]);
            level->FindPlayer()->SetVisible(false);
            const platform::Image seen = Draw(*level);
            int scenery = 0;
            for (int i = 0; i < level->GetEntityCount(); ++i)
                if (std::string(level->GetEntityKeyAt(i)).starts_with("struc")) {
                    level->GetEntityAt(i)->SetLit(false);
                    level->GetEntityAt(i)->SetColor(1.0f, 1.0f, 1.0f);
                    ++scenery;
                }
            EXPECT_GT(scenery, 0);
            const platform::Image plain = Draw(*level);
            int differing = 0;
            Colour first{};
            for (std::size_t at = 0; at < seen.data.size(); at += 4)
                for (int c = 0; c < 3; ++c)
                    if (std::abs(seen.data[at + c] - plain.data[at + c]) > 2) {
                        if (differing++ == 0)
                            first = {double(seen.data[at]), double(seen.data[at + 1]),
                                     double(seen.data[at + 2])};
                        break;
                    }
            EXPECT_EQ(differing, 0) << "at " << hour << ":00 seen from (" << view[0] << ", " << view[1]
                                    << "), first drawn (" << first[0] << ", " << first[1] << ", " << first[2]
                                    << ")";
        }
}

// By night each lamp and fire of the sample, its light alone under the
// moon, brightens the ground about its foot warmly (red more than green),
// the more the nearer, never to the ground's full colours, and fades out
// without a step, its reach's end too: seen along eight rays from its foot,
// as the share of the ground's own colour each point is drawn in.
TEST_F(SampleLightsTest, ALampOrAFireLightsAWarmPoolThatFadesByNight) {
    constexpr double kWashed = 0.97, kNoise = 0.03, kEdge = 0.06, kPool = 0.25;
    // The ground's lit corners lie this far apart.
    constexpr float kCorners = 64.0f;
    int measured = 0;
    for (const char* name : kSampleLevelNames) {
        std::vector<int> lamps; // and fires
        CLevel* level = Enter(name, "22");
        for (int slot = kNightLights; slot <= kLastNightLight; ++slot)
            // Standing by the ground, not the moon high over the level.
            if (level->IsLightEnabled(slot) && level->GetLightValue4(slot) > 0.0f &&
                level->GetLightValue0(slot) + level->GetLightValue1(slot) + level->GetLightValue2(slot) >
                    0.0f &&
                level->GetLightValue8(slot) > -500.0f)
                lamps.push_back(slot);
        const float boundX1 = level->GetVariable("boundx1")->GetFloat();
        const float boundX2 = level->GetVariable("boundx2")->GetFloat();
        const float boundY1 = level->GetVariable("boundy1")->GetFloat();
        const float boundY2 = level->GetVariable("boundy2")->GetFloat();
        for (const int lamp : lamps) {
            SCOPED_TRACE(std::string(name) + ", light " + std::to_string(lamp));
            ++measured;
            const float lx = level->GetLightValue6(lamp), ly = level->GetLightValue7(lamp);
            const float lz = level->GetLightValue8(lamp), range = level->GetLightValue4(lamp);
            // Looked at from the level's middle side, so that its reach's
            // end shows too.
            level = EnterLookingAt(name, "22", lx + (lx < (boundX1 + boundX2) / 2 ? 400.0f : -400.0f), ly);
            for (int i = 0; i < level->GetEntityCount(); ++i)
                if (!std::string(level->GetEntityKeyAt(i)).starts_with("area"))
                    level->GetEntityAt(i)->SetVisible(false);
            level->SetLightEnabled(kPlayersLight, false);
            for (const int other : lamps)
                level->SetLightEnabled(other, other == lamp);
            const platform::Image lit = Draw(*level);
            ShowTheGroundAsItIs(*level);
            const platform::Image plain = Draw(*level);

            bool beyondReach = false;
            std::vector<std::pair<float, Colour>> longest;
            for (int ray = 0; ray < 8; ++ray) {
                const float angle = static_cast<float>(ray) * 0.785398f;
                std::vector<std::pair<float, Colour>> shares;
                for (float r = 32.0f;; r += 32.0f) {
                    const float x = lx + r * std::cos(angle), y = ly + r * std::sin(angle);
                    float sx = 0.0f, sy = 0.0f;
                    WorldToScreen(*level, x, y, 0.0f, sx, sy);
                    if (x < boundX1 || x > boundX2 || y < boundY1 || y > boundY2 || sx < 3 || sy < 3 ||
                        sx > kWidth - 4 || sy > kHeight * kLevelViewHeight - 4)
                        break;
                    const Colour drawn = MeanAround(lit, int(sx), int(sy));
                    const Colour own = MeanAround(plain, int(sx), int(sy));
                    Colour share{};
                    for (int c = 0; c < 3; ++c)
                        share[c] = drawn[c] / std::max(own[c], 1.0);
                    shares.emplace_back(r, share);
                    beyondReach = beyondReach || std::hypot(r, lz) > range;
                }
                if (shares.size() < 2)
                    continue;
                for (std::size_t i = 0; i < shares.size(); ++i) {
                    const auto& [r, share] = shares[i];
                    EXPECT_FALSE(share[0] >= kWashed && share[1] >= kWashed && share[2] >= kWashed)
                        << "washed to the ground's own colours " << r << " from its foot";
                    if (i == 0)
                        continue;
                    const double before = shares[i - 1].second[0];
                    EXPECT_LE(share[0], before + kNoise) << "brighter " << r << " from its foot than nearer";
                    // Where its reach ends, on the ground's corners about it.
                    if (std::abs(std::hypot(r, lz) - range) < kCorners) {
                        EXPECT_LE(before - share[0], kEdge) << "a step " << r << " from its foot";
                    }
                }
                if (shares.size() > longest.size())
                    longest = shares;
            }
            ASSERT_FALSE(longest.empty());
            const Colour& near = longest.front().second;
            const Colour& far = longest.back().second;
            EXPECT_GE(near[0], far[0] + kPool) << "no pool";
            EXPECT_GT(near[0] - far[0], near[1] - far[1]) << "not warm";
            std::printf("%s light %d, the share of the ground's own red by the distance from its foot:", name,
                        lamp);
            for (const auto& [r, share] : longest)
                std::printf(" %.0f: %.2f", r, share[0]);
            std::printf("\n");
            EXPECT_TRUE(beyondReach) << "its reach's end is not in view";
        }
    }
    EXPECT_GE(measured, 5);
}
