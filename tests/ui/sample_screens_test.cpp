// The sample game's screens and markers find every file they ask for: a new
// game in each sample level under the real HUD, the trigger markers while
// Tab is held, the signs over traps and the fighters' life bars while the
// player senses, every overlay the HUD's keys open, the examine screen, the
// container and talk panels; and the front end's screens. A missing file
// would raise the missing-file prompt; here it is recorded and fails.
#include "tests/ui/sample_game_fixture.h"
#include "tests/ui/scan_codes.h"
#include "tests/ui/screen_fixture.h"
#include "ui/game/overlay_screens.h"
#include "ui/menus/audio_screen.h"
#include "ui/menus/controls_screen.h"
#include "ui/menus/credits_screen.h"
#include "ui/menus/hints_screen.h"
#include "ui/menus/load_screen.h"
#include "ui/menus/main_menu_screen.h"
#include "ui/menus/movies_screen.h"
#include "ui/menus/new_game_screen.h"
#include "ui/menus/options_screen.h"
#include "ui/menus/save_screen.h"
#include "ui/menus/video_screen.h"

#include <string>
#include <vector>

namespace {

std::string Listed(const std::vector<std::string>& files) {
    std::string text;
    for (const std::string& file : files)
        text += file + "\n";
    return text;
}

class SampleScreens : public SampleGameTest {
protected:
    void OpenContainer(const std::string& key, bool vending) {
        Level()->GetVariable("container")->SetString(key);
        Level()->GetVariable("container_vend")->SetBool(vending);
    }

    bool HasEntityStartingWith(const std::string& prefix) {
        CLevel* const level = Level();
        for (int i = 0; level && i < level->GetEntityCount(); ++i)
            if (std::string(level->GetEntityKeyAt(i)).starts_with(prefix))
                return true;
        return false;
    }
};

TEST_P(SampleScreens, MarkersSignsBarsOverlaysAndPanelsFindTheirFiles) {
    ASSERT_NE(Level(), nullptr);
    // Tab held: every sample level has a marked trigger by its entry.
    device.PushKey(kScanTab, true);
    Ticks(3);
    EXPECT_NE(Level()->FindEntity("marker0"), nullptr);
    device.PushKey(kScanTab, false);
    Ticks(2);

    // The player senses: signs over traps, life bars over fighters.
    SetGlobal("state_sense", "1000");
    Ticks(3);
    const std::string level = GetParam();
    EXPECT_TRUE(level == "village" || HasEntityStartingWith("sfxIconSenseLife_")) << "the robbers' life bars";
    EXPECT_TRUE(level == "meadow" || HasEntityStartingWith("sfxIconSense_")) << "a sign over a trap";
    SetGlobal("state_sense", "0");

    // Each screen the menu-buttons bar opens over the level.
    for (CProcess* (*open)() :
         {OpenInventoryScreen, OpenSkillChartScreen, OpenMapScreen, OpenJournalScreen}) {
        engine->AddProcess("overlay", open());
        hud->GetVariable("overlay")->SetBool(true);
        Ticks(30);
        engine->FindProcess("overlay")->GetVariable("action")->SetString("close");
        Ticks(40);
    }

    Level()->FillExamineScreen("sabre");
    Ticks(20);
    Level()->GetVariable("examine")->SetString("");
    Ticks(20);

    // A chest and a merchant's wares, and a talk with a portrait.
    bool chest = false, merchant = false;
    for (int i = 0; i < Level()->GetEntityCount(); ++i) {
        const std::string key = Level()->GetEntityKeyAt(i);
        CEntity* const entity = Level()->GetEntityAt(i);
        const bool isChest = !chest && entity->GetVariable("is_chest")->IsTrue();
        const bool isMerchant = !merchant && entity->GetVariable("is_merchant")->IsTrue();
        if (!isChest && !isMerchant)
            continue;
        chest = chest || isChest;
        merchant = merchant || isMerchant;
        OpenContainer(key, isMerchant);
        Ticks(20);
        OpenContainer("", false);
        Ticks(20);
    }
    if (Level()->FindEntity("npc_maren")) {
        Level()->StartCutscene("maren_ask");
        Ticks(10);
    }
    EXPECT_TRUE(host->fileErrors.empty()) << Listed(host->fileErrors);
}

INSTANTIATE_TEST_SUITE_P(Levels, SampleScreens, ::testing::Values("village", "meadow", "hollow"));

// The front end's screens on the shipped data.
class FrontEndScreens : public CStandardScreens {
protected:
    FrontEndScreens() : CStandardScreens(CScreenFactories{}) {}
    CTestHost host;
};

TEST_F(FrontEndScreens, EveryMenuScreenFindsItsFiles) {
    using Make = CProcess* (*)();
    const Make screens[] = {
        []() -> CProcess* { return new CMainMenuScreen; }, []() -> CProcess* { return new CNewGameScreen; },
        []() -> CProcess* { return new CCreditsScreen; },  []() -> CProcess* { return new CMoviesScreen; },
        []() -> CProcess* { return new COptionsScreen; },  []() -> CProcess* { return new CVideoScreen; },
        []() -> CProcess* { return new CAudioScreen; },    []() -> CProcess* { return new CControlsScreen; },
        []() -> CProcess* { return new CLoadScreen; },     []() -> CProcess* { return new CSaveScreen; },
        []() -> CProcess* { return new CHintsScreen; },
    };
    for (const Make make : screens) {
        engine.AddProcess("overlay", make());
        Ticks(10);
    }
    EXPECT_TRUE(host.fileErrors.empty()) << Listed(host.fileErrors);
}

} // namespace
