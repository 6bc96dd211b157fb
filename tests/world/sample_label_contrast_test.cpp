// The floating labels of the sample's fights against the grounds they rise
// over, as the game draws them by day on a real window (Mesa's software
// renderer under the test run's virtual display; skipped without one).
// The labels' inks are fixed: the player's blows on a foe in blue, blows
// on him in red, awards in green, passing time in white, items in yellow.
// The dark inks read on the ground itself; the pale ones on the dark
// outline the small font draws round every stroke, as a screen pixel
// beside a stroke sees it over the ground.
#include "core/entities/entity.h"
#include "runtime/graphics/world_to_screen.h"
#include "runtime/screens/text_process.h"
#include "tests/support/contrast.h"
#include "tests/world/sample_view_fixture.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Colour = SrgbColour;

struct SInk {
    const char* name;
    Colour colour;
    bool pale; // read on its outline rather than on the ground
};
// The floating messages' colour codes 0 to 4.
constexpr SInk kInks[] = {
    {"blue", {0.2, 0.2, 0.9}, false}, {"red", {1.0, 0.2, 0.2}, false},   {"green", {0.2, 1.0, 0.2}, true},
    {"white", {1.0, 1.0, 1.0}, true}, {"yellow", {0.8, 0.8, 0.2}, true},
};
constexpr double kDarkInkReads = 2.0;
constexpr double kPaleInkReads = 3.0;

// A place a fight's labels rise over: a hostile character's post, or a
// trap that strikes whoever steps on it.
struct SPlace {
    std::string level, key;
    float x, y;
};

// The ground's colour by day holds from dawn to dusk: noon stands for all.
constexpr const char* kDay = "12";

class SampleLabelContrastTest : public SampleViewTest {
protected:
    // The places of the level where its fights happen.
    std::vector<SPlace> Places(const std::string& name) {
        CLevel* const level = Enter(name, kDay);
        std::vector<SPlace> places;
        for (int i = 0; i < level->GetEntityCount(); ++i) {
            CEntity* const entity = level->GetEntityAt(i);
            const std::string key = level->GetEntityKeyAt(i);
            if (std::string(entity->GetVariable("side")->GetString()) == "hostile" ||
                key.rfind("trap_", 0) == 0)
                places.push_back({name, key, entity->GetPositionX(), entity->GetPositionY()});
        }
        return places;
    }

    // The ground a label over the place rises across (from the place to 150
    // units beyond it, 100 wide) as the level draws it by day with the
    // camera at rest on him there: its mean colour, with everything but the
    // ground hidden.
    Colour GroundUnderLabels(const SPlace& place) {
        CLevel* const level = EnterAt(place.level, kDay, place.x, place.y);
        for (int i = 0; i < level->GetEntityCount(); ++i)
            if (std::string(level->GetEntityKeyAt(i)).rfind("area", 0) != 0)
                level->GetEntityAt(i)->SetVisible(false);
        const platform::Image frame = Draw(*level);

        float left = kWidth, right = 0, top = kHeight, bottom = 0;
        for (const float dx : {-50.0f, 50.0f})
            for (const float dy : {0.0f, 150.0f}) {
                float sx = 0, sy = 0;
                WorldToScreen(*level, place.x + dx, place.y + dy, 0.0f, sx, sy);
                left = std::min(left, sx), right = std::max(right, sx);
                top = std::min(top, sy), bottom = std::max(bottom, sy);
            }
        Colour sum{};
        int count = 0;
        for (int y = std::max(0, static_cast<int>(top)); y < std::min(kHeight, static_cast<int>(bottom)); ++y)
            for (int x = std::max(0, static_cast<int>(left)); x < std::min(kWidth, static_cast<int>(right));
                 ++x) {
                const std::size_t at = (static_cast<std::size_t>(y) * frame.width + x) * 4;
                for (int c = 0; c < 3; ++c)
                    sum[c] += frame.data[at + c] / 255.0;
                ++count;
            }
        EXPECT_GT(count, 100) << place.key << " is not in view";
        for (double& c : sum)
            c /= std::max(count, 1);
        return sum;
    }
};

} // namespace

// Every ink against every ground the sample fights on, as a table: by day
// blue and red read at 2:1 or more on the ground, the pale inks at 3:1 or
// more on their outline over it.
TEST_F(SampleLabelContrastTest, EveryLabelInkReadsOnEveryGroundOfTheSamplesFightsByDay) {
    const double outline = OutlineShare(*engine->GetSmallText());
    std::vector<SPlace> places;
    for (const char* level : {"village", "meadow", "hollow"}) {
        const std::vector<SPlace> found = Places(level);
        EXPECT_FALSE(found.empty()) << level;
        places.insert(places.end(), found.begin(), found.end());
    }
    char line[256];
    std::snprintf(line, sizeof line, "outline share %.2f\n%-24s %-13s", outline, "place", "ground");
    std::string table = line;
    for (const SInk& ink : kInks)
        table += std::string(" ") + ink.name;
    for (const SInk& ink : kInks)
        if (ink.pale)
            table += std::string(" ") + ink.name + "*";
    table += "   (* on its outline; the test holds the pale inks to these)\n";
    bool readable = true;
    for (const SPlace& place : places) {
        const Colour ground = GroundUnderLabels(place);
        const Colour outlined = UnderOutline(ground, outline);
        std::snprintf(line, sizeof line, "%-24s (%3.0f,%3.0f,%3.0f)", (place.level + " " + place.key).c_str(),
                      ground[0] * 255, ground[1] * 255, ground[2] * 255);
        table += line;
        for (const SInk& ink : kInks) {
            const double ratio = Contrast(ink.colour, ground);
            readable = readable && (ink.pale || ratio >= kDarkInkReads);
            std::snprintf(line, sizeof line, " %5.2f", ratio);
            table += line;
        }
        for (const SInk& ink : kInks)
            if (ink.pale) {
                const double ratio = Contrast(ink.colour, outlined);
                readable = readable && ratio >= kPaleInkReads;
                std::snprintf(line, sizeof line, " %5.2f", ratio);
                table += line;
            }
        table += "\n";
    }
    RecordProperty("contrast", table);
    EXPECT_TRUE(readable) << table;
}
