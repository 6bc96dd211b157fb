// The items a saved game's globals hold are drawn with no level round them:
// in the HUD's bar, on the inventory screen and on the pointer. A picture
// such an item names that is missing is a saved game's, which anyone may
// have made: it is left out with one line naming the file and who named it,
// never asked for on the disc (Cancel would end the game, OK ask for ever).
// The same item in the game's own starting globals is the installation's
// fault, and the disc is asked for. Every box is answered Cancel, so a
// prompt ends the game instead of asking again.
#include "core/variables/variable_table.h"
#include "tests/runtime/engine_fixture.h"
#include "tests/ui/character_screen_fixture.h"
#include "tests/ui/scan_codes.h"
#include "ui/game/hud/game_ui.h"
#include "ui/game/inventory/inventory_screen.h"
#include "ui/menus/game_menu_screen.h"
#include "world/game/game_screens.h"

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

namespace {

class OutsideItemPictures : public CharacterScreenTest {
protected:
    OutsideItemPictures() : cancel_("cancel") {
        ProvideItemArt({});
        // The real HUD, which a load and a new game register as "ui".
        SetGameScreens(
            {[]() -> CProcess* { return new CGameUi; }, []() -> CProcess* { return new CCreditsStandIn; }});
    }

    // The running game saved into save1, its globals then given the values.
    void WriteSlot(const VariableValues& values) {
        ASSERT_TRUE(game->SaveGame("save1", "test"));
        ChangeGlobalsFile("save/save1/globals.gs", values);
    }
    void ChangeGlobalsFile(const std::string& path, const VariableValues& values) {
        CVariableTable globals(CGame::kGlobalsCapacity);
        if (UniqueFile in = OpenFile(path, "r"))
            globals.ReadVariableBlock(in.get());
        for (const auto& [name, value] : values)
            globals.GetVariable(name)->SetString(value);
        UniqueFile out = OpenFile(path, "w");
        ASSERT_TRUE(out);
        globals.WriteVariableBlock(out.get());
    }
    void Tick(int count) {
        engine->EndLoadingScreen();
        for (int i = 0; i < count && !engine->IsQuitting(); ++i) {
            engine->GetInput().PollInput();
            engine->UpdateProcesses();
        }
    }
    void OpenInventoryScreen() { engine->AddProcess("overlay", new CInventoryScreen); }
    // The sample's file missing from the test's data/: the folders on its
    // way become folders of links to the sample's, but for it.
    void HideDataFile(const std::string& path) {
        namespace fs = std::filesystem;
        fs::path walked = dir.Path();
        fs::path source = SourcePath("");
        for (const fs::path& part : fs::path(path)) {
            walked /= part;
            source /= part;
            if (!fs::is_symlink(walked))
                continue;
            fs::remove(walked);
            if (!fs::is_directory(source))
                return;
            fs::create_directory(walked);
            for (const fs::directory_entry& entry : fs::directory_iterator(source))
                fs::create_symlink(entry.path(), walked / entry.path().filename());
        }
    }

