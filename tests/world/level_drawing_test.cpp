// The level's drawing, recorded by the null graphics device: the order from
// back to front, floor reflections, the faint second drawing of characters
// and items on tilted levels, the debug walls, and the texture wants
// around the view (under the loading screen, and one set a frame ahead).
#include "tests/world/level_fixture.h"

#include "tests/core/entity_fixture.h"
#include "world/view/wall_lines.h"

#include "core/resources/renderer.h"
#include "core/resources/texture.h"
#include "platform/graphics/null_graphics_device.h"
#include "runtime/graphics/graphics_system.h"
#include "runtime/screens/loading_process.h"
#include "tests/runtime/scene_fixture.h"
#include "world/level/level_globals.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

class LevelDrawingTest : public LevelTest {
protected:
    LevelDrawingTest() {
        graphics_ = std::make_unique<CGraphicsSystem>(*engine, nullptr);
        graphics_->SetDeviceFactory([this] {
            auto device = std::make_unique<platform::NullGraphicsDevice>();
            device_ = device.get();
            return device;
        });
        EXPECT_TRUE(graphics_->Start());
        g_graphics = graphics_.get();
        engine->GetSettings().SetShadowReflect(0);
        level = EnterLevel();
        // Only what a test places is drawn.
        while (level->GetEntityCount() > 0)
            level->RemoveEntity(std::string(level->GetEntityKeyAt(0)));
    }
    ~LevelDrawingTest() override {
        if (level)
            while (level->GetEntityCount() > 0)
                level->RemoveEntity(std::string(level->GetEntityKeyAt(0)));
        g_graphics = nullptr;
        graphics_->Shutdown();
    }

    // The middle of the view on the ground.
    std::pair<float, float> ViewMiddle() const {
        return {level->GetPositionX(),
                level->GetPositionY() - std::tan(GetCameraTilt()) * level->GetPositionZ()};
    }
    CEntity* Place(const std::string& key, float dx, float dy, float z = 0.0f,
                   const char* renderer = "data/models/test_crate.rs") {
        auto* const entity = new CEntity(level);
        level->AddEntity(key, entity);
        entity->SetRenderer(renderer);
        const auto [x, y] = ViewMiddle();
        entity->SetPosition(x + dx, y + dy, z);
        return entity;
    }
    void DrawFrame() {
        device_->draws.clear();
        level->Draw();
    }
    // Where each textured draw put its model, relative to the view's middle.
    std::vector<std::pair<float, float>> DrawnAt() const {
        std::vector<std::pair<float, float>> at;
        const auto [x, y] = ViewMiddle();
        for (const auto& draw : device_->draws)
            if (!draw.coloured)
                at.emplace_back(std::round(draw.world.m[3][0] - x), std::round(draw.world.m[3][1] - y));
        return at;
    }

    CLevel* level = nullptr;
    platform::NullGraphicsDevice* device_ = nullptr;

private:
    CDrawingHooksScope hooks_;
    std::unique_ptr<CGraphicsSystem> graphics_;
};

using Points = std::vector<std::pair<float, float>>;

} // namespace

TEST_F(LevelDrawingTest, EntitiesAreDrawnFromBackToFront) {
    Place("obj_front", 0, -100);
    Place("obj_right", 10, 0);
    Place("obj_left", -10, 0);
    Place("obj_top", 0, 100);
    Place("zz_floor", 0, -50);
    Place("area_floor", 0, -60);
    Place("struc_beyond", 0, 200, 5.0f);
    // Far outside the view: not drawn.
    Place("obj_away", 5000, 0);
    DrawFrame();
    EXPECT_EQ(DrawnAt(), (Points{{0, 200}, {0, -60}, {0, 100}, {-10, 0}, {10, 0}, {0, -50}, {0, -100}}));
}

TEST_F(LevelDrawingTest, TiltedLevelsDrawCharactersAndItemsAgainFaintly) {
    level->GetVariable("angle")->SetInt(1);
    level->StartLevel();
    Place("obj_pillar", 0, -20);
    CEntity* const npc = Place("npc_walker", 0, 0);
    npc->FadeAlpha(0.5f, 0.05f);
    Place("item_ring", 30, 0);
    DrawFrame();
    ASSERT_EQ(device_->draws.size(), 5u);
    // The second drawings come last, in the same order, at 0.4 of the
    // entity's alpha.
    EXPECT_EQ(DrawnAt()[3], (std::pair<float, float>{0, 0}));
    EXPECT_EQ(device_->draws[3].textureFactor >> 24, 102u);
    EXPECT_EQ(DrawnAt()[4], (std::pair<float, float>{30, 0}));
    EXPECT_EQ(device_->draws[4].textureFactor >> 24, 102u);
    EXPECT_EQ(npc->GetAlpha(), 1.0f);
    EXPECT_EQ(npc->GetAlphaTarget(), 0.5f);
    EXPECT_EQ(npc->GetAlphaStep(), 0.05f);

    level->GetVariable("angle")->SetInt(0);
    level->StartLevel();
    DrawFrame();
    EXPECT_EQ(device_->draws.size(), 3u);
}

TEST_F(LevelDrawingTest, FloorReflectionsNeedTheSettingAndTheLevelsWish) {
    level->GetVariable("reflect_on")->SetBool(true);
    level->SetReflection(0.0f, -400.0f, 0.0f);
    CEntity* const mirrored = Place("npc_mirrored", 0, 0);
    mirrored->SetReflects(true);
    Place("struc_beyond", 0, 50, 5.0f);
    DrawFrame();
    EXPECT_EQ(device_->draws.size(), 2u);

    engine->GetSettings().SetShadowReflect(1);
    DrawFrame();
    ASSERT_EQ(device_->draws.size(), 3u);
    // Beyond the floor, then the reflection, then what stands on the floor.
    EXPECT_EQ(DrawnAt()[0], (std::pair<float, float>{0, 50}));
    EXPECT_EQ(DrawnAt()[2], (std::pair<float, float>{0, 0}));
}

