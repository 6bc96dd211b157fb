// The player as the game draws him, on a real window (Mesa's software
// renderer under the test run's virtual display; skipped without one): he
// stands as tall as a villager, his face, hair and cape show which way he
// faces, and in the sample village the sabre of the fight stance shows in
// his hand.
#include "player/player_actions.h"
#include "runtime/graphics/graphics_system.h"
#include "runtime/graphics/scene.h"
#include "runtime/graphics/world_to_screen.h"
#include "tests/runtime/scene_fixture.h"
#include "tests/support/program_window.h"
#include "tests/world/level_fixture.h"

#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <numbers>

namespace {

constexpr int kWidth = 640, kHeight = 480;
using Pixel = std::array<int, 3>;

constexpr const char* kNormalSet = "data/characters/player/armor0/normal.rs";
constexpr const char* kVillagerBody = "data/npcs/body.rs";
constexpr int kVillagerLook = 2;     // the talking villager's texture set
constexpr int kVillagerStanding = 1; // his standing animation

// The game's facing: 0 up the screen (his back to the viewer), turning
// clockwise as seen from above.
constexpr float kFacingAway = 0.0f;
constexpr float kFacingRight = 1.5f * std::numbers::pi_v<float>;
constexpr float kFacingViewer = std::numbers::pi_v<float>;
constexpr float kFacingLeft = 0.5f * std::numbers::pi_v<float>;

bool IsBlack(const Pixel& p) { return p[0] + p[1] + p[2] == 0; }
bool IsSkin(const Pixel& p) { return p[0] > 170 && p[1] > 120 && p[0] > p[2] + 45 && p[1] > p[2] + 15; }
bool IsHair(const Pixel& p) { return p[0] > 70 && p[0] > p[1] + 40 && p[1] < 90 && p[2] < 60; }
bool IsCape(const Pixel& p) { return p[1] > p[0] + 60 && p[2] > p[0] + 60; }

// The rows a figure covers on screen, top and bottom.
struct SRows {
    int top = -1, bottom = -1;
    int Height() const { return top < 0 ? 0 : bottom - top + 1; }
};

class PlayerLookTest : public LevelTest {
protected:
    void SetUp() override {
        if (!HasDisplay())
            GTEST_SKIP() << "no DISPLAY";
        ASSERT_NE(ProgramWindow(kWidth, kHeight), nullptr);
        engine->GetSettings().SetDisplaySettings(0, 0, 2, 1, 0, 0); // 640x480 windowed, 32-bit, point filter
        engine->GetSettings().SetShadowReflect(0);
        graphics_ = std::make_unique<CGraphicsSystem>(*engine, ProgramWindow(kWidth, kHeight));
        ASSERT_TRUE(graphics_->Start());
        graphics_->Resume();
        g_graphics = graphics_.get();
        SetUpScreenProcess(scene_, kWidth);
    }
    void TearDown() override {
        scene_.GetEntities().Clear();
        g_graphics = nullptr;
        if (graphics_)
            graphics_->Shutdown();
    }

    // An entity of the plain scene (black ground, one unit a pixel) at x,
    // standing on y = -40.
    CEntity* Place(const char* key, const char* renderer, float x, int animation, float facing = 0.0f) {
        CEntity* const entity = AddSquare(scene_, key, renderer, x, -40.0f);
        entity->SetAnimation(animation);
        entity->SetRotation(facing, 0.0f, 0.0f);
        return entity;
    }
    void Draw(CProcess& process) {
        graphics_->BeginFrame();
        BeginProcessScene(process);
        process.Draw();
        EndProcessScene();
        ASSERT_TRUE(graphics_->GetDevice()->ReadBackBuffer(frame_));
    }
    // The pixel at screen column x, row y (top row 0).
    Pixel At(int x, int y) const {
        const std::size_t at = (static_cast<std::size_t>(y) * frame_.width + x) * 4;
        return {frame_.data[at], frame_.data[at + 1], frame_.data[at + 2]};
    }
    // The screen column of a scene x.
    static int Column(float x) { return kWidth / 2 + static_cast<int>(x); }
    // The rows drawn within `reach` columns of x.
    SRows RowsCovered(int x, int reach) const {
        SRows rows;
        for (int y = 0; y < kHeight; ++y)
            for (int column = x - reach; column <= x + reach; ++column)
                if (!IsBlack(At(column, y))) {
                    rows.top = rows.top < 0 ? y : rows.top;
                    rows.bottom = y;
                    break;
                }
        return rows;
    }
    // How many pixels of the rows and columns around x are of a kind, and
    // their mean column.
    std::pair<int, float> Count(int x, int reach, int fromRow, int toRow,
                                const std::function<bool(const Pixel&)>& kind) const {
        int count = 0;
        float sum = 0.0f;
        for (int y = fromRow; y <= toRow; ++y)
            for (int column = x - reach; column <= x + reach; ++column)
                if (kind(At(column, y))) {
                    ++count;
                    sum += static_cast<float>(column);
                }
        return {count, count ? sum / static_cast<float>(count) : 0.0f};
    }

