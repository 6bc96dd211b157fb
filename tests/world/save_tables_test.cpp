// Saved games that hold more than a table of the game takes: the globals,
// a level's entities or variables, an entity's variables, and the
// renderers, pictures and sounds a level's entities name. Such a slot is
// refused as damaged when it is chosen or loaded, before the running game
// is touched, and is deleted as any other; the running game's own level
// states the same at a level change and at a resume. None of it shows the
// full table's box, which ends the game.
#include "core/resources/renderer_cache.h"
#include "core/resources/sound_cache.h"
#include "core/resources/texture_cache.h"
#include "tests/world/save_slot_fixture.h"
#include "tests/world/state_records.h"

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Lines of a variable block: " <prefix>0 \"1\"" and on.
std::string VariableLines(const std::string& prefix, int count) {
    std::string lines;
    for (int i = 0; i < count; ++i)
        lines += " " + prefix + std::to_string(i) + " \"1\"\n";
    return lines;
}

class SaveTablesTest : public SaveSlotTest {
protected:
    void InsertBefore(const std::string& path, const std::string& marker, bool last,
                      const std::string& text) {
        std::string whole = dir.Read(path);
        const std::size_t at = last ? whole.rfind(marker) : whole.find(marker);
        ASSERT_NE(at, std::string::npos) << path;
        dir.Write(path, whole.insert(at, text));
    }
    // Entity records at the end of a state file.
    void AddEntities(const std::string& state, const std::string& records) {
        InsertBefore(state, "}", true, records);
    }
    // Variables in the level's own block, the first block of a state file.
    void AddLevelVariables(const std::string& state, const std::string& lines) {
        InsertBefore(state, "}", false, lines);
    }
    void AddGlobals(const std::string& globals, const std::string& lines) {
        InsertBefore(globals, "}", true, lines);
    }
    static int CachedRecords() {
        return g_rendererCache->GetCount() + g_textureCache->GetCount() + g_soundCache->GetCount();
    }
    void ExpectNoFullTableBox() {
        EXPECT_FALSE(engine->IsQuitting());
        EXPECT_EQ(dir.Log().find("Maximum CList size exceeded"), std::string::npos);
    }
};

// Each way a slot can fill a table: chosen (the load page's check) and
// loaded, it is refused with the file and the table in the log, the running
// game stays as it was and the caches do not keep what the refused slot's
// entities named; deleted, it goes.
TEST_F(SaveTablesTest, ASlotThatFillsATableIsRefusedAsDamagedAndDeletedWithoutTheBox) {
    constexpr const char* kInn = "save/save3/town/inn.ls";
    const std::vector<std::pair<const char*, std::function<void()>>> slots = {
        {"8,200 more globals",
         [this] {
             AddGlobals("save/save3/globals.gs", VariableLines("extra", CGame::kGlobalsCapacity + 8));
         }},
        {"4,100 entities",
         [this] { AddEntities(kInn, StateRecords("zbare", CProcess::kEntityCapacity + 4)); }},
        {"an entity of 300 variables",
         [this] { AddEntities(kInn, StateRecord("crowded", "", VariableLines("v", 300))); }},
        {"a level of 2,100 variables",
         [this] { AddLevelVariables(kInn, VariableLines("lv", CProcess::kVariableCapacity + 52)); }},
        // Each entity holds a renderer of its own (one that could not be
        // read is held by none, and makes room for the next).
        {"2,100 renderers",
         [this] {
             const auto renderer = [](int i) { return "save/save3/r" + std::to_string(i) + ".rs"; };
             for (int i = 0; i < CRendererCache::kCapacity + 52; ++i)
                 WriteNumberedRenderer(renderer(i), 0, 0);
             AddEntities(kInn, StateRecords("struc", CRendererCache::kCapacity + 52, renderer));
         }},
        {"1,100 pictures",
         [this] {
             WriteNumberedRenderer("save/save3/pictures.rs", CTextureCache::kCapacity + 76, 0);
             AddEntities(kInn, StateRecord("pictures", "save/save3/pictures.rs"));
         }},
        {"300 sounds",
         [this] {
             WriteNumberedRenderer("save/save3/sounds.rs", 0, CSoundCache::kCapacity + 44);
             AddEntities(kInn, StateRecord("sounds", "save/save3/sounds.rs"));
         }},
    };
    StartPlaying();
    for (const auto& [what, fill] : slots) {
        SCOPED_TRACE(what);
        SetGlobal("gold", "1");
        ASSERT_TRUE(game->SaveGame("save3", "full"));
        fill();
        SetGlobal("gold", "9");
        WriteCurrentGlobals();
        CLevel* const playing = Level();
        const std::string current = dir.Read("save/current/globals.gs");
        const int cached = CachedRecords();

        std::string reason;
        EXPECT_FALSE(game->CheckSaveSlot("save3", reason));
        EXPECT_NE(reason.find(" holds more than a table of "), std::string::npos) << reason;
        EXPECT_FALSE(game->LoadGame("save3"));
        EXPECT_NE(dir.Log().find("Error: saved game save3 could not be read: save/save3/"),
                  std::string::npos);
        EXPECT_EQ(Global("gold"), "9");
        EXPECT_EQ(Level(), playing);
        EXPECT_EQ(dir.Read("save/current/globals.gs"), current);
        EXPECT_LE(CachedRecords(), cached);
        ExpectNoFullTableBox();

        game->DeleteSaveSlot("save3");
        EXPECT_FALSE(game->SaveSlotExists("save3"));
        EXPECT_FALSE(fs::exists(kInn));
        EXPECT_EQ(Global("gold"), "9");
        ExpectNoFullTableBox();
    }
}