TEST_F(LevelDrawingTest, WallsAndSectionsAreDrawnForDevelopers) {
    Place("obj_box", 0, 0);
    SetGlobals({{"draw_walls", "1"}});
    DrawFrame();
    ASSERT_EQ(device_->draws.size(), 2u);
    EXPECT_TRUE(device_->draws[1].coloured);
    EXPECT_EQ(device_->draws[1].count, 4);
    EXPECT_EQ(level->GetDebugVertexCount(), 0);

    SetGlobals({{"draw_walls", "0"}, {"draw_sections", "1"}});
    for (const auto& [name, value] : NamedValues{{"boundx1", "0"}, {"boundx2", "400"}, {"boundy1", "-200"}})
        level->GetVariable(name)->SetString(value);
    DrawFrame();
    // Ten columns and five rows of the path grid's cells.
    EXPECT_EQ(device_->draws.back().count, 15);
}

// The list of debug lines holds 511 lines, while a slot's renderer may
// hold a million walls and a level thousands of entities showing it: no
// wall is looked at once the list is full, and the same lines are drawn.
TEST_F(LevelDrawingTest, WallsAreLookedAtOnlyWhileTheDebugLinesHaveRoom) {
    constexpr int kWalls = 400;
    std::vector<std::string> walls;
    for (int i = 0; i < kWalls; ++i)
        walls.push_back(std::to_string(i) + " 0 " + std::to_string(i) + " 10 0");
    dir.Write("data/walls.rs", WalledRenderer("0 0 400 10", walls));
    std::vector<CEntity*> list;
    for (int i = 0; i < 3; ++i)
        list.push_back(
            Place("struc" + std::to_string(i), 0, 20.0f * static_cast<float>(i), 0.0f, "data/walls.rs"));
    const float y0 = list[0]->GetPositionY();

    const int looked = AddWallLines(*level, list);
    constexpr int kLines = CProcess::kDebugVertices / 2 - 1;
    EXPECT_LE(looked, kLines + 1);
    ASSERT_EQ(level->GetDebugVertexCount(), 2 * kLines);
    // The last entity's walls first, then the next one's, as far as they fit.
    const CProcess::DebugVertex* const vertices = level->GetDebugVertices();
    for (int line = 0; line < kLines; ++line) {
        const int entity = line < kWalls ? 2 : 1;
        const int wall = line % kWalls;
        EXPECT_FLOAT_EQ(vertices[2 * line].x, list[0]->GetPositionX() + static_cast<float>(wall)) << line;
        EXPECT_FLOAT_EQ(vertices[2 * line].y, y0 + 20.0f * static_cast<float>(entity)) << line;
        EXPECT_FLOAT_EQ(vertices[2 * line + 1].y, y0 + 20.0f * static_cast<float>(entity) + 10.0f) << line;
    }
}

TEST_F(LevelDrawingTest, UnderTheLoadingScreenOnlyTexturesAreWanted) {
    CEntity* const near = Place("obj_near", 0, 0);
    WriteSolidTexture("data/far.tga", 8, 1, 2, 3);
    WriteSquareRenderer("data/far.rs", "data/far.tga", 4, 0);
    CEntity* const far = Place("obj_far", 20000, 0, 0.0f, "data/far.rs");
    far->RequestTextureSet();
    auto* const loading = dynamic_cast<CLoadingProcess*>(engine->FindProcess("loading"));
    loading->ResetProgress();
    engine->UpdateProcesses();
    ASSERT_TRUE(IsLoadingPictureVisible());
    DrawFrame();
    EXPECT_TRUE(device_->draws.empty());
    EXPECT_TRUE(near->GetRenderer()->GetTexture(0, 0)->IsWanted());
    EXPECT_FALSE(far->GetRenderer()->GetTexture(0, 0)->IsWanted());
}

TEST_F(LevelDrawingTest, OneMoreTextureSetAFrameIsPulledInNearestFirst) {
    const float half = 2.0f * -level->GetPositionZ();
    std::vector<CEntity*> waiting;
    for (int i = 0; i < 3; ++i) {
        const std::string name = "waiting" + std::to_string(i);
        WriteSolidTexture("data/" + name + ".tga", 8, 10, 20, static_cast<std::uint8_t>(i));
        WriteSquareRenderer("data/" + name + ".rs", "data/" + name + ".tga", 4, 0);
        // Just outside the drawn area, further each time.
        waiting.push_back(Place("obj_" + name, 0.7f * half + 10.0f + 100.0f * static_cast<float>(2 - i), 0,
                                0.0f, ("data/" + name + ".rs").c_str()));
    }
    const auto wanted = [&](int i) { return waiting[i]->GetRenderer()->GetTexture(0, 0)->IsWanted(); };
    DrawFrame();
    EXPECT_TRUE(device_->draws.empty());
    EXPECT_TRUE(wanted(2));
    EXPECT_FALSE(wanted(1));
    EXPECT_FALSE(wanted(0));
    // Once it is read, the next one follows.
    waiting[2]->GetRenderer()->GetTexture(0, 0)->Load();
    DrawFrame();
    EXPECT_TRUE(wanted(1));
    EXPECT_FALSE(wanted(0));
}
