// The character screen's sample art drawn on a real window (skipped without
// a display): the stats panel, the body figure with its equipment slots and
// the inventory half each where the screen places them, and, drawn over the
// HUD as the program draws it, the attribute rows on the plate's parchment
// and the figure clear of the dashboard.
#include "tests/support/globals_only_game.h"
#include "tests/ui/overlay_art_fixture.h"
#include "ui/game/hud/game_ui.h"
#include "ui/game/inventory/inventory_screen.h"

#include <utility>

namespace {

// The heights the stats panel gives its attribute rows.
constexpr float kStatRows[] = {-188.0f, -270.0f, -345.0f, -424.0f};

} // namespace

// The character screen slides instead of swinging: once both halves have
// arrived, the stats plate with its attribute rows stands at the left, the
// body figure in the middle with the slots of the helm, the armour and the
// boots on its head, chest and shins and the weapons' slots beside its
// hands, and the inventory box with the belt over its top rows and the trash
// below it at the right. The life parts show the colour of their condition
// (none kept here: badly hurt, red), also through the slots on the figure.
TEST_F(OverlayArt, TheCharacterScreenStandsInItsThreeParts) {
    DrawEntered(new CInventoryScreen);
    const auto parchment = [](const Pixel& p) {
        return p[0] > 170 && p[1] > 150 && p[2] > 90 && p[2] < p[0] - 40;
    };
    const auto gold = [](const Pixel& p) { return p[0] > 190 && p[1] > 150 && p[2] < 140; };
    const auto dark = [](const Pixel& p) { return !IsBlack(p) && p[0] < 70 && p[1] < 70 && p[2] < 80; };
    const auto wood = [](const Pixel& p) { return p[0] > p[1] && p[1] > p[2] && p[0] < 130 && p[0] > 40; };
    EXPECT_TRUE(parchment(At(60, -300))); // the stats plate
    EXPECT_TRUE(dark(At(100, -600)));     // the board where the light read-outs are printed
    for (const float y : kStatRows)
        EXPECT_TRUE(dark(At(165, y - 14))) << y; // each attribute's value box
    for (const auto& [x, y] : {std::pair{540.0f, -110.0f},
                               {540.0f, -290.0f},
                               {470.0f, -250.0f},
                               {515.0f, -400.0f},
                               {565.0f, -430.0f}}) {
        const Pixel figure = At(x, y); // head (in its slot), torso, an arm and the legs
        EXPECT_GT(figure[0], 180) << x << " " << y;
        EXPECT_LT(figure[1], 100) << x << " " << y;
    }
    for (const auto& [x, y] : {std::pair{540.0f, -123.0f},
                               {418.0f, -340.0f},
                               {540.0f, -480.0f},
                               {662.0f, -340.0f},
                               {540.0f, -232.0f}})
        EXPECT_TRUE(gold(At(x - 30, y))) << x << " " << y; // a slot frame's edge
    EXPECT_TRUE(dark(At(785, -165)));                      // the first slot's well
    EXPECT_TRUE(wood(At(805, -300)));                      // the box between the wells
    EXPECT_TRUE(gold(At(865, -141)));                      // the belt's top edge
    EXPECT_TRUE(wood(At(928, -560)));                      // the trash basket
    EXPECT_TRUE(IsBlack(At(360, -740)));                   // nothing between the plate and the figure
}

namespace {

// The screen over the HUD of a new player, one frame as the program draws
// the two.
class CharacterScreenOverHud : public OverlayArt {
protected:
    void DrawOverTheHud() {
        auto* const hud = new CGameUi;
        engine_->AddProcess("ui", hud);
        for (int i = 0; i < 90; ++i)
            hud->Update();
        auto* const screen = new CInventoryScreen;
        engine_->AddProcess("overlay", screen);
        for (int i = 0; i < kArtSwingInTicks + 1; ++i)
            screen->Update();
        DrawProcesses({hud, screen});
    }
    CGlobalsOnlyGame globals_;
};

} // namespace

// Golden pixels (Mesa's software renderer draws the same picture every
// time): each attribute row ends on the parchment, which shows between its
// end and the plate's wooden frame; the figure's feet stand above the
// dashboard, whose skill tab and belt wells show under it as the HUD draws
// them.
TEST_F(CharacterScreenOverHud, ThePlatesStayOnTheParchmentAndTheFigureAboveTheDashboard) {
    DrawOverTheHud();
    struct Golden {
        float x, y;
        Pixel colour;
        const char* what;
    };
    const Pixel parchment{206, 186, 140}, woven{197, 176, 132};
    const Golden points[] = {
        {326, -202, {46, 52, 64}, "strength's name field"},
        {335, -202, parchment, "parchment after strength's row"},
        {340, -202, {80, 53, 33}, "the plate's frame"},
        {326, -284, {47, 52, 64}, "agility's name field"},
        {335, -284, parchment, "parchment after agility's row"},
        {340, -284, {63, 42, 26}, "the plate's frame"},
        {326, -359, {47, 52, 64}, "constitution's name field"},
        {335, -359, parchment, "parchment after constitution's row"},
        {340, -359, {59, 38, 24}, "the plate's frame"},
        {326, -438, {47, 52, 64}, "wisdom's name field"},
        {335, -438, woven, "parchment after wisdom's row"},
        {340, -438, {87, 58, 36}, "the plate's frame"},
        {540, -512, {24, 24, 31}, "the figure between its feet"},
        {540, -534, {0, 0, 0}, "nothing between the feet and the skill tab"},
        {517, -600, {214, 196, 158}, "the skill tab"},
        {488.5f, -684, {24, 26, 32}, "the fifth belt well"},
        {528, -684, {24, 26, 32}, "the sixth belt well"},
        {567.5f, -684, {24, 26, 32}, "the seventh belt well"},
    };
    for (const Golden& point : points)
        EXPECT_EQ(At(point.x, point.y), point.colour) << point.what << " at " << point.x << ", " << point.y;
}
