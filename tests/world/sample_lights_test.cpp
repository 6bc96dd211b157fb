// The sample's light as the game draws it, on a real window (Mesa's
// software renderer under the test run's virtual display; skipped without
// one). Nothing the sample levels draw stays in the night's blue-black with
// no light to show it: the meadow's stones, trees and sign were drawn as
// dark blue-black blots in daylight.
#include "core/entities/entity.h"
#include "tests/world/sample_view_fixture.h"
#include "world/level/level_globals.h"

#include <array>
#include <cmath>
#include <string>

namespace {

constexpr const char* kSampleLevels[] = {"village", "meadow", "hollow"};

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
};

} // namespace

// Every thing a sample level draws that its start leaves in the night's
// blue-black is lit, and a light of the hour reaches it, by day and by
// night: else it shows as a dark blot whatever the clock says.
TEST_F(SampleLightsTest, NothingTheSampleDrawsStaysInTheNightTintWithNoLightOnIt) {
    for (const char* name : kSampleLevels)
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
