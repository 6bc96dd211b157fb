// The village's area map drawn on a real window (skipped without a
// display): the guards' yard in the south-east is hatched red where they
// fight whoever comes in, the ground beyond it plain.
#include "core/entities/entity.h"
#include "core/files/files.h"
#include "tests/support/globals_only_game.h"
#include "tests/ui/overlay_art_fixture.h"
#include "ui/game/screens/map_screen.h"

namespace {

// The map's drift into place.
constexpr int kMapInTicks = 25;

class MapArt : public OverlayArt {
protected:
    // The shipped maps, and a level of the village whose player stands in
    // its north-west, away from what the test looks at.
    void DrawTheVillagesMap() {
        UniqueFile file = OpenFile("data/globals.gs", "r");
        ASSERT_TRUE(file);
        globals_.GetGlobals().ReadVariableBlock(file.get());
        auto* const level = new CProcess;
        engine_->AddProcess("game", level);
        level->GetVariable("townname")->SetString("village");
        level->GetVariable("angle")->SetInt(1);
        level->GetVariable("boundx2")->SetInt(2048);
        level->GetVariable("boundy1")->SetInt(-2048);
        auto* const player = new CEntity(level);
        player->SetPosition(300.0f, -300.0f, 0.0f);
        level->AddEntity("player", player);
        DrawEntered(new CMapScreen, kMapInTicks);
    }
    CGlobalsOnlyGame globals_;
};

// Where a point of the village shows on the screen: its ground lies on the
// area map's rectangle.
float ScreenX(float x) { return 100.0f + x * 800.0f / 2048.0f; }
float ScreenY(float y) { return -(60.0f - y * 630.0f / 2048.0f); }

} // namespace

// Golden pixels (Mesa's software renderer draws the same picture every
// time): the yard's grass tinted red, a stripe of the hatch across it, and
// the grass west of the yard as green as the rest.
TEST_F(MapArt, TheGuardsYardIsHatchedRedAndTheGrassBeyondItPlain) {
    DrawTheVillagesMap();
    struct Golden {
        float x, y;
        Pixel colour;
        const char* what;
    };
    const Golden points[] = {
        {1420, -1800, {129, 118, 57}, "the yard's grass"},
        {1450, -1800, {178, 65, 37}, "a stripe of the hatch"},
        {700, -1750, {97, 140, 65}, "the grass west of the yard"},
        {1420, -1940, {103, 149, 69}, "the grass south of the yard"},
    };
    for (const Golden& point : points)
        EXPECT_EQ(At(ScreenX(point.x), ScreenY(point.y)), point.colour) << point.what;
}
