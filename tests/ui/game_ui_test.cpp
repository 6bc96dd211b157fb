// The HUD carries out the load and save requests the load and save screens
// leave in its variables and the quick keys, and shows its message line.
#include "ui/game/hud/game_ui.h"

#include "core/files/durable_files.h"
#include "platform/input_device.h"
#include "runtime/screens/fader_process.h"
#include "runtime/screens/text_process.h"
#include "tests/ui/scan_codes.h"
#include "tests/world/game_fixture.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;

class GameUiTest : public GameTest {
protected:
    GameUiTest() {
        WriteGlobals({{"gold", "1"}, {"startlevel_male", "forest"}});
        WriteLevel("data/levels/forest.ls", {{"marker", "forest"}});
        game = std::make_unique<CGame>();
        SetGlobal("player_gender", "male");
        game->NewGame();
        // A living player (the player's statistics are not worked out here).
        SetGlobal("health_total", "10");
        SetGlobal("health_head", "10");
        // Nothing streams textures in here: the loading screen goes at once.
        engine->EndLoadingScreen();
        // The level's picture comes in from black.
        if (CFaderProcess* const fader = engine->GetAllFader())
            for (int i = 0; i < 30 && fader->IsClearing(); ++i)
                fader->Update();
        hud = new CGameUi;
        engine->AddProcess("ui", hud);
        engine->GetInput().SetInputDevice(&device);
        engine->GetInput().AddMouseHold();
        engine->GetInput().PollInput();
    }

    void Tick() {
        engine->GetInput().PollInput();
        engine->UpdateProcesses();
    }
    void Press(int scanCode) {
        device.PushKey(scanCode, true);
        Tick();
        device.PushKey(scanCode, false);
    }
    // Ticks until another process has taken "ui" (a load replaces the HUD).
    int TicksUntilReplaced(int limit) {
        int ticks = 0;
        while (engine->FindProcess("ui") == hud && ticks < limit) {
            Tick();
            ++ticks;
        }
        return ticks;
    }
    std::string Hud(const char* name) { return hud->GetVariable(name)->GetString(); }

    CGameUi* hud = nullptr;
    platform::QueuedInputDevice device;
};

TEST_F(GameUiTest, SaveRequestIsCarriedOutOnceWhenNoOverlayIsOpen) {
    hud->GetVariable("savegame")->SetString("save2");
    hud->GetVariable("savegamedescription")->SetString("at the gate");
    hud->GetVariable("overlay")->SetBool(true);
    engine->UpdateProcesses();
    EXPECT_FALSE(game->SaveSlotExists("save2"));

    hud->GetVariable("overlay")->SetBool(false);
    engine->UpdateProcesses();
    EXPECT_TRUE(game->SaveSlotExists("save2"));
    EXPECT_EQ(game->ReadSaveDescription("save2"), "at the gate");
    EXPECT_STREQ(hud->GetVariable("savegame")->GetString(), "");
}

// While the picture comes back from black (a level just come in, a
// script's fade-in) a save waits: its screenshot, the last frame shown,
// would be dark. Once the picture stands, it saves.
TEST_F(GameUiTest, ASaveWaitsWhileThePictureComesBackFromBlack) {
    CFaderProcess& fader = *engine->GetAllFader();
    fader.StartFade(0.0f, 1.0f);
    fader.Update();
    fader.StartFade(1.0f, 0.1f);
    hud->GetVariable("savegame")->SetString("save2");
    hud->GetVariable("savegamedescription")->SetString("at the gate");
    int ticks = 0;
    for (; ticks < 30 && fader.IsClearing(); ++ticks) {
        Tick();
        EXPECT_FALSE(game->SaveSlotExists("save2")) << "saved while the picture was dark, tick " << ticks;
    }
    EXPECT_GE(ticks, 10);
    Tick();
    EXPECT_TRUE(game->SaveSlotExists("save2"));
    EXPECT_EQ(Hud("message"), "Game 'at the gate' saved");
}

TEST_F(GameUiTest, SaveMessageShowsWhatWasWrittenOrThatNothingWas) {
    hud->GetVariable("savegame")->SetString("save2");
    hud->GetVariable("savegamedescription")->SetString("");
    engine->UpdateProcesses();
    EXPECT_EQ(game->ReadSaveDescription("save2"), "save2");
    EXPECT_EQ(Hud("message"), "Game 'save2' saved");

    // A disk that refuses every write.
    const FileStepCheck previous = SetFileStepCheck([] { return false; });
    hud->GetVariable("savegame")->SetString("save3");
    hud->GetVariable("savegamedescription")->SetString("at the gate");
    engine->UpdateProcesses();
    SetFileStepCheck(previous);
    EXPECT_FALSE(game->SaveSlotExists("save3"));
    EXPECT_EQ(Hud("message"), "Game 'at the gate' could not be saved");
    // The shipped configuration words it.
    engine->GetVariable("menu_savefailed")->SetString("Not saved: %s");
    SetFileStepCheck([] { return false; });
    hud->GetVariable("savegame")->SetString("save3");
    engine->UpdateProcesses();
    SetFileStepCheck(previous);
    EXPECT_EQ(Hud("message"), "Not saved: at the gate");
}

