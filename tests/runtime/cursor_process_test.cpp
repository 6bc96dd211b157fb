/*
 * Checks the cursor process. It loads its cursor, held-item and flame entities hidden, and maps
 * the virtual mouse onto a 1024 by 768 space centred on the origin. Its colour pulses on a
 * thirty-tick cycle kept in a static counter. Modes choose the animation frame and the flame. The
 * held item from the game's globals is shown while an "inventory" or "status" overlay is open and
 * glides toward a corner during a cutscene or dialogue. Timed effect entities count down and are
 * removed.
 */
#include "core/entities/entity.h"
#include "core/resources/renderer.h"
#include "core/variables/variable.h"
#include "runtime/screens/cursor_process.h"
#include "tests/runtime/screen_process_fixture.h"

#include <string>
#include <vector>

namespace {

// A cursor process that keeps what it would print in "smalltext".
class CPrintingCursor : public CCursorProcess {
public:
    struct Print {
        float x, y;
        std::string text;
        float red, green, blue;
    };
    std::vector<Print> prints;

protected:
    // Records each count instead of drawing it in "smalltext".
    void PrintCount(float x, float y, const std::string& text, float red, float green, float blue) override {
        prints.push_back({x, y, text, red, green, blue});
    }
};

// A plain "overlay" process stands for the open screen through its "name" variable. The held item
// and count are the globals of a CGlobalsOnlyGame, which NoGameMeansNothingHeld restores with
// SetScriptGame.
class CursorProcess : public ScreenProcessTest {
protected:
    CursorProcess() {
        // The pulse is read through a static accessor and would otherwise carry over from the
        // previous test.
        CCursorProcess::ResetPulse();
        cursor = new CPrintingCursor;
        engine.AddProcess("cursor", cursor);
        overlay = new CProcess;
        engine.AddProcess("overlay", overlay);
    }
    CEntity& Cursor() { return *cursor->FindEntity("cursor"); }
    CEntity& Item() { return *cursor->FindEntity("cursor_item"); }
    void Ticks(int count) {
        for (int i = 0; i < count; ++i)
            cursor->Update();
    }
    void Hold(const char* item, int count) {
        game.GetGlobals().GetVariable("cursor_item")->SetString(item);
        game.GetGlobals().GetVariable("cursor_count")->SetInt(count);
    }

    CGlobalsOnlyGame game;
    CPrintingCursor* cursor = nullptr;
    CProcess* overlay = nullptr;
};

} // namespace

TEST_F(CursorProcess, LoadsItsEntitiesInactive) {
    EXPECT_EQ(cursor->GetPositionZ(), -512.0f);
    EXPECT_EQ(Cursor().GetRendererName(), "data/misc/cursor.rs");
    ASSERT_NE(Cursor().GetRenderer(), nullptr);
    EXPECT_EQ(Cursor().GetAnimationTable().size(), 10u); // one per cursor mode
    EXPECT_FALSE(Cursor().IsVisible());
    EXPECT_FALSE(Item().IsVisible());
    CEntity& fire = *cursor->FindEntity("cursorfire1");
    EXPECT_EQ(fire.GetRendererName(), "data/misc/fightfire.rs");
    EXPECT_NE(fire.GetRenderer(), nullptr);
    EXPECT_FLOAT_EQ(fire.GetAlpha(), 0.7f);
    EXPECT_FALSE(fire.IsVisible());
}

// x = mx - 512 and y = 384 - my; for example (1023, 767) maps to (511, -383).
TEST_F(CursorProcess, FollowsTheVirtualMouse) {
    const struct {
        int mx, my;
        float x, y;
    } cases[] = {{0, 0, -512.0f, 384.0f}, {512, 384, 0.0f, 0.0f}, {1023, 767, 511.0f, -383.0f}};
    for (const auto& c : cases) {
        engine.GetInput().SetMousePosition(c.mx, c.my);
        Ticks(1);
        EXPECT_EQ(Cursor().GetPositionX(), c.x);
        EXPECT_EQ(Cursor().GetPositionY(), c.y);
        // The picking rule gives the same point in the cursor's own space.
        float gx = 0, gy = 0;
        EXPECT_TRUE(CCursorProcess::GetGroundPoint(*cursor, gx, gy));
        EXPECT_FLOAT_EQ(gx, c.x);
        EXPECT_FLOAT_EQ(gy, c.y);
    }
}

