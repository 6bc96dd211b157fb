// The renderer, picture and sound caches keep room for the game's own: what
// a saved game brings stops that room short of their capacities, so that
// the HUD and every screen the player opens find room beside the most a
// slot may hold. The sample's own (the HUD, its largest screen and its
// largest level together) fit in that room; a slot just within the rest
// plays, saves, loads and resumes, and one past it is refused on the load
// page's check, never with the full table's box.
#include "core/resources/renderer_cache.h"
#include "core/resources/sound_cache.h"
#include "core/resources/texture_cache.h"
#include "tests/support/loading_picture.h"
#include "tests/ui/sample_game_fixture.h"
#include "tests/world/state_records.h"
#include "ui/game/overlay_screens.h"
#include "ui/game/screens/status_overlay.h"
#include "ui/kit/interface_screens.h"
#include "ui/menus/audio_screen.h"
#include "ui/menus/controls_screen.h"
#include "ui/menus/game_menu_screen.h"
#include "ui/menus/hints_screen.h"
#include "ui/menus/load_screen.h"
#include "ui/menus/options_screen.h"
#include "ui/menus/save_screen.h"
#include "ui/menus/video_screen.h"
#include "world/game/save_paths.h"

#include <algorithm>
#include <string>

namespace {

using ScreenMaker = CProcess* (*)();

// Every screen the game shows as "overlay" over a level: the status
// overlay of play, the menu-buttons bar's screens, the in-game menu and
// the pages it and the HUD open.
const ScreenMaker kOverlayScreens[] = {
    []() -> CProcess* { return new CStatusOverlay; },
    OpenInventoryScreen,
    OpenSkillChartScreen,
    OpenMapScreen,
    OpenJournalScreen,
    []() -> CProcess* { return new CGameMenuScreen; },
    []() -> CProcess* { return new COptionsScreen; },
    []() -> CProcess* { return new CVideoScreen; },
    []() -> CProcess* { return new CAudioScreen; },
    []() -> CProcess* { return new CControlsScreen; },
    []() -> CProcess* { return new CLoadScreen; },
    []() -> CProcess* { return new CSaveScreen; },
    []() -> CProcess* { return new CHintsScreen; },
};

// One of the three caches.
struct SCacheKind {
    const char* what;
    int capacity;
    int reserve;
    int (*count)();
    int (*outsideCount)();
    int (*outsideRoom)();
    // Adds `count` records of the cache, all of the slot's own, to the state
    // of `level` in `slot`.
    void (*fill)(CSaveFolder& dir, const std::string& slot, const std::string& level, int count);
};

void AddRecords(CSaveFolder& dir, const std::string& slot, const std::string& level,
                const std::string& records) {
    const std::string state = LevelStatePath(SlotDirectory(slot), level);
    std::string text = dir.Read(state);
    const std::size_t end = text.rfind('}');
    ASSERT_NE(end, std::string::npos) << state;
    dir.Write(state, text.insert(end, records));
}

const SCacheKind kCaches[] = {
    {"renderers", CRendererCache::kCapacity, CRendererCache::kReserve,
     [] { return g_rendererCache->GetCount(); }, [] { return g_rendererCache->GetOutsideCount(); },
     [] { return g_rendererCache->GetOutsideRoom(); },
     [](CSaveFolder& dir, const std::string& slot, const std::string& level, int count) {
         const auto renderer = [&slot](int i) {
             return SlotDirectory(slot) + "/r" + std::to_string(i) + ".rs";
         };
         for (int i = 0; i < count; ++i)
             dir.Write(renderer(i), "0 0\n0 0\n3\n0\n0\n0 0 1 1\n0\n");
         AddRecords(dir, slot, level, StateRecords("zrecord", count, renderer));
     }},
    {"pictures", CTextureCache::kCapacity, CTextureCache::kReserve, [] { return g_textureCache->GetCount(); },
     [] { return g_textureCache->GetOutsideCount(); }, [] { return g_textureCache->GetOutsideRoom(); },
     [](CSaveFolder& dir, const std::string& slot, const std::string& level, int count) {
         const std::string renderer = SlotDirectory(slot) + "/pictures.rs";
         WriteNumberedRenderer(renderer, count, 0);
         AddRecords(dir, slot, level, StateRecord("zpictures", renderer));
     }},
    {"sounds", CSoundCache::kCapacity, CSoundCache::kReserve, [] { return g_soundCache->GetCount(); },
     [] { return g_soundCache->GetOutsideCount(); }, [] { return g_soundCache->GetOutsideRoom(); },
     [](CSaveFolder& dir, const std::string& slot, const std::string& level, int count) {
         const std::string renderer = SlotDirectory(slot) + "/sounds.rs";
         WriteNumberedRenderer(renderer, 0, count);
         AddRecords(dir, slot, level, StateRecord("zsounds", renderer));
     }},
};

// ---- The sample's own ----

// What the caches hold once what nothing holds has gone.
struct SHeld {
    int counts[3] = {};
};

SHeld HeldRecords() {
    PurgeResourceCaches();
    SHeld held;
    for (std::size_t i = 0; i < std::size(kCaches); ++i)
        held.counts[i] = kCaches[i].count();
    return held;
}

class SampleOwnRecords : public SampleGameTest {};

// A new game in each sample level holds the HUD's records and the level's;
// every overlay screen opened over it adds its own. Together with the
// largest screen they stay within the room each cache keeps.
TEST_P(SampleOwnRecords, TheHudTheLevelAndTheLargestScreenFitTheReserve) {
    Ticks(5);
    const SHeld level = HeldRecords();
    SHeld largest;
    for (const ScreenMaker open : kOverlayScreens) {
        engine->AddProcess("overlay", open());
        hud->GetVariable("overlay")->SetBool(true);
        Ticks(30);
        const SHeld shown = HeldRecords();
        for (std::size_t i = 0; i < std::size(kCaches); ++i)
            largest.counts[i] = std::max(largest.counts[i], shown.counts[i] - level.counts[i]);
        engine->AddProcess("overlay", new CProcess);
        hud->GetVariable("overlay")->SetBool(false);
        Ticks(2);
    }
    for (std::size_t i = 0; i < std::size(kCaches); ++i) {
        const int own = level.counts[i] + largest.counts[i];
        RecordProperty(kCaches[i].what, own);
        EXPECT_GT(own, 0) << kCaches[i].what;
        EXPECT_LE(own, kCaches[i].reserve) << kCaches[i].what;
    }
    EXPECT_TRUE(host->fatalErrors.empty());
}

INSTANTIATE_TEST_SUITE_P(Levels, SampleOwnRecords, ::testing::Values("village", "meadow", "hollow", "test"));

// ---- Saved games at the room ----

// The sample game under the real HUD and in-game menu, its player in the
// level a new game starts in.
class SlotCacheRoom : public GameTest, public ::testing::WithParamInterface<SCacheKind> {
protected:
    SlotCacheRoom() {
        screens_ = SetGameScreens({[]() -> CProcess* { return new CGameUi; }});
        interface_ = SetInterfaceScreens({[]() -> CProcess* { return new CGameMenuScreen; }});
        LinkShippedStart();
        game = std::make_unique<CGame>();
        SetGlobal("player_gender", "male");
        game->NewGame();
        level_ = Global("currentlevel");
        Play(5);
    }
    ~SlotCacheRoom() override {
        game.reset();
        SetInterfaceScreens(interface_);
        SetGameScreens(screens_);
    }

