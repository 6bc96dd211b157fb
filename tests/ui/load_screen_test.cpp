// The load screen: nine slots to a page with their descriptions, paging
// that wraps and is remembered, selecting with its preview, deleting, the
// slot handed to "ui", and the ways out.
#include "ui/menus/load_screen.h"

#include "core/resources/sound_cache.h"
#include "core/resources/texture_cache.h"
#include "ui/game/hud/game_ui.h"
#include "ui/menus/game_menu_screen.h"
#include "ui/menus/save_screen.h"

#include "tests/ui/slot_screen_fixture.h"

#include <filesystem>
#include <functional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace {

constexpr const char* kQuickSaveRow = "          Quick Save          ";
constexpr const char* kEmptyRow = "          -- empty --          ";

class LoadScreen : public SlotScreenTest {
protected:
    void OpenLoad() {
        Ui().GetVariable("overlay")->SetBool(true);
        Open(new CLoadScreen);
    }
};

TEST_F(LoadScreen, ListsNineSlotsToAPageWithTheirDescriptions) {
    SaveSlot("save1", "at the gate");
    SaveSlot("save3", "by the \"river\"");
    OpenLoad();
    EXPECT_EQ(Line(0), kQuickSaveRow); // no quick save, still the quick save row
    EXPECT_EQ(Line(1), "at the gate");
    EXPECT_EQ(Line(2), kEmptyRow);
    EXPECT_EQ(Line(3), "by the 'river'");
    EXPECT_EQ(Line(8), kEmptyRow);
    EXPECT_EQ(SaveId(), -1);
    EXPECT_EQ(Focus(), "slot0");
    EXPECT_FALSE(Element("slotborder").IsVisible());
    EXPECT_EQ(Element("screenshot").GetRendererName(), "data/ui/overlay/saveempty.rs");
    EXPECT_EQ(Element("title").GetRendererName(), "data/ui/overlay/load.rs");
    // Rows keep their own alpha; the page arrows stay clear through the entrance.
    EXPECT_EQ(Element("slot4").GetAlphaTarget(), 1.0f);
    EXPECT_EQ(Element("pagelefthighlight").GetAlphaTarget(), 0.0f);

    // Idle: eight numbers (two passes) and nine rows on "smalltext", nothing on "text".
    Enter();
    Tick();
    EXPECT_GT(PrintedOn("smalltext"), 0);
    EXPECT_EQ(PrintedOn("text"), 0);
}

TEST_F(LoadScreen, PagesWrapAndTheLastPageIsRememberedByBothSlotScreens) {
    SaveSlot("save90", "last page");
    SaveSlot("save9", "second page");
    OpenLoad();
    Enter();
    EnterOn("pagelefthighlight"); // from the first page to the last
    EXPECT_EQ(engine.GetVariable("saveseed")->GetInt(), 90);
    EXPECT_EQ(Line(0), "last page");
    EXPECT_EQ(Line(8), kEmptyRow);
    EXPECT_EQ(Action(), "");

    EnterOn("pagerighthighlight"); // from the last to the first
    EXPECT_EQ(engine.GetVariable("saveseed")->GetInt(), 0);
    EnterOn("pagerighthighlight");
    EXPECT_EQ(Line(0), "second page");

    // Paging drops the selection.
    EnterOn("slot0");
    EXPECT_EQ(SaveId(), 9);
    EnterOn("pagerighthighlight");
    EXPECT_EQ(SaveId(), -1);
    EXPECT_FALSE(Element("slotborder").IsVisible());
    EnterOn("pagelefthighlight");

    // A new screen, load or save, opens on the page last shown.
    Open(new CSaveScreen);
    EXPECT_EQ(Line(0), "second page");
    Open(new CLoadScreen);
    EXPECT_EQ(Line(0), "second page");
}

TEST_F(LoadScreen, AnUnusablePageFromTheConfigurationShowsTheFirstPage) {
    for (const char* seed : {"7", "-9", "99", "1000", "junk"}) {
        engine.GetVariable("saveseed")->SetString(seed);
        OpenLoad();
        EXPECT_EQ(Line(0), kQuickSaveRow) << seed;
        Enter();
        EnterOn("pagerighthighlight");
        EXPECT_EQ(engine.GetVariable("saveseed")->GetInt(), 9) << seed;
    }
}