// Once SetView has changed the view so that the mouse at (100, 300) lies outside it, the call
// returns false and leaves its outputs alone: x stays 7.
TEST_F(CursorProcess, GroundPointOutsideTheViewIsRefused) {
    cursor->SetView(0.5f, 0.0f, 0.5f, 1.0f, 0.75f);
    engine.GetInput().SetMousePosition(100, 300);
    float x = 7, y = 7;
    EXPECT_FALSE(CCursorProcess::GetGroundPoint(*cursor, x, y));
    EXPECT_EQ(x, 7.0f);
}

// Red is 0.5 at tick 10 and still at tick 15, back to 1.0 by tick 25, and the pulse counter is 0
// again at 30 before dimming resumes. In mode 8 the counter stops and the colour set by hand is
// kept.
TEST_F(CursorProcess, DimsAndBrightensInAThirtyTickCycle) {
    Ticks(10);
    EXPECT_FLOAT_EQ(Cursor().GetRed(), 0.5f);
    Ticks(5);
    EXPECT_FLOAT_EQ(Cursor().GetRed(), 0.5f);
    Ticks(10);
    EXPECT_FLOAT_EQ(Cursor().GetRed(), 1.0f);
    Ticks(5);
    EXPECT_EQ(CCursorProcess::GetPulse(), 0);
    Ticks(3);
    EXPECT_LT(Cursor().GetRed(), 1.0f);

    // An invalid target keeps its look: no pulse at all.
    cursor->SetCursorMode(8);
    Cursor().SetColor(1.0f, 0.0f, 0.0f);
    const int pulse = CCursorProcess::GetPulse();
    Ticks(30);
    EXPECT_EQ(Cursor().GetRed(), 1.0f);
    EXPECT_EQ(Cursor().GetGreen(), 0.0f);
    EXPECT_EQ(CCursorProcess::GetPulse(), pulse);
}

// Mode 4 shows frame 4, but mode 9 shows frame 3 plus the flame. The flame follows the mouse:
// (600, 400) maps to (88, -16). Mode 6 hides the flame and keeps the colour, and mode 0 resets it
// to white.
TEST_F(CursorProcess, ModesChooseAnimationsAndTheFlame) {
    CEntity& fire = *cursor->FindEntity("cursorfire1");
    cursor->SetCursorMode(4);
    EXPECT_EQ(cursor->GetCursorFrame(), 4);
    cursor->SetCursorMode(9);
    EXPECT_EQ(cursor->GetCursorFrame(), 3);
    EXPECT_TRUE(fire.IsVisible());
    engine.GetInput().SetMousePosition(600, 400);
    Ticks(1);
    EXPECT_EQ(fire.GetPositionX(), 88.0f);
    EXPECT_EQ(fire.GetPositionY(), -16.0f);

    Cursor().SetColor(0.2f, 0.2f, 0.2f);
    cursor->SetCursorMode(6); // keeps the colour
    EXPECT_FALSE(fire.IsVisible());
    EXPECT_EQ(Cursor().GetRed(), 0.2f);
    cursor->SetCursorMode(0);
    EXPECT_EQ(Cursor().GetRed(), 1.0f);

    cursor->ShowCursor();
    EXPECT_TRUE(Cursor().IsVisible());
    cursor->HideCursor();
    EXPECT_FALSE(Cursor().IsVisible());
}

// The item's renderer is data/items/examine/<item>.rs. At mouse (612, 284) the item sits at (100,
// 100) with scale 0.6. A count of 0 hides it even in the inventory.
TEST_F(CursorProcess, HeldItemShowsOnlyInTheInventoryAndStatusOverlays) {
    Hold("gem", 1);
    engine.GetInput().SetMousePosition(612, 284);
    Ticks(1);
    EXPECT_FALSE(Item().IsVisible()); // the overlay has no name: no screen open

    for (const char* name : {"inventory", "status"}) {
        overlay->GetVariable("name")->SetString(name);
        Ticks(1);
        EXPECT_TRUE(Item().IsVisible()) << name;
        EXPECT_EQ(Item().GetRendererName(), "data/items/examine/gem.rs");
        EXPECT_FLOAT_EQ(Item().GetPositionX(), 100.0f);
        EXPECT_FLOAT_EQ(Item().GetPositionY(), 100.0f);
        EXPECT_FLOAT_EQ(Item().GetScaleX(), 0.6f);
    }
    EXPECT_TRUE(cursor->prints.empty()); // a single item has no number

    overlay->GetVariable("name")->SetString("journal");
    Ticks(1);
    EXPECT_FALSE(Item().IsVisible());

    overlay->GetVariable("name")->SetString("inventory");
    Hold("gem", 0);
    Ticks(1);
    EXPECT_FALSE(Item().IsVisible());
}