    void Play(int ticks) {
        engine->EndLoadingScreen();
        for (int i = 0; i < ticks && !engine->IsQuitting(); ++i) {
            TakeDownLoadingPicture(*engine);
            engine->UpdateProcesses();
        }
    }
    // Each screen of the menu-buttons bar over the level, then play again.
    void OpenEveryScreen() {
        for (const ScreenMaker open : {OpenInventoryScreen, OpenSkillChartScreen, OpenMapScreen,
                                       OpenJournalScreen, OpenGameMenuScreen}) {
            engine->AddProcess("overlay", open());
            Play(6);
            engine->AddProcess("overlay", new CProcess);
        }
        Play(2);
    }
    // What the running game holds of outside input's in the cache.
    int HeldOutside() {
        PurgeResourceCaches();
        return GetParam().outsideCount();
    }
    // A slot of the running game, with `count` records of the slot's own
    // added to the state of the level it plays.
    void SaveFilled(const char* slot, int count) {
        ASSERT_TRUE(game->SaveGame(slot, "filled"));
        GetParam().fill(dir, slot, level_, count);
    }
    // The cache's records that the game's own saved game of the sample
    // holds besides a slot's own: they share the room.
    int MeasureOthers() {
        EXPECT_TRUE(game->SaveGame("save1", "plain"));
        EXPECT_TRUE(game->LoadGame("save1"));
        Play(5);
        OpenEveryScreen();
        return HeldOutside();
    }
    void ExpectNoBox() {
        EXPECT_FALSE(engine->IsQuitting());
        EXPECT_EQ(dir.Log().find("Maximum CList size exceeded"), std::string::npos) << dir.Log();
    }