TEST_F(LoadScreen, SelectingShowsThePreviewAndASecondPressLoadsTheSlotThroughUi) {
    SaveSlot("save2", "two", "22");
    OpenLoad();
    Enter();
    // An empty slot: selected, the empty preview, ok does nothing.
    EnterOn("slot1");
    EXPECT_EQ(SaveId(), 1);
    EXPECT_TRUE(Element("slotborder").IsVisible());
    EXPECT_EQ(Element("slotborder").GetPositionY(), -380.0f);
    EXPECT_EQ(Element("screenshot").GetRendererName(), "data/ui/overlay/saveempty.rs");
    EnterOn("okhighlight");
    EnterOn("slot1");
    EXPECT_EQ(Action(), "");

    // The quick save row without a quick save: the same.
    EnterOn("slot0");
    EXPECT_EQ(SaveId(), 0);
    EnterOn("slot0");
    EXPECT_EQ(Action(), "");

    // A saved slot: selected on the first Enter, loaded on the second.
    EnterOn("slot2");
    EXPECT_EQ(SaveId(), 2);
    EXPECT_EQ(Element("slotborder").GetPositionY(), -410.0f);
    EXPECT_EQ(Element("screenshot").GetRendererName(), "save/save2/screenshot.rs");
    EXPECT_EQ(Action(), "");
    SetFocus(Overlay(), "slot2");
    Key(kScanEnter, true);
    Tick();
    EXPECT_EQ(Action(), "okhighlight");
    Key(kScanEnter, false);
    Leave();
    EXPECT_EQ(UiText("loadgame"), "save2");
    EXPECT_TRUE(OverlayIsEmpty());
    // The overlay flag is "ui"'s own business: it loads the slot.
    EXPECT_EQ(UiText("overlay"), "1");
}

// The rows stand 30 apart and their faces less high: a click between two
// faces selects one of the two rows, never nothing, and a click on a row's
// middle selects that row.
TEST_F(LoadScreen, AClickAnywhereDownTheListSelectsARow) {
    OpenLoad();
    Enter();
    const CEntity& first = Element("slot0");
    const int x = static_cast<int>(first.GetCenterX());
    const int top = static_cast<int>(-first.GetPositionY());
    const int bottom = static_cast<int>(-Element("slot8").GetPositionY());
    int previous = 0;
    for (int y = top; y <= bottom; ++y) {
        MoveMouseTo(x, y);
        Button(0, true);
        Tick();
        Button(0, false);
        Tick();
        const int row = SaveId();
        if ((y - top) % 30 == 0) {
            EXPECT_EQ(row, (y - top) / 30) << "at " << y;
        }
        if (row == -1) {
            ADD_FAILURE() << "nothing selected at " << y;
            continue;
        }
        EXPECT_GE(row, previous) << "at " << y;
        previous = row;
        Tap(kScanEscape); // the selection dropped for the next click
        ASSERT_EQ(SaveId(), -1);
    }
}

TEST_F(LoadScreen, OkOnASavedSlotLoadsItInTheHud) {
    SaveSlot("save5", "five", "55");
    game->GetVariable("mark")->SetString("running");
    engine.AddProcess("ui", new CGameUi);
    OpenLoad();
    Enter();
    EnterOn("slot5");
    EnterOn("okhighlight");
    EXPECT_EQ(Action(), "okhighlight");
    Leave();
    // "ui" takes the request and loads once the screen is black.
    for (int i = 0; i < 30 && std::string(game->GetVariable("mark")->GetString()) != "55"; ++i)
        Tick();
    EXPECT_STREQ(game->GetVariable("mark")->GetString(), "55");
}