    CProcess scene_;
    platform::Image frame_;

private:
    std::unique_ptr<CGraphicsSystem> graphics_;
    CDrawingHooksScope hooks_;
};

} // namespace

TEST_F(PlayerLookTest, HeStandsUprightAsTallAsAVillager) {
    Place("player", kNormalSet, -60.0f, 0, kFacingViewer);
    Place("villager", kVillagerBody, 60.0f, kVillagerStanding)->SetTextureSet(kVillagerLook);
    Draw(scene_);
    const SRows player = RowsCovered(Column(-60.0f), 30);
    const SRows villager = RowsCovered(Column(60.0f), 30);
    ASSERT_GT(villager.Height(), 50);
    EXPECT_NEAR(player.Height(), villager.Height(), villager.Height() / 10)
        << "player rows " << player.top << ".." << player.bottom;
    // Both stand on their spot and rise from it.
    EXPECT_NEAR(player.bottom, villager.bottom, 4);
}

TEST_F(PlayerLookTest, HisFaceHairAndCapeShowWhichWayHeFaces) {
    CEntity* const player = Place("player", kNormalSet, 0.0f, 0);
    const int x = Column(0.0f);
    const auto drawnFacing = [&](float facing) {
        player->SetRotation(facing, 0.0f, 0.0f);
        Draw(scene_);
        return RowsCovered(x, 30);
    };

    // Seen from the front the middle of his head is his face, from behind
    // his hair; his cape covers his back.
    SRows rows = drawnFacing(kFacingViewer);
    const int eyes = rows.top + 8;
    EXPECT_TRUE(IsSkin(At(x, eyes))) << At(x, eyes)[0] << " " << At(x, eyes)[1] << " " << At(x, eyes)[2];
    const int capeFront = Count(x, 4, rows.top + 16, rows.top + 40, IsCape).first;
    rows = drawnFacing(kFacingAway);
    EXPECT_TRUE(IsHair(At(x, eyes))) << At(x, eyes)[0] << " " << At(x, eyes)[1] << " " << At(x, eyes)[2];
    EXPECT_GT(Count(x, 4, rows.top + 16, rows.top + 40, IsCape).first, capeFront + 50);

    // Side on, his face is on the side he faces and his hair behind it.
    for (const auto& [facing, sign] : {std::pair{kFacingRight, 1.0f}, std::pair{kFacingLeft, -1.0f}}) {
        rows = drawnFacing(facing);
        const auto [skin, skinAt] = Count(x, 12, rows.top, rows.top + 14, IsSkin);
        const auto [hair, hairAt] = Count(x, 12, rows.top, rows.top + 14, IsHair);
        ASSERT_GT(skin, 8) << facing;
        ASSERT_GT(hair, 8) << facing;
        EXPECT_GT(sign * (skinAt - hairAt), 1.5f) << facing;
    }
}

// The sabre is gear drawn over him at his spot, on his frame: in the fight
// stance its steel shows beside his hand, and none before he draws it.
TEST_F(PlayerLookTest, InTheVillageTheFightStanceShowsTheSabreInHisHand) {
    std::filesystem::create_symlink(SourcePath("data/levels/village.ls"),
                                    dir.Path() / "data/levels/village.ls");
    ReadShippedGlobals(); // the sabre, the bow and the jerkin
    SetGlobals({{"player_present", "1"},
                {"player_directory", "data/characters/player/"},
                {"camera_zoom", "320"},
                {"time_hour", "12"},
                {"spawnx", "0"}});
    CLevel* const level = EnterLevel("data/levels/village.ls");
    CEntity* const player = level->FindPlayer();
    const auto steelAroundHim = [&] {
        for (int i = 0; i < 5; ++i)
            level->Update();
        Draw(*level);
        float x = 0.0f, y = 0.0f;
        WorldToScreen(*level, player->GetPositionX(), player->GetPositionY(), 0.0f, x, y);
        const auto steel = [](const Pixel& p) { return p[2] > 150 && p[2] >= p[0] && p[1] > 140; };
        return Count(static_cast<int>(x), 30, static_cast<int>(y) - 75, static_cast<int>(y), steel).first;
    };
    EXPECT_EQ(steelAroundHim(), 0);
    ASSERT_TRUE(SetPlayerAction(*level, kPlayerChangeStance));
    for (int i = 0; i < 40 && Global("state_detail") != "stance"; ++i)
        level->Update();
    ASSERT_EQ(Global("state"), "fighting");
    EXPECT_GT(steelAroundHim(), 12);
}
