// The sample's ways out against what the ground shows, in a new game played
// with the keys: each way out of a level lies where a road drawn on the
// ground runs into it, the road leads up to it unbroken, and walking along
// it leads out; where a road reaches the level's west or east edge,
// walking along it toward the edge leads out before the walk ends. Once
// the village's way to the meadow was a spot of bare grass below the east
// signpost, while the road on the map and the signpost led on to the
// level's east edge, where walking did nothing.
#include "core/entities/entity.h"
#include "core/resources/renderer.h"
#include "core/resources/texture.h"
#include "platform/image/image.h"
#include "runtime/engine_input.h"
#include "runtime/key_bindings.h"
#include "runtime/key_names.h"
#include "runtime/screens/fader_process.h"
#include "tests/support/level_triggers.h"
#include "tests/ui/sample_game_fixture.h"
#include "world/level/level.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// A walk starts this far inside the level from the way out or the edge
// it leads to, and has this many ticks to get there.
constexpr float kWalkFrom = 240.0f;
constexpr int kLongestWalk = 150;
// The ground is looked at this often along a row.
constexpr float kLookStep = 4.0f;

class SampleWaysOut : public SampleGameTest {
protected:
    SampleWaysOut() {
        // Nobody to come for him or stand in his way.
        CLevel& level = *Level();
        for (int i = level.GetEntityCount() - 1; i >= 0; --i)
            if (std::string(level.GetEntityKeyAt(i)).starts_with("npc"))
                level.RemoveEntity(level.GetEntityKeyAt(i));
        Ticks(40); // the new game's fade from black
        FindPlainGround();
    }

    // A ground tile's picture and where it lies.
    struct STile {
        const platform::Image* picture = nullptr;
        float x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f;
    };
    const platform::Image* Picture(const CEntity& tile) {
        const CRenderer* const renderer = tile.GetRenderer();
        const CTexture* const texture = renderer ? renderer->GetTexture(tile.GetTextureSet(), 0) : nullptr;
        if (!texture)
            return nullptr;
        auto [at, made] = pictures_.try_emplace(texture->GetName());
        if (made) {
            platform::DecodedImage image;
            EXPECT_EQ(platform::LoadImageFile(texture->GetName(), image), platform::ImageStatus::Ok)
                << texture->GetName();
            if (!image.levels.empty() && image.levels[0].format == platform::PixelFormat::RGBA8)
                at->second = image.levels[0];
        }
        return at->second.width > 0 ? &at->second : nullptr;
    }
    // The plain ground: the picture most of the level's tiles show.
    void FindPlainGround() {
        std::map<const platform::Image*, int> counts;
        for (int i = 0; i < Level()->GetEntityCount(); ++i)
            if (std::string(Level()->GetEntityKeyAt(i)).starts_with("area"))
                ++counts[Picture(*Level()->GetEntityAt(i))];
        for (const auto& [picture, count] : counts)
            if (picture && (!plain_ || count > counts[plain_]))
                plain_ = picture;
        ASSERT_NE(plain_, nullptr) << "the level has no ground";
    }
    std::optional<STile> TileAt(float x, float y) {
        for (int i = 0; i < Level()->GetEntityCount(); ++i) {
            const CEntity& tile = *Level()->GetEntityAt(i);
            if (!std::string(Level()->GetEntityKeyAt(i)).starts_with("area") || x < tile.GetBoundX1() ||
                x >= tile.GetBoundX2() || y <= tile.GetBoundY1() || y > tile.GetBoundY2())
                continue;
            if (const platform::Image* const picture = Picture(tile))
                return STile{picture, tile.GetBoundX1(), tile.GetBoundY1(), tile.GetBoundX2(),
                             tile.GetBoundY2()};
        }
        return std::nullopt;
    }
    // Whether something is drawn on the ground at the point: the tile's
    // picture shows there other than the plain ground does (a road, a wall;
    // its picture's top row lies along the tile's north edge).
    bool DrawnAt(float x, float y) {
        const std::optional<STile> tile = TileAt(x, y);
        if (!tile || tile->picture->width != plain_->width || tile->picture->height != plain_->height)
            return tile.has_value();
        const int px =
            std::min(tile->picture->width - 1,
                     static_cast<int>((x - tile->x1) / (tile->x2 - tile->x1) * tile->picture->width));
        const int py =
            std::min(tile->picture->height - 1,
                     static_cast<int>((tile->y2 - y) / (tile->y2 - tile->y1) * tile->picture->height));
        const std::size_t at = (static_cast<std::size_t>(py) * tile->picture->width + px) * 4;
        for (int c = 0; c < 3; ++c)
            if (tile->picture->data[at + c] != plain_->data[at + c])
                return true;
        return false;
    }