// The sample's slots are far from the tables' room: the sample game saved
// with all its levels visited is checked and loaded as it stands.
TEST_F(SaveTablesTest, TheSampleGameWithEveryLevelVisitedLoads) {
    LinkShippedStart();
    game = std::make_unique<CGame>();
    game->NewGame();
    for (const char* level : {"meadow", "hollow", "village"}) {
        SetGlobal("nextlevel", level);
        game->ChangeLevel();
    }
    ASSERT_EQ(Global("currentlevel"), "village");
    ASSERT_TRUE(game->SaveGame("save1", std::nullopt));
    std::string reason;
    EXPECT_TRUE(game->CheckSaveSlot("save1", reason)) << reason;
    EXPECT_TRUE(game->LoadGame("save1"));
    ExpectNoFullTableBox();
}

// The running game's folder comes with save/ as much as the slots do: a
// level state there that fills a table is refused at the level change
// (the game stays where it is) and the whole folder at a resume (the game
// starts afresh at the main menu).
TEST_F(SaveTablesTest, ARunningGamesStateThatFillsATableIsRefusedAtALevelChangeAndAResume) {
    StartPlaying();
    AddEntities("save/current/town/inn.ls", StateRecords("zbare", CProcess::kEntityCapacity + 4));
    SetGlobal("gold", "7");
    SetGlobal("nextlevel", "town/inn");
    game->ChangeLevel();
    EXPECT_EQ(LevelVariable("marker"), "forest");
    EXPECT_EQ(Global("nextlevel"), "");
    EXPECT_NE(dir.Log().find("Error: level town/inn could not be read: save/current/town/inn.ls holds more "
                             "than a table of 4096 entries takes"),
              std::string::npos);
    ExpectNoFullTableBox();

    RestartKeepingGame();
    EXPECT_EQ(Global("gold"), "1");
    EXPECT_EQ(Level(), nullptr);
    EXPECT_FALSE(game->SaveSlotExists("current"));
    EXPECT_NE(dir.Log().find("Error: the running game in save/current could not be resumed: "
                             "save/current/town/inn.ls holds more than a table of 4096 entries takes"),
              std::string::npos);
    ExpectNoFullTableBox();
}

} // namespace