// A slot whose files were cut short, or whose globals hold more names than
// their table takes, is refused on the screen itself: the message line
// says so for a while, the screen stays, nothing is loaded, and the game
// never ends with the full table's box. Deleted, the slot goes.
TEST_F(LoadScreen, ADamagedSlotIsRefusedOnTheMessageLineAndTheScreenStays) {
    const std::vector<std::pair<const char*, std::function<std::string(std::string)>>> damages = {
        {"cut short", [](const std::string& whole) { return whole.substr(0, whole.size() / 2); }},
        {"past the globals table",
         [](std::string whole) {
             std::string extra;
             for (int i = 0; i < CGame::kGlobalsCapacity + 8; ++i)
                 extra += " extra" + std::to_string(i) + " \"1\"\n";
             return whole.insert(whole.rfind('}'), extra);
         }},
    };
    for (const auto& [what, damage] : damages) {
        SCOPED_TRACE(what);
        SaveSlot("save5", "five", "55");
        dir.Write("save/save5/globals.gs", damage(dir.Read("save/save5/globals.gs")));
        game->GetVariable("mark")->SetString("running");
        engine.GetVariable("msg_loaddamaged")->SetString("Damaged");
        engine.AddProcess("ui", new CGameUi);
        OpenLoad();
        Enter();
        EnterOn("slot5");
        Tick();
        const int withoutMessage = PrintedOn("smalltext");

        EnterOn("okhighlight");
        EXPECT_EQ(Action(), "");
        EXPECT_EQ(PrintedOn("smalltext"), withoutMessage + 2 * 7); // shadow and light
        EnterOn("slot5"); // a second press on the selected row: refused again
        EXPECT_EQ(Action(), "");
        EXPECT_NE(dir.Log().find("Error: saved game save5 could not be read: save/save5/globals.gs"),
                  std::string::npos);

        Tick(200);
        EXPECT_EQ(PrintedOn("smalltext"), withoutMessage);
        EXPECT_EQ(typeid(Overlay()), typeid(CLoadScreen));
        EXPECT_EQ(UiText("loadgame"), "");
        EXPECT_STREQ(game->GetVariable("mark")->GetString(), "running");
        EXPECT_FALSE(engine.IsQuitting());

        EnterOn("deletehighlight");
        EXPECT_FALSE(game->SaveSlotExists("save5"));
        EXPECT_EQ(Line(5), kEmptyRow);
        EXPECT_FALSE(engine.IsQuitting());
    }
    EXPECT_NE(dir.Log().find("save/save5/globals.gs holds more than a table of 8192 entries takes"),
              std::string::npos);
    EXPECT_EQ(dir.Log().find("Maximum CList size exceeded"), std::string::npos);
}

// A slot's preview renderer naming more pictures and sounds than their
// caches hold is left out when the slot is selected: the empty preview
// shows, and the game goes on.
TEST_F(LoadScreen, APreviewNamingMorePicturesOrSoundsThanTheCachesHoldIsLeftOut) {
    for (const char* kind : {"pictures", "sounds"}) {
        SCOPED_TRACE(kind);
        SaveSlot("save2", "two");
        const bool pictures = std::string(kind) == "pictures";
        const int count = pictures ? CTextureCache::kCapacity + 76 : CSoundCache::kCapacity + 44;
        std::string text = (pictures ? "1 " : "0 ") + std::to_string(pictures ? count : 0) + "\n";
        for (int i = 0; pictures && i < count; ++i)
            text += "\"data/textures/none" + std::to_string(i) + ".png\" 8 8 8 8 0 8 8\n";
        text += (pictures ? "0 0\n" : "1 " + std::to_string(count) + "\n");
        for (int i = 0; !pictures && i < count; ++i)
            text += "\"data/soundfx/none" + std::to_string(i) + ".wav\" 0\n";
        // The file ends after its sounds: a renderer of nothing else.
        dir.Write("save/save2/screenshot.rs", text);
        OpenLoad();
        Enter();
        EnterOn("slot2");
        EXPECT_EQ(SaveId(), 2);
        EXPECT_EQ(Element("screenshot").GetRendererName(), "data/ui/overlay/saveempty.rs");
        EXPECT_NE(dir.Log().find(
                      "The preview save/save2/screenshot.rs is left out: it names more than the caches hold"),
                  std::string::npos);
        EXPECT_FALSE(engine.IsQuitting());
        EXPECT_EQ(dir.Log().find("Maximum CList size exceeded"), std::string::npos);
        EnterOn("slot3"); // an empty slot: the screen goes on as ever
        EXPECT_EQ(SaveId(), 3);
    }
}