    int CountLogged(const std::string& text) {
        const std::string log = dir.Log();
        int count = 0;
        for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
            ++count;
        return count;
    }
    bool Asked() { return CountLogged("Please insert game disc") > 0 || CountLogged("Korva: Error") > 0; }

private:
    const CBoxAnswer cancel_;
};

// Where a saved game's item is shown: what its globals hold, what the
// player does, and the line that the missing file is left out with.
enum class EShownBy { kHud, kInventoryScreen, kKey1, kContainerPanel };

struct SShownItem {
    const char* label;
    VariableValues globals;
    EShownBy by;
    const char* missing;
    const char* logged;
    // The chest (or the trader) of the saved level's state, whose panel the
    // player opens.
    VariableValues chest = {};
    const char* owner = "obj_chest";
};
void PrintTo(const SShownItem& shown, std::ostream* out) { *out << shown.label; }

class OutsideItemPlaces : public OutsideItemPictures, public ::testing::WithParamInterface<SShownItem> {};

TEST_P(OutsideItemPlaces, AMissingFileASavedGamesItemNamesIsLeftOutWithOneLine) {
    const SShownItem& shown = GetParam();
    WriteSlot(shown.globals);
    if (!shown.chest.empty())
        WriteLevel("save/save1/forest.ls", {{"marker", "forest"}}, {{shown.owner, shown.chest}});
    ASSERT_TRUE(game->LoadGame("save1"));
    Tick(5);
    if (shown.by == EShownBy::kContainerPanel) {
        // As a click on the chest, or a trade with the trader, opens it.
        Level()->GetVariable("container")->SetString(shown.owner);
        Level()->GetVariable("container_vend")->SetBool(std::string(shown.owner).starts_with("npc"));
        Tick(5);
    } else if (shown.by == EShownBy::kInventoryScreen) {
        OpenInventoryScreen();
        Tick(20);
    } else if (shown.by == EShownBy::kKey1) {
        device.PushKey(kScanKey1, true);
        Tick(1);
        device.PushKey(kScanKey1, false);
        Tick(5);
    }
    EXPECT_FALSE(Asked()) << dir.Log();
    EXPECT_FALSE(engine->IsQuitting());
    EXPECT_EQ(CountLogged(std::string("Missing file: ") + shown.missing), 1) << dir.Log();
    EXPECT_EQ(CountLogged(std::string("Missing file: ") + shown.missing + ", named by saved game save1, " +
                          shown.logged + ": left out\n"),
              1)
        << dir.Log();
}

INSTANTIATE_TEST_SUITE_P(
    Places, OutsideItemPlaces,
    ::testing::Values(
        SShownItem{"Bar",
                   {{"inventory_seed", "0"}, {"inventory_item0", "lantern_lost"}, {"inventory_count0", "1"}},
                   EShownBy::kHud,
                   "data/items/icon/lantern_lost.rs",
                   "item lantern_lost"},
        SShownItem{"DashboardEquipment",
                   {{"equip_secondary", "shield_lost"}},
                   EShownBy::kHud,
                   "data/items/icon/shield_lost.rs",
                   "item shield_lost"},
        // Slot 20 lies outside every window of the bar.
        SShownItem{"InventoryScreen",
                   {{"inventory_seed", "0"}, {"inventory_item20", "ring_lost"}, {"inventory_count20", "1"}},
                   EShownBy::kInventoryScreen,
                   "data/items/icon/ring_lost.rs",
                   "item ring_lost"},
        SShownItem{"Pointer",
                   {{"cursor_item", "cup_lost"}, {"cursor_count", "1"}, {"cursor_mode", "0"}},
                   EShownBy::kInventoryScreen,
                   "data/items/examine/cup_lost.rs",
                   "item cup_lost"},
        // The chest's portrait in the HUD's container panel.
        SShownItem{"ContainerPortrait",
                   {},
                   EShownBy::kContainerPanel,
                   "data/items/chest/chest_lost.rs",
                   "entity obj_chest",
                   {{"portrait", "chest_lost"}}},
        // What the chest holds, in the panel's slots.
        SShownItem{"ChestContents",
                   {},
                   EShownBy::kContainerPanel,
                   "data/items/icon/lamp_lost.rs",
                   "chest obj_chest, item lamp_lost",
                   {{"portrait", "chest"}, {"container_item0", "lamp_lost"}, {"container_count0", "1"}}},
        // What a trader sells.
        SShownItem{"TradersWares",
                   {},
                   EShownBy::kContainerPanel,
                   "data/items/icon/cloak_lost.rs",
                   "character npc_trader, item cloak_lost",
                   {{"is_merchant", "1"}, {"container_item0", "cloak_lost"}, {"container_count0", "2"}},
                   "npc_trader"},
        // Key 1 eats the bread in the bar's first place: the HUD runs its
        // food script, which the slot's globals wrote.
        SShownItem{"FoodScript",
                   {{"inventory_seed", "0"},
                    {"inventory_item0", "bread"},
                    {"inventory_count0", "1"},
                    {"item_foodscript_bread", "SetRenderer('player', 'data/models/bread_lost.rs');"}},
                   EShownBy::kKey1,
                   "data/models/bread_lost.rs",
                   "script bread, line 1"}),
    [](const ::testing::TestParamInfo<SShownItem>& info) { return std::string(info.param.label); });

// The running game's folder resumed after a restart that kept a loaded game
// is the saved game's still.
TEST_F(OutsideItemPictures, AMissingPictureOfAResumedSavedGamesItemIsLeftOut) {
    WriteSlot({{"inventory_seed", "0"}, {"inventory_item0", "lantern_lost"}, {"inventory_count0", "1"}});
    ASSERT_TRUE(game->LoadGame("save1"));
    RestartKeepingGame();
    Tick(5);
    EXPECT_FALSE(Asked()) << dir.Log();
    EXPECT_FALSE(engine->IsQuitting());
    EXPECT_EQ(CountLogged("Missing file: data/items/icon/lantern_lost.rs, named by saved game current, item "
                          "lantern_lost: left out\n"),
              1)
        << dir.Log();
}

// A new game kept over a restart is what this run wrote of the game's own:
// an item of its globals whose picture the installation lacks is asked for.
TEST_F(OutsideItemPictures, AMissingPictureOfANewGameKeptOverARestartAsksForTheDisc) {
    SetGlobals({{"inventory_seed", "0"}, {"inventory_item0", "lantern_lost"}, {"inventory_count0", "1"}});
    RestartKeepingGame();
    Tick(5);
    EXPECT_EQ(CountLogged("Missing file: data/items/icon/lantern_lost.rs, named by item lantern_lost\n"), 1)
        << dir.Log();
    EXPECT_TRUE(Asked()) << dir.Log();
    EXPECT_TRUE(engine->IsQuitting());
}

// The HUD's and the screens' own pictures are the game's own in a loaded
// game too: one the installation lacks is asked for on the disc.
TEST_F(OutsideItemPictures, AMissingPictureOfTheGamesOwnScreensAsksForTheDiscInALoadedGame) {
    WriteSlot({});
    ASSERT_TRUE(game->LoadGame("save1"));
    Tick(2);
    HideDataFile("data/ui/overlay/korva.rs");
    engine->AddProcess("overlay", new CGameMenuScreen);
    Tick(2);
    EXPECT_EQ(CountLogged("Missing file: data/ui/overlay/korva.rs, named by the game's code\n"), 1)
        << dir.Log();
    EXPECT_TRUE(Asked()) << dir.Log();
    EXPECT_TRUE(engine->IsQuitting());
}

// The game's own starting globals: a new game's item whose picture the
// installation lacks is asked for on the disc.
TEST_F(OutsideItemPictures, ANewGamesItemFromTheStartingGlobalsStillAsksForTheDisc) {
    ChangeGlobalsFile("data/globals.gs", {{"inventory_item0", "lantern_lost"}, {"inventory_count0", "1"}});
    game.reset();
    game = std::make_unique<CGame>();
    SetGlobal("player_gender", "male");
    game->NewGame();
    Tick(5);
    EXPECT_EQ(CountLogged("Missing file: data/items/icon/lantern_lost.rs, named by item lantern_lost\n"), 1)
        << dir.Log();
    EXPECT_TRUE(Asked()) << dir.Log();
    EXPECT_TRUE(engine->IsQuitting());
}

} // namespace