    std::string level_;

private:
    CGameScreens screens_;
    CInterfaceScreens interface_;
};

TEST_P(SlotCacheRoom, ASlotJustWithinTheRoomPlaysSavesLoadsAndResumes) {
    const SCacheKind& cache = GetParam();
    EXPECT_EQ(cache.outsideRoom(), cache.capacity - cache.reserve);
    const int others = MeasureOthers();
    const int count = cache.outsideRoom() - others;
    ASSERT_GT(count, 0);
    SaveFilled("save2", count);

    std::string reason;
    ASSERT_TRUE(game->CheckSaveSlot("save2", reason)) << reason;
    ASSERT_TRUE(game->LoadGame("save2"));
    Play(5);
    OpenEveryScreen();
    EXPECT_EQ(HeldOutside(), cache.outsideRoom());
    ASSERT_TRUE(game->SaveGame("save3", "again"));
    ASSERT_TRUE(game->LoadGame("save3"));
    Play(5);
    EXPECT_EQ(HeldOutside(), cache.outsideRoom());

    RestartKeepingGame();
    ASSERT_NE(Level(), nullptr);
    EXPECT_EQ(Global("currentlevel"), level_);
    Play(5);
    OpenEveryScreen();
    EXPECT_EQ(HeldOutside(), cache.outsideRoom());
    ExpectNoBox();
}

// One record past the room, and a slot that fills the cache to its
// capacity beside what the running game holds, so that the screens' own
// pictures would find no room: both are refused as damaged, and the game
// goes on under its HUD and screens.
TEST_P(SlotCacheRoom, ASlotPastTheRoomIsRefusedWithoutTheBox) {
    const SCacheKind& cache = GetParam();
    const int others = MeasureOthers();
    for (const bool toCapacity : {false, true}) {
        SCOPED_TRACE(toCapacity ? "to the capacity" : "one past the room");
        PurgeResourceCaches();
        const int count = toCapacity ? cache.capacity - cache.count() : cache.outsideRoom() - others + 1;
        SaveFilled("save2", count);
        std::string reason;
        EXPECT_FALSE(game->CheckSaveSlot("save2", reason));
        EXPECT_NE(reason.find(" holds more than a table of renderers, pictures or sounds takes"),
                  std::string::npos)
            << reason;
        EXPECT_FALSE(game->LoadGame("save2"));
        Play(5);
        OpenEveryScreen();
        EXPECT_EQ(Global("currentlevel"), level_);
        ExpectNoBox();
    }
}

INSTANTIATE_TEST_SUITE_P(Caches, SlotCacheRoom, ::testing::ValuesIn(kCaches),
                         [](const ::testing::TestParamInfo<SCacheKind>& info) {
                             std::string name = info.param.what;
                             name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
                             return name;
                         });

} // namespace
