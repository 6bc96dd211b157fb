// The save screen: a description typed on the engine's text line for the
// selected slot, the request handed to the HUD, the quick save slot, Enter
// confirming the slot being described, and the ways out, none of which
// leaves the text line on the screen's variable.
#include "runtime/key_bindings.h"
#include "ui/menus/save_screen.h"

#include "ui/game/hud/game_ui.h"
#include "ui/menus/game_menu_screen.h"
#include "runtime/key_names.h"

#include "tests/ui/slot_screen_fixture.h"

#include <string>
#include <typeinfo>

namespace {

// Adds save-screen helpers on top of SlotScreenTest. Each test opens the screen afresh; some add
// the HUD process first.
class SaveScreen : public SlotScreenTest {
protected:
    // Raises the interface's overlay flag before opening, as the other overlay tests do, so the
    // screen opens as an overlay.
    void OpenSave() {
        Ui().GetVariable("overlay")->SetBool(true);
        Open(new CSaveScreen);
    }
    // Feeds characters one at a time through the engine's text line, as a player would, so the
    // line's length limit applies to each character.
    void Type(const std::string& text) {
        for (const char c : text)
            engine.GetInput().InsertChar(c);
    }
    std::string Description() { return Overlay().GetVariable("savedescription")->GetString(); }
    // Compares pointers, not text, so it is true only when the text line edits the screen
    // variable's own string rather than a copy with the same contents.
    bool LineOnDescription() {
        return engine.GetInput().GetInputLine() == Overlay().GetVariable("savedescription")->GetString();
    }
};

TEST_F(SaveScreen, TypedDescriptionIsSavedByTheHudAndReadBackThroughTheGame) {
    // Without the HUD process the save request is only written and never carried out, so tests
    // that read back a save add it first.
    engine.AddProcess("ui", new CGameUi);
    OpenSave();
    // Row 0 is the quick save slot, with blanks padding its label on both sides.
    EXPECT_EQ(Line(0), "        Quick Save        ");
    EXPECT_EQ(Element("title").GetRendererName(), "data/ui/overlay/save.rs");
    Enter();
    EnterOn("slot3");
    EXPECT_EQ(SaveId(), 3);
    EXPECT_EQ(Description(), "");
    ASSERT_TRUE(LineOnDescription());

    // 31 characters fit; the 32nd is refused.
    Type("by the old mill, before sunset!");
    Type("X");
    EXPECT_EQ(Description(), "by the old mill, before sunset!");
    // The rejected X leaves the cursor after the 31st character.
    EXPECT_EQ(engine.GetInput().GetInputCursor(), 31);
    Tick(); // the row shows the description being typed
    EnterOn("okhighlight");
    EXPECT_EQ(engine.GetInput().GetInputLine(), nullptr);
    EXPECT_EQ(UiText("savegame"), "save3");
    EXPECT_EQ(UiText("savegamedescription"), "by the old mill, before sunset!");
    // The HUD carries out the request only after the overlay has closed and a tick has passed.
    // That tick also clears the request.
    EXPECT_FALSE(game->SaveSlotExists("save3")); // not while the overlay is open
    Leave();
    EXPECT_TRUE(OverlayIsEmpty());
    Tick();
    EXPECT_EQ(game->ReadSaveDescription("save3"), "by the old mill, before sunset!");
    EXPECT_EQ(UiText("savegame"), "");

    // The next visit lists it; selecting it loads its description to edit.
    OpenSave();
    // Row n of the list shows the description of save n.
    EXPECT_EQ(Line(3), "by the old mill, before sunset!");
    Enter();
    EnterOn("slot3");
    EXPECT_EQ(Description(), "by the old mill, before sunset!");
    // A loaded description puts the cursor at its end.
    EXPECT_EQ(engine.GetInput().GetInputCursor(), 31);
}

TEST_F(SaveScreen, OkOverwritesAnExistingSaveWithoutAQuestion) {
    SaveSlot("save1", "old one", "old");
    engine.AddProcess("ui", new CGameUi);
    OpenSave();
    Enter();
    EnterOn("slot1");
    EXPECT_EQ(Description(), "old one");
    // Three backspaces take "one" off "old one" and leave "old " with its blank. Typing "new" then
    // gives "old new".
    engine.GetInput().Backspace();
    engine.GetInput().Backspace();
    engine.GetInput().Backspace();
    Type("new");
    // Set before confirming, "new" is what the save holds. Loading must restore it over "running".
    game->GetVariable("mark")->SetString("new");
    EnterOn("okhighlight");
    Leave();
    Tick();
    EXPECT_EQ(game->ReadSaveDescription("save1"), "old new");
    game->GetVariable("mark")->SetString("running");
    ASSERT_TRUE(game->LoadGame("save1"));
    EXPECT_STREQ(game->GetVariable("mark")->GetString(), "new");
}

TEST_F(SaveScreen, ALongerStoredDescriptionIsShownWholeAndOnlyShortened) {
    const std::string long40 = "a description of forty characters, whole";
    ASSERT_EQ(long40.size(), 40u);
    SaveSlot("save5", long40);
    engine.AddProcess("ui", new CGameUi);
    OpenSave();
    Enter();
    EnterOn("slot5");
    EXPECT_EQ(Description(), long40);
    // The cursor stops at 32, not at the end of the 40 characters, and further typing is refused.
    EXPECT_EQ(engine.GetInput().GetInputCursor(), 32);
    Type("X");
    EXPECT_EQ(Description(), long40);
    // Shortened below 31 characters, it takes typing again.
    for (int i = 0; i < 10; ++i)
        engine.GetInput().Backspace();
    // From cursor 32, ten backspaces remove characters 22 to 31 and leave 30. X makes 31 and Y is
    // refused: 22 + 1 + 8 = 31 characters.
    Type("XY");
    EXPECT_EQ(Description(), long40.substr(0, 22) + "X" + long40.substr(32));
    EXPECT_EQ(Description().size(), 31u);

    // Confirmed whole, it is stored whole.
    Overlay().GetVariable("savedescription")->SetString(long40);
    EnterOn("okhighlight");
    Leave();
    Tick();
    EXPECT_EQ(game->ReadSaveDescription("save5"), long40);
}

TEST_F(SaveScreen, QuickSaveRowSavesAsQuickSaveWithoutATextLine) {
    OpenSave();
    Enter();
    EnterOn("slot0");
    EXPECT_EQ(SaveId(), 0);
    EXPECT_EQ(engine.GetInput().GetInputLine(), nullptr);
    // The quick save row opens no text line. A second press on the already selected row confirms
    // it.
    EnterOn("slot0"); // the second press confirms the selected row
    EXPECT_EQ(Action(), "okhighlight");
    EXPECT_EQ(UiText("savegame"), "quicksave");
    EXPECT_EQ(UiText("savegamedescription"), "Quick Save");
}

TEST_F(SaveScreen, EnterConfirmsTheSlotBeingDescribedWhereverTheFocusIs) {
    OpenSave();
    Enter();
    EnterOn("slot2");
    Type("camp");
    // The arrows edit the line while it is attached; the pointer moves the
    // focus to another row.
    SetFocus(Overlay(), "slot4");
    engine.GetInput().PressEnterKey(); // what the window does on every Enter press
    Key(kScanEnter, true);
    Tick();
    EXPECT_EQ(Action(), "okhighlight");
    EXPECT_EQ(UiText("savegame"), "save2");
    EXPECT_EQ(UiText("savegamedescription"), "camp");
    Key(kScanEnter, false);
    Leave();
    EXPECT_TRUE(OverlayIsEmpty());
    // A confirmed save closes the overlay back to the game and the flag reads "0". Cancelling
    // returns to the game menu with it still "1".
    EXPECT_EQ(UiText("overlay"), "0");
}

TEST_F(SaveScreen, ADescriptionIsStoredAsOneLineOfText) {
    engine.AddProcess("ui", new CGameUi);
    OpenSave();
    Enter();
    EnterOn("slot6");
    // What the text line cannot type but a variable can hold.
    Overlay().GetVariable("savedescription")->SetString("two\nlines\r \"quoted\"\t");
    EnterOn("okhighlight");
    // Line breaks, carriage returns and the trailing tab are dropped, the blank is kept, and
    // double quotes become single ones.
    EXPECT_EQ(UiText("savegamedescription"), "twolines 'quoted'");
    Leave();
    Tick();
    EXPECT_EQ(game->ReadSaveDescription("save6"), "twolines 'quoted'");
    EXPECT_TRUE(game->SaveSlotExists("save6"));
}

TEST_F(SaveScreen, ADescriptionFileWithALineBreakShowsItsFirstLine) {
    SaveSlot("save7", "seven");
    // The file holds CRLF and a second line; only the text before the break is listed and loaded.
    dir.Write("save/save7/description.txt", "seven\r\nmore\n");
    OpenSave();
    EXPECT_EQ(Line(7), "seven");
    Enter();
    EnterOn("slot7");
    EXPECT_EQ(Description(), "seven");
}

TEST_F(SaveScreen, OkWithNothingSelectedAndCancelReturnToTheGameMenu) {
    for (const char* way : {"okhighlight", "cancelhighlight"}) {
        OpenSave();
        Enter();
        EnterOn(way);
        // OK with no slot selected turns into the cancel action.
        EXPECT_EQ(Action(), "cancelhighlight") << way;
        Leave();
        EXPECT_EQ(typeid(Overlay()), typeid(CGameMenuScreen)) << way;
        EXPECT_EQ(UiText("savegame"), "") << way;
        EXPECT_EQ(UiText("overlay"), "1") << way;
    }
}

TEST_F(SaveScreen, EscapeDropsTheSelectionAndTheLineThenCancels) {
    OpenSave();
    Enter();
    EnterOn("slot5");
    ASSERT_TRUE(LineOnDescription());
    // The first Escape only drops the selection and the text line without setting any action. The
    // second Escape cancels the screen.
    Tap(kScanEscape);
    EXPECT_EQ(SaveId(), -1);
    EXPECT_EQ(engine.GetInput().GetInputLine(), nullptr);
    EXPECT_EQ(Action(), "");
    Tap(kScanEscape);
    Leave();
    EXPECT_EQ(typeid(Overlay()), typeid(CGameMenuScreen));
}

TEST_F(SaveScreen, PagingAndDeletingLetGoOfTheLine) {
    SaveSlot("save1", "one");
    OpenSave();
    Enter();
    EnterOn("slot1");
    ASSERT_TRUE(LineOnDescription());
    // Deleting the selected save detaches the line. Selecting another slot attaches it again.
    EnterOn("deletehighlight");
    EXPECT_FALSE(game->SaveSlotExists("save1"));
    EXPECT_EQ(engine.GetInput().GetInputLine(), nullptr);
    EnterOn("slot2");
    ASSERT_TRUE(LineOnDescription());
    EnterOn("pagerighthighlight");
    EXPECT_EQ(engine.GetInput().GetInputLine(), nullptr);
    EXPECT_EQ(SaveId(), -1);
}

TEST_F(SaveScreen, TheConsoleKeyDropsTheSelectionButKeepsThePreview) {
    SaveSlot("save1", "one");
    OpenSave();
    Enter();
    EnterOn("slot1");
    ASSERT_TRUE(LineOnDescription());
    // The console key's binding is a key code; subtracting kKeyCodeFirstScanCode turns it into the
    // scan code that Tap expects.
    Tap(engine.GetInput().GetKeyBinding(kActionConsole) - kKeyCodeFirstScanCode);
    EXPECT_EQ(SaveId(), -1);
    EXPECT_FALSE(LineOnDescription());
    // The slot border hides with the selection, while the screenshot of save 1 stays on show.
    EXPECT_FALSE(Element("slotborder").IsVisible());
    EXPECT_EQ(Element("screenshot").GetRendererName(), "save/save1/screenshot.rs");
}

TEST_F(SaveScreen, TheLineNeverOutlivesTheScreen) {
    // Closed from outside while typing (the quick keys write "close").
    OpenSave();
    Enter();
    EnterOn("slot1");
    ASSERT_TRUE(LineOnDescription());
    Overlay().GetVariable("action")->SetString("close");
    // One tick after the outside "close" the line is already detached, before the screen has
    // finished leaving.
    Tick();
    EXPECT_EQ(engine.GetInput().GetInputLine(), nullptr);
    Leave();
    EXPECT_TRUE(OverlayIsEmpty());
    EXPECT_EQ(UiText("savegame"), "");

    // Replaced by another overlay without leaving at all.
    OpenSave();
    Enter();
    EnterOn("slot2");
    ASSERT_NE(engine.GetInput().GetInputLine(), nullptr);
    // Replacing the overlay process detaches the line at once, with no tick in between.
    engine.AddProcess("overlay", new CProcess);
    EXPECT_EQ(engine.GetInput().GetInputLine(), nullptr);
    // Typing after the replacement goes to an engine with no line attached.
    Type("typed after the screen has gone");
}

} // namespace