TEST_F(CursorProcess, CountAboveOneIsPrintedWithAShadow) {
    overlay->GetVariable("name")->SetString("inventory");
    Hold("gem", 12);
    engine.GetInput().SetMousePosition(512, 384);
    Ticks(1);
    ASSERT_EQ(cursor->prints.size(), 2u);
    const float cx = Item().GetCenterX();
    const float cy = Item().GetCenterY();
    EXPECT_EQ(cursor->prints[0].text, "12");
    EXPECT_EQ(cursor->prints[0].x, cx + 16.0f);
    EXPECT_EQ(cursor->prints[0].y, cy - 16.0f);
    EXPECT_EQ(cursor->prints[0].red + cursor->prints[0].green + cursor->prints[0].blue, 0.0f);
    EXPECT_EQ(cursor->prints[1].x, cx + 15.0f);
    EXPECT_EQ(cursor->prints[1].y, cy - 15.0f);
    EXPECT_FLOAT_EQ(cursor->prints[1].blue, 0.8f);
}

// With no script game nothing is held. The fixture's game is set back so the teardown sees the
// same game as setup.
TEST_F(CursorProcess, NoGameMeansNothingHeld) {
    overlay->GetVariable("name")->SetString("inventory");
    Hold("gem", 3);
    SetScriptGame(nullptr);
    Ticks(1);
    EXPECT_FALSE(Item().IsVisible());
    SetScriptGame(&game);
}

// An entity "cutscene" in process "game", or a visible "dialogue" in "ui", sends the item toward
// (-470, 340). Without either, the item goes straight back to the mouse centre, as the
// hidden-dialogue tick shows. Eight ticks are enough to arrive.
TEST_F(CursorProcess, HeldItemGlidesToTheCornerDuringACutsceneOrDialogue) {
    overlay->GetVariable("name")->SetString("status");
    Hold("gem", 1);
    engine.GetInput().SetMousePosition(512, 384);
    Ticks(1);

    auto* const level = new CProcess;
    engine.AddProcess("game", level);
    level->AddEntity("cutscene", new CEntity(level));
    Ticks(1);
    // A seventh of the way from the centre toward (-470, 340).
    EXPECT_NEAR(Item().GetPositionX(), -470.0f / 7.0f, 0.01f);
    EXPECT_NEAR(Item().GetPositionY(), 340.0f / 7.0f, 0.01f);
    level->RemoveEntity("cutscene");

    auto* const ui = new CProcess;
    engine.AddProcess("ui", ui);
    auto* const dialogue = new CEntity(ui);
    ui->AddEntity("dialogue", dialogue);
    dialogue->SetAlpha(0.0f);
    Ticks(1);
    EXPECT_EQ(Item().GetPositionX(), 0.0f); // a hidden dialogue changes nothing
    dialogue->SetAlpha(0.5f);
    Ticks(8);
    EXPECT_NEAR(Item().GetPositionX(), -470.0f, 0.01f);
    EXPECT_NEAR(Item().GetPositionY(), 340.0f, 0.01f);
}

// "sfxSpark" is counted down one per tick, from 3 to 1 after two ticks, and is removed on the
// third; "zzz" keeps its timer.
TEST_F(CursorProcess, EffectsCountDownAndGo) {
    auto* const spark = new CEntity(cursor);
    spark->GetVariable("timer")->SetInt(3);
    cursor->AddEntity("sfxSpark", spark);
    auto* const other = new CEntity(cursor);
    other->GetVariable("timer")->SetInt(1);
    cursor->AddEntity("zzz", other); // not an effect: its timer is left alone
    Ticks(2);
    ASSERT_NE(cursor->FindEntity("sfxSpark"), nullptr);
    EXPECT_EQ(spark->GetVariable("timer")->GetInt(), 1);
    Ticks(1);
    EXPECT_EQ(cursor->FindEntity("sfxSpark"), nullptr);
    EXPECT_EQ(other->GetVariable("timer")->GetInt(), 1);
}
