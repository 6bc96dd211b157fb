// The examine screen run tick by tick on the real standard processes,
// headless, driven by the level's variables as the game drives it.
#include "core/entities/entity.h"
#include "core/entity_hooks.h"
#include "core/resources/renderer_cache.h"
#include "core/resources/resource_caches.h"
#include "core/resources/texture.h"
#include "core/resources/texture_cache.h"
#include "core/variables/variable.h"
#include "platform/input_device.h"
#include "runtime/engine.h"
#include "runtime/screens/standard_processes.h"
#include "runtime/screens/text_process.h"
#include "runtime/graphics/world_to_screen.h"
#include "tests/ui/screen_fixture.h"
#include "ui/game/screens/examine_screen.h"
#include "tests/ui/scan_codes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

class Examine : public CStandardScreens {
protected:
    // The standard screens get a factory for their examine slot, and each call of it builds a
    // fresh CExamineScreen.
    Examine() : CStandardScreens({.examine = []() -> CProcess* { return new CExamineScreen; }}) {}

    CProcess& Screen() { return *engine.FindProcess("examine"); }
    // Level variables live on the "game" process. These helpers dereference what they find without
    // checking, so a missing process, variable or entity crashes the test rather than failing it.
    CVariable& Level(const char* name) { return *engine.FindProcess("game")->GetVariable(name); }
    bool Shown(const char* name) { return Screen().FindEntity(name)->IsVisible(); }
    int Index() { return Screen().GetVariable("index")->GetInt(); }

    // Sets every game variable the screen reads, with one description per page. Open(3), for
    // example, fills examine_desc0 to examine_desc2. One tick then lets the screen take them in.
    void Open(int pages, const char* stats = "") {
        Level("examine").SetString("data/items/examine/gem.rs");
        Level("examine_name").SetString("Gem");
        Level("examine_pages").SetInt(pages);
        for (int i = 0; i < pages; ++i)
            Level(("examine_desc" + std::to_string(i)).c_str()).SetString("page");
        Level("examine_stats").SetString(stats);
        Tick();
    }
    // A click of the first button at a point of the screen's space.
    void ClickAt(float x, float y) {
        // Turns a point in the screen's space into a mouse position, shifting x and flipping y.
        // Tracing (240, -195): x is 240 + 512 = 752 and y is 384 + 195 + 1 = 580.
        engine.GetInput().SetMousePosition(static_cast<int>(x) + 512, 384 - static_cast<int>(y) + 1);
        // The small move event gets a tick of its own, so the cursor has moved before the button
        // goes down.
        device.PushMouse({platform::MouseEvent::Kind::MoveY, -1, false});
        Tick();
        // Press and release fall on separate ticks, so each click takes three ticks in all.
        device.PushMouse({platform::MouseEvent::Kind::Button, 0, true});
        Tick();
        device.PushMouse({platform::MouseEvent::Kind::Button, 0, false});
        Tick();
    }
};

} // namespace

TEST_F(Examine, PageButtonsShowOnlyWhereThereIsAPageToTurnTo) {
    Open(3);
    EXPECT_TRUE(Level("pauseplayer").IsTrue());
    EXPECT_FALSE(Shown("examineprevbutton"));
    EXPECT_TRUE(Shown("examinenextbutton"));

    // In these tests the next button sits at (240, -195) and the previous button at (180, -195).
    ClickAt(240.0f, -195.0f); // next
    EXPECT_EQ(Index(), 1);
    EXPECT_TRUE(Shown("examineprevbutton"));
    EXPECT_TRUE(Shown("examinenextbutton"));

    ClickAt(240.0f, -195.0f);
    EXPECT_EQ(Index(), 2);
    EXPECT_TRUE(Shown("examineprevbutton"));
    EXPECT_FALSE(Shown("examinenextbutton"));
    ClickAt(240.0f, -195.0f); // hidden on the last page: nothing
    EXPECT_EQ(Index(), 2);

    ClickAt(180.0f, -195.0f); // previous
    EXPECT_EQ(Index(), 1);
}

TEST_F(Examine, NoPagesLeaveTheIndexBelowZeroAndBothButtonsHidden) {
    Open(0);
    // With zero pages the index stays at -1, below the first page.
    EXPECT_EQ(Index(), -1);
    EXPECT_FALSE(Shown("examineprevbutton"));
    EXPECT_FALSE(Shown("examinenextbutton"));
    Tick();
    // Showing no page makes no variable for it.
    EXPECT_EQ(engine.FindProcess("game")->FindVariable("examine_desc-1"), nullptr);
    Level("examine").SetString(""); // closed: the index starts again at 0
    Tick();
    // A single page has nowhere to turn to, so both buttons stay hidden.
    Open(1);
    EXPECT_FALSE(Shown("examineprevbutton"));
    EXPECT_FALSE(Shown("examinenextbutton"));
}

TEST_F(Examine, EscapeClosesFreesThePlayerAndThePanelFadesOut) {
    // Set before opening, so the screen sees it on its first tick; with it, the portrait's green
    // comes out at 0.2.
    Level("examine_red").SetBool(true);
    Open(2);
    EXPECT_FLOAT_EQ(Screen().FindEntity("examineportrait")->GetGreen(), 0.2f);
    // Ten ticks give the panel time to fade in to full alpha.
    for (int i = 0; i < 10; ++i)
        Tick();
    EXPECT_FLOAT_EQ(Screen().FindEntity("examine")->GetAlpha(), 1.0f);

    device.PushKey(kScanEscape, true);
    // The key's press and its release fall on separate ticks.
    Tick();
    device.PushKey(kScanEscape, false);
    Tick();
    EXPECT_TRUE(Level("examine").IsEmpty());
    EXPECT_FALSE(Level("examine_red").IsTrue());
    EXPECT_FALSE(Level("pauseplayer").IsTrue());
    for (int i = 0; i < 10; ++i)
        Tick();
    EXPECT_FLOAT_EQ(Screen().FindEntity("examine")->GetAlpha(), 0.0f);
    // Closing puts the index back to 0 for the next look.
    EXPECT_EQ(Index(), 0);
}

// What drawing asks of the textures, installed while it lives: the set of
// every entity drawn (seen, not transparent) is wanted.
class CTextureWanter : public CEntityHooks {
public:
    // Installs itself as the entity hooks and keeps the hooks it replaced, so that the destructor
    // can put them back.
    CTextureWanter() : previous_(SetEntityHooks(this)) {}
    ~CTextureWanter() override { SetEntityHooks(previous_); }
    void DrawEntity(CProcess&, CEntity& entity) override {
        // Only entities that are visible and have an alpha above zero ask for their textures.
        if (entity.IsVisible() && entity.GetAlpha() > 0.0f)
            entity.RequestTextureSet();
    }

private:
    CEntityHooks* const previous_;
};

// The screen lives for the whole run: the pictures of the panel and of the
// last item looked at must not stay loaded after it.
TEST_F(Examine, TheClosedScreenLetsGoOfItsPicturesOnceFadedOut) {
    const char* const portrait = "data/items/examine/gem.rs";
    // Lives for the whole test, so every Screen().Draw() call marks the textures of what is drawn.
    const CTextureWanter wanter;
    const auto drawnTicks = [&](int count) {
        for (int i = 0; i < count; ++i) {
            // Use counts are cleared before each tick, so a texture counts as wanted only if that
            // tick's draw asked for it.
            g_textureCache->ResetUseCounts();
            Tick();
            Screen().Draw();
        }
    };
    const auto wanted = [](const char* texture) {
        CTexture* const found = g_textureCache->FindTexture(texture);
        return found && found->IsWanted();
    };
    Open(1);
    drawnTicks(10);
    ASSERT_NE(g_rendererCache->FindRenderer(portrait), nullptr);
    EXPECT_TRUE(wanted("data/ui/game/examine.png"));
    EXPECT_TRUE(wanted("data/items/examine/gem.png"));

    Level("examine").SetString("");
    drawnTicks(1);
    // One tick after closing, the portrait keeps its renderer, because the panel has not faded out
    // yet.
    EXPECT_EQ(Screen().FindEntity("examineportrait")->GetRendererName(), portrait) << "gone before the fade";
    drawnTicks(10);
    EXPECT_FALSE(wanted("data/ui/game/examine.png"));
    EXPECT_FALSE(wanted("data/items/examine/gem.png"));
    // Once the fade is over, the portrait lets go of its renderer, and purging the caches then
    // drops it.
    EXPECT_EQ(Screen().FindEntity("examineportrait")->GetRenderer(), nullptr);
    PurgeResourceCaches();
    EXPECT_EQ(g_rendererCache->FindRenderer(portrait), nullptr);

    Open(1); // and they come back for the next look
    drawnTicks(2);
    EXPECT_TRUE(wanted("data/ui/game/examine.png"));
    EXPECT_TRUE(wanted("data/items/examine/gem.png"));
}

TEST_F(Examine, TheNameMovesUpForStatisticsAndThePanelAsideForTheInventory) {
    // A dynamic_cast to a reference throws if the "text" process is some other kind of process.
    auto& large = dynamic_cast<CTextProcess&>(*engine.FindProcess("text"));
    const auto nameHeight = [&] {
        // The starting value of -1e9 stands unless a glyph has been printed; otherwise the result
        // is the highest y of any printed glyph.
        float top = -1e9f;
        for (int i = 0; i < large.GetPrintedCount(); ++i)
            top = std::max(top, large.GetGlyphEntity(i)->GetPositionY());
        return top;
    };
    Open(1);
    const float plain = nameHeight();
    Open(1, "Damage 4");
    EXPECT_GT(nameHeight(), plain);

    EXPECT_EQ(Screen().GetPositionX(), 0.0f);
    // With "inventory" named on the overlay, the screen moves 100 to the right, and it comes back
    // to 0 once the name is cleared.
    engine.FindProcess("overlay")->GetVariable("name")->SetString("inventory");
    Tick();
    EXPECT_EQ(Screen().GetPositionX(), 100.0f);
    engine.FindProcess("overlay")->GetVariable("name")->SetString("");
    Tick();
    EXPECT_EQ(Screen().GetPositionX(), 0.0f);
}