TEST_F(LoadScreen, DeleteRemovesTheSelectedSlotAtOnceQuickSaveIncluded) {
    SaveSlot("quicksave", "quick");
    SaveSlot("save4", "four");
    OpenLoad();
    Enter();
    EnterOn("deletehighlight"); // nothing selected: nothing deleted
    EXPECT_TRUE(game->SaveSlotExists("save4"));

    EnterOn("slot4");
    EnterOn("deletehighlight");
    EXPECT_FALSE(game->SaveSlotExists("save4"));
    EXPECT_FALSE(std::filesystem::exists("save/save4"));
    EXPECT_EQ(Line(4), kEmptyRow);
    EXPECT_EQ(SaveId(), -1);
    EXPECT_FALSE(Element("slotborder").IsVisible());
    EXPECT_EQ(Action(), "");

    EnterOn("slot0");
    EnterOn("deletehighlight");
    EXPECT_FALSE(game->SaveSlotExists("quicksave"));
    EXPECT_EQ(Line(0), kQuickSaveRow);
}

TEST_F(LoadScreen, EscapeFirstDropsTheSelectionThenCancelsToTheMainMenu) {
    SaveSlot("save1", "one");
    Ui().AddEntity("mainmenu", new CEntity(&Ui()));
    OpenLoad();
    Enter();
    EnterOn("slot1");
    ASSERT_EQ(SaveId(), 1);
    Tap(kScanEscape);
    EXPECT_EQ(SaveId(), -1);
    EXPECT_EQ(Action(), "");
    EXPECT_EQ(Element("screenshot").GetRendererName(), "data/ui/overlay/saveempty.rs");
    Tap(kScanEscape);
    EXPECT_EQ(Action(), "cancelhighlight");
    Leave();
    EXPECT_TRUE(OverlayIsEmpty());
    EXPECT_EQ(UiText("overlay"), "0");
    EXPECT_EQ(UiText("loadgame"), "");
}

TEST_F(LoadScreen, CancelInPlayReturnsToTheGameMenuOnItsLoadButton) {
    OpenLoad();
    Enter();
    EnterOn("cancelhighlight");
    Leave();
    EXPECT_EQ(typeid(Overlay()), typeid(CGameMenuScreen));
    EXPECT_EQ(Focus(), "loadgamehighlight");
    EXPECT_EQ(UiText("overlay"), "1");
}

TEST_F(LoadScreen, CloseFromOutsideClosesAfterTheFadeEvenDuringTheEntrance) {
    OpenLoad();
    Tick(3);
    Overlay().GetVariable("action")->SetString("close");
    Leave();
    EXPECT_TRUE(OverlayIsEmpty());
    EXPECT_EQ(UiText("overlay"), "0");
    EXPECT_EQ(UiText("loadgame"), "");
}

TEST_F(LoadScreen, DrawsItsElementsInTheFixedOrder) {
    CDrawRecorder recorder;
    CEntityHooks* const previous = SetEntityHooks(&recorder);
    OpenLoad();
    Overlay().Draw();
    SetEntityHooks(previous);
    const std::vector<std::string> expected{"panel",
                                            "title",
                                            "post",
                                            "deletebutton",
                                            "deletehighlight",
                                            "pageleftbutton",
                                            "pagelefthighlight",
                                            "pagerightbutton",
                                            "pagerighthighlight",
                                            "slot0",
                                            "slot1",
                                            "slot2",
                                            "slot3",
                                            "slot4",
                                            "slot5",
                                            "slot6",
                                            "slot7",
                                            "slot8",
                                            "slotborder",
                                            "okbutton",
                                            "okhighlight",
                                            "cancelbutton",
                                            "cancelhighlight",
                                            "screenshot"};
    EXPECT_EQ(recorder.drawn, expected);
}

} // namespace