TEST_F(GameUiTest, LoadRequestLoadsAnExistingSlotUnderANewHud) {
    SetGlobal("gold", "5");
    game->SaveGame("save1", "gold 5");
    SetGlobal("gold", "9");

    hud->GetVariable("loadgame")->SetString("save8");
    engine->UpdateProcesses();
    EXPECT_EQ(engine->FindProcess("ui"), hud);
    EXPECT_EQ(Global("gold"), "9");
    EXPECT_EQ(Hud("loadgame"), "");
    EXPECT_EQ(Hud("message"), "No saved game selected");
    EXPECT_EQ(hud->GetVariable("messagecount")->GetInt(), 180);

    // Once the screen is black the game loads.
    hud->GetVariable("loadgame")->SetString("save1");
    EXPECT_LT(TicksUntilReplaced(40), 40);
    EXPECT_EQ(Global("gold"), "5");
    // The loaded game's own HUD took over.
    EXPECT_NE(dynamic_cast<CHudStandIn*>(engine->FindProcess("ui")), nullptr);
}

TEST_F(GameUiTest, QuickSaveClosesTheOpenOverlayThenSavesAndSaysSo) {
    hud->GetVariable("overlay")->SetBool(true);
    Press(kScanF5);
    EXPECT_EQ(Hud("savegame"), "quicksave");
    EXPECT_EQ(Hud("savegamedescription"), "Quick Save");
    EXPECT_STREQ(engine->FindProcess("overlay")->GetVariable("action")->GetString(), "close");
    Tick();
    EXPECT_FALSE(game->SaveSlotExists("quicksave"));

    hud->GetVariable("overlay")->SetBool(false); // the screen has closed
    Tick();
    EXPECT_TRUE(game->SaveSlotExists("quicksave"));
    // A variable keeps double quotes as single ones.
    EXPECT_EQ(Hud("message"), "Game 'Quick Save' saved");
    EXPECT_EQ(hud->GetVariable("messagecount")->GetInt(), 179);
}

TEST_F(GameUiTest, QuickLoadWithoutAQuickSaveSaysSoAndTheGameGoesOn) {
    Press(kScanF9);
    EXPECT_EQ(Hud("loadgame"), "quicksave");
    Tick();
    EXPECT_EQ(Hud("loadgame"), "");
    EXPECT_EQ(Hud("message"), "No saved game selected");
    EXPECT_EQ(engine->FindProcess("ui"), hud);
}

// A quick save whose files were cut short: refused with a message once the
// screen is black, and the game goes on where it was.
TEST_F(GameUiTest, QuickLoadOfADamagedSaveSaysSoAndTheGameGoesOn) {
    ASSERT_TRUE(game->SaveGame("quicksave", "Quick Save"));
    const std::string whole = dir.Read("save/quicksave/forest.ls");
    dir.Write("save/quicksave/forest.ls", whole.substr(0, whole.size() / 2));
    SetGlobal("gold", "7");
    CLevel* const playing = Level();
    Press(kScanF9);
    for (int i = 0; i < 30 && !Hud("loadgame").empty(); ++i)
        Tick();
    EXPECT_EQ(Hud("loadgame"), "");
    EXPECT_EQ(Hud("message"), "This saved game is damaged and cannot be loaded.");
    EXPECT_EQ(engine->FindProcess("ui"), hud);
    EXPECT_EQ(Level(), playing);
    EXPECT_EQ(Global("gold"), "7");
}

TEST_F(GameUiTest, ADeadPlayerCannotSaveButCanStillLoad) {
    SetGlobal("health_total", "0");
    hud->GetVariable("savegame")->SetString("save3");
    Tick();
    Press(kScanF5);
    Tick();
    EXPECT_FALSE(game->SaveSlotExists("save3"));
    EXPECT_FALSE(game->SaveSlotExists("quicksave"));

    SetGlobal("health_total", "10");
    SetGlobal("health_head", "10");
    game->SaveGame("quicksave", "before");
    SetGlobal("health_total", "0");
    Press(kScanF9);
    EXPECT_LT(TicksUntilReplaced(40), 40);
}

} // namespace