    // The key bound to the action goes down or up.
    void Key(int action, bool down) {
        const int code = engine->GetInput().GetKeyBinding(action);
        ASSERT_GE(code, kKeyCodeFirstScanCode);
        device.PushKey(code - kKeyCodeFirstScanCode, down);
    }
    // He walks from (x, y) with the key held until a way out takes him, or
    // the walk ends: the level he is taken to ("" for none). The level
    // stays, ready for the next walk.
    std::string WalkFrom(float x, float y, int action) {
        CEntity& player = *Level()->FindPlayer();
        player.SetPosition(x, y, 0.0f);
        player.MoveTo(x, y, 0.0f, 1.0f, 0.0f);
        Ticks(2);
        Key(action, true);
        std::string to;
        for (int tick = 0; tick < kLongestWalk && to.empty(); ++tick) {
            Ticks(1);
            to = Global("nextlevel");
        }
        Key(action, false);
        // Back where he started, out of the way out, and the change called off.
        player.SetPosition(x, y, 0.0f);
        player.MoveTo(x, y, 0.0f, 1.0f, 0.0f);
        SetGlobal("nextlevel", "");
        Level()->GetVariable("pauseplayer")->SetBool(false);
        if (auto* const fader = dynamic_cast<CFaderProcess*>(engine->FindProcess("allfader")))
            fader->StartFade(1.0f, 1.0f);
        Ticks(2);
        return to;
    }

    std::map<std::string, platform::Image> pictures_;
    const platform::Image* plain_ = nullptr;
};

} // namespace

TEST_P(SampleWaysOut, EachWayOutLiesAtTheRoadDrawnIntoItAndWalkingTheRoadsLeadsOut) {
    CLevel& level = *Level();
    const float west = level.GetVariable("boundx1")->GetFloat(),
                east = level.GetVariable("boundx2")->GetFloat();
    const float top = level.GetVariable("boundy2")->GetFloat(),
                bottom = level.GetVariable("boundy1")->GetFloat();
    const std::vector<SLevelTrigger> ways = LevelTriggers(level, {}, "changelevel");
    ASSERT_FALSE(ways.empty());
    for (const SLevelTrigger& way : ways) {
        // He comes to it from the level's side of it, along its middle row.
        const bool byWest = way.MiddleX() - west < east - way.MiddleX();
        const float y = way.MiddleY();
        const float into = byWest ? way.x2 : way.x1;
        const float from = byWest ? into + kWalkFrom : into - kWalkFrom;
        EXPECT_TRUE(DrawnAt(way.MiddleX(), y)) << "nothing is drawn at the way to " << way.description;
        std::optional<float> breaks;
        for (float x = std::min(from, into); x <= std::max(from, into) && !breaks; x += kLookStep)
            if (!DrawnAt(x, y))
                breaks = x;
        EXPECT_FALSE(breaks) << "the road to " << way.description << " breaks off at " << *breaks << ", "
                             << y;
        EXPECT_EQ(WalkFrom(from, y, byWest ? kActionMoveLeft : kActionMoveRight), way.description)
            << "walking from " << from << ", " << y;
    }
    // Each road that reaches the west or the east edge: along the middle of
    // each stretch of the edge where it is drawn, toward the edge.
    int edges = 0;
    for (const bool atWest : {true, false}) {
        const float edge = atWest ? west + 2.0f : east - 2.0f;
        std::vector<std::pair<float, float>> stretches;
        for (float y = top - 2.0f; y >= bottom + 2.0f; y -= kLookStep) {
            if (!DrawnAt(edge, y))
                continue;
            if (stretches.empty() || stretches.back().second - y > kLookStep)
                stretches.emplace_back(y, y);
            stretches.back().second = y;
        }
        for (const auto& [from, to] : stretches) {
            const float y = (from + to) / 2.0f;
            const float x = atWest ? west + kWalkFrom : east - kWalkFrom;
            ++edges;
            EXPECT_NE(WalkFrom(x, y, atWest ? kActionMoveLeft : kActionMoveRight), "")
                << "the road at the " << (atWest ? "west" : "east") << " edge, " << y << ", leads nowhere";
        }
    }
    std::printf("%s: %zu ways out, %d roads to an edge\n", GetParam(), ways.size(), edges);
}

INSTANTIATE_TEST_SUITE_P(Levels, SampleWaysOut, ::testing::Values("village", "meadow", "hollow"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });
