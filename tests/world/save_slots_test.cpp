// Save slots: saving save/current/ into a slot, loading it back, the slot
// listing calls of the load and save screens, deletion, and slot names
// that would lead out of save/.
#include "core/resources/renderer.h"
#include "core/resources/renderer_cache.h"
#include "core/resources/texture.h"
#include "tests/support/tree_contents.h"
#include "tests/world/save_slot_fixture.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

const char* const kScreenshotRenderer = "1 1\n"
                                        "  \"save/save3/screenshot.tga\" 256 192 256 192 0 256 192\n"
                                        "0 0\n"
                                        "3 1\n"
                                        "  0\n"
                                        "    0\n"
                                        "      -328.0 96.0 0 0 256 192\n"
                                        "1\n"
                                        "  1 0\n"
                                        "    1 0 -1\n"
                                        "0.0 0.0 0.0 0.0\n"
                                        "0\n";

TEST_F(SaveSlotTest, SaveCopiesTheGameAndDescribesTheSlot) {
    StartPlaying();
    SetGlobal("gold", "5");
    game->SaveGame("save3", "By the river");

    EXPECT_EQ(Global("lastlevel"), "forest");
    EXPECT_TRUE(game->SaveSlotExists("save3"));
    EXPECT_NE(dir.Read("save/save3/globals.gs").find(" gold \"5\""), std::string::npos);
    EXPECT_TRUE(fs::exists("save/save3/forest.ls"));
    EXPECT_TRUE(fs::exists("save/save3/town/inn.ls"));
    EXPECT_EQ(dir.Read("save/save3/description.txt"), "By the river");
    EXPECT_EQ(game->ReadSaveDescription("save3"), "By the river");
    EXPECT_EQ(dir.Read("save/save3/screenshot.rs"), kScreenshotRenderer);
    // The running game is written too.
    EXPECT_NE(dir.Read("save/current/globals.gs").find(" gold \"5\""), std::string::npos);
}

// The load and save screens show a slot's preview through the renderer
// cache: what the save writes must read back as one 256 x 192 sprite of the
// slot's screenshot.
TEST_F(SaveSlotTest, ThePreviewRendererReadsBackThroughTheRendererCache) {
    StartPlaying();
    ASSERT_TRUE(game->SaveGame("save3", "By the river"));
    CRenderer* const preview = g_rendererCache->GetRenderer("save/save3/screenshot.rs");
    ASSERT_TRUE(preview && preview->HasName());
    EXPECT_EQ(preview->GetPrimitiveKind(), kPrimitiveSprite);
    EXPECT_EQ(preview->GetFrameCount(), 1);
    EXPECT_EQ(preview->GetTexture(0, 0)->GetName(), "save/save3/screenshot.tga");
    const CRendererSubFrame* const sprite = preview->GetSubFrame(0, 0);
    ASSERT_TRUE(sprite);
    EXPECT_FLOAT_EQ(sprite->vertices[0].x, -328.0f);
    EXPECT_FLOAT_EQ(sprite->vertices[0].y, 96.0f);
    EXPECT_FLOAT_EQ(sprite->vertices[3].x, -328.0f + 256.0f);
    EXPECT_FLOAT_EQ(sprite->vertices[3].y, 96.0f - 192.0f);
    EXPECT_EQ(preview->GetWallCount(), 0);
}

TEST_F(SaveSlotTest, DescriptionIsTheSlotNameWhenEmptyAndAbsentWhenNotGiven) {
    StartPlaying();
    game->SaveGame("quicksave", "");
    EXPECT_EQ(game->ReadSaveDescription("quicksave"), "quicksave");

    game->SaveGame("save1", std::nullopt);
    EXPECT_TRUE(game->SaveSlotExists("save1"));
    EXPECT_FALSE(fs::exists("save/save1/description.txt"));
    EXPECT_FALSE(fs::exists("save/save1/screenshot.rs"));
    EXPECT_FALSE(fs::exists("save/save1/screenshot.tga"));
    EXPECT_EQ(game->ReadSaveDescription("save1"), "");
}

TEST_F(SaveSlotTest, SaveAfterALoadCarriesNoPreviewOfTheLoadedSlot) {
    StartPlaying();
    ASSERT_TRUE(game->SaveGame("save3", "By the river"));
    dir.Write("save/save3/screenshot.tga", "picture");
    ASSERT_TRUE(game->LoadGame("save3"));
    EXPECT_TRUE(game->SaveGame("save4", std::nullopt));
    EXPECT_TRUE(game->SaveSlotExists("save4"));
    EXPECT_TRUE(fs::exists("save/save4/town/inn.ls"));
    for (const char* file : {"description.txt", "screenshot.rs", "screenshot.tga"})
        EXPECT_FALSE(fs::exists(std::string("save/save4/") + file)) << file;
}

TEST_F(SaveSlotTest, DescriptionReadsOneLineOfAtMost127Characters) {
    WriteGlobals({});
    game = std::make_unique<CGame>();
    dir.Write("save/save2/description.txt", "first\nsecond");
    EXPECT_EQ(game->ReadSaveDescription("save2"), "first\n");
    dir.Write("save/save2/description.txt", std::string(200, 'x'));
    EXPECT_EQ(game->ReadSaveDescription("save2"), std::string(127, 'x'));
    EXPECT_EQ(game->ReadSaveDescription("save9"), "");
}

TEST_F(SaveSlotTest, SavingIntoAnOccupiedSlotDropsItsOldLevelStates) {
    StartPlaying();
    dir.Write("save/save1/globals.gs", "{\n ls0 \"cave\"\n}\n");
    dir.Write("save/save1/cave.ls", "old");
    dir.Write("save/save1/description.txt", "old");
    game->SaveGame("save1", std::nullopt);
    EXPECT_FALSE(fs::exists("save/save1/cave.ls"));
    EXPECT_FALSE(fs::exists("save/save1/description.txt"));
    EXPECT_TRUE(fs::exists("save/save1/forest.ls"));
}

TEST_F(SaveSlotTest, LoadRestoresTheSavedGameAndItsOtherLevels) {
    StartPlaying();
    SetGlobal("gold", "5");
    Level()->FindEntity("npc1")->GetVariable("hp")->SetString("3");
    game->SaveGame("quicksave", "before the fight");

    // Play on: the slot does not change.
    SetGlobal("gold", "9");
    Level()->FindEntity("npc1")->GetVariable("hp")->SetString("1");
    game->SaveLevelState();
    SetGlobal("currentlevel", "town/inn");
    game->LoadLevel();
    Level()->GetVariable("marker")->SetString("inn changed");
    game->SaveLevelState();
    WriteCurrentGlobals();

    EXPECT_TRUE(game->LoadGame("quicksave"));
    EXPECT_EQ(Global("gold"), "5");
    EXPECT_EQ(Global("currentlevel"), "forest");
    ASSERT_NE(Level(), nullptr);
    EXPECT_STREQ(Level()->FindEntity("npc1")->GetVariable("hp")->GetString(), "3");
    EXPECT_NE(dynamic_cast<CHudStandIn*>(engine->FindProcess("ui")), nullptr);
    EXPECT_TRUE(fs::exists("save/current/globals.gs"));
    EXPECT_EQ(dir.Read("save/current/description.txt"), "before the fight");

    // Going back to the other visited level reads the state the slot kept.
    SetGlobal("currentlevel", "town/inn");
    game->LoadLevel();
    EXPECT_EQ(LevelVariable("marker"), "inn visited");
}

// A level grown in play to thousands of entities, most of them keyed to
// sort before the characters and the player, is saved and loaded whole:
// once the records past 3,840 were left out, the player among them.
TEST_F(SaveSlotTest, ALevelOfFourThousandEntitiesComesBackWholeAfterSaveAndLoad) {
    LinkShippedStart();
    game = std::make_unique<CGame>();
    game->NewGame();
    CLevel* const level = Level();
    ASSERT_NE(level, nullptr);
    ASSERT_NE(level->FindPlayer(), nullptr);
    for (int i = 0; level->GetEntityCount() < 4000; ++i)
        ASSERT_TRUE(level->AddEntity("bare", i, new CEntity(level)));
    std::vector<std::string> keys;
    for (int i = 0; i < level->GetEntityCount(); ++i)
        keys.emplace_back(level->GetEntityKeyAt(i));
    ASSERT_LT(keys.front(), "npc");
    ASSERT_TRUE(game->SaveGame("save1", std::nullopt));

    ASSERT_TRUE(game->LoadGame("save1"));
    ASSERT_NE(Level(), level);
    ASSERT_NE(Level(), nullptr);
    int missing = 0;
    for (const std::string& key : keys)
        if (!Level()->FindEntity(key) && ++missing <= 5)
            ADD_FAILURE() << key << " did not come back";
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(Level()->GetEntityCount(), 4000);
    EXPECT_NE(Level()->FindPlayer(), nullptr);
    EXPECT_FALSE(engine->IsQuitting());
}

TEST_F(SaveSlotTest, LoadingASlotThatIsNotThereKeepsTheRunningGame) {
    StartPlaying();
    SetGlobal("gold", "5");
    EXPECT_FALSE(game->LoadGame("save7"));
    EXPECT_EQ(Global("gold"), "5");
    EXPECT_TRUE(fs::exists("save/current/globals.gs"));
    EXPECT_TRUE(fs::exists("save/current/town/inn.ls"));
}

// A slot whose files were cut short is read whole before anything of the
// running game changes, and refused.
TEST_F(SaveSlotTest, ASlotThatDoesNotReadIsRefusedAndTheRunningGameStays) {
    for (const char* cut : {"save/save3/globals.gs", "save/save3/forest.ls", "save/save3/town/inn.ls"}) {
        SCOPED_TRACE(cut);
        StartPlaying();
        ASSERT_TRUE(game->SaveGame("save3", "By the river"));
        const std::string whole = dir.Read(cut);
        dir.Write(cut, whole.substr(0, whole.size() / 2));

        SetGlobal("gold", "9");
        WriteCurrentGlobals();
        CLevel* const playing = Level();
        const std::string current = dir.Read("save/current/globals.gs");
        const std::string inn = dir.Read("save/current/town/inn.ls");
        EXPECT_FALSE(game->LoadGame("save3"));
        EXPECT_EQ(Global("gold"), "9");
        EXPECT_EQ(Level(), playing);
        EXPECT_EQ(dir.Read("save/current/globals.gs"), current);
        EXPECT_EQ(dir.Read("save/current/town/inn.ls"), inn);
        EXPECT_FALSE(fs::exists("save/current/description.txt"));
        EXPECT_NE(dir.Log().find(std::string("Error: saved game save3 could not be read: ") + cut),
                  std::string::npos);
        EXPECT_FALSE(engine->IsQuitting());
        std::string reason;
        EXPECT_FALSE(game->CheckSaveSlot("save3", reason));
        game.reset();
    }
}

TEST_F(SaveSlotTest, DeleteRemovesTheSlotAndLeavesTheGlobalsAlone) {
    StartPlaying();
    game->SaveGame("save4", "to delete");
    SetGlobal("gold", "6");
    const int count = game->GetVariableCount();

    game->DeleteSaveSlot("save4");
    EXPECT_FALSE(game->SaveSlotExists("save4"));
    EXPECT_FALSE(fs::exists("save/save4"));
    EXPECT_EQ(Global("gold"), "6");
    EXPECT_EQ(game->GetVariableCount(), count);
    EXPECT_FALSE(fs::exists("save/current/globals.gs.bak"));

    // A slot that is not there: nothing happens.
    game->DeleteSaveSlot("save5");
    EXPECT_EQ(Global("gold"), "6");
    EXPECT_TRUE(fs::exists("save/current/globals.gs"));
}

TEST_F(SaveSlotTest, DeletingTheCurrentGameKeepsItsFolder) {
    StartPlaying();
    game->DeleteSaveSlot("current");
    EXPECT_FALSE(fs::exists("save/current/globals.gs"));
    EXPECT_FALSE(fs::exists("save/current/forest.ls"));
    EXPECT_FALSE(fs::exists("save/current/town"));
    EXPECT_TRUE(fs::is_directory("save/current"));
}

TEST_F(SaveSlotTest, SlotNamesThatLeaveTheSaveFolderAreRefused) {
    StartPlaying();
    dir.Write("victim/globals.gs", "{\n}\n");
    dir.Write("save/victim/globals.gs", "{\n ls0 \"../../../victim/globals\"\n}\n");
    dir.Write("victim/globals.ls", "keep");
    for (const char* slot : {"../victim", "..", ".", "", "save1/..", "/tmp/x", "a b", "save\\1", "current/..",
                             "../save/quicksave"}) {
        SCOPED_TRACE(slot);
        EXPECT_FALSE(game->SaveSlotExists(slot));
        EXPECT_EQ(game->ReadSaveDescription(slot), "");
        EXPECT_FALSE(game->LoadGame(slot));
        game->DeleteSaveSlot(slot);
        game->SaveGame(slot, "escape");
    }
    EXPECT_TRUE(fs::exists("victim/globals.gs"));
    // A level name in a slot's globals cannot reach outside either.
    game->DeleteSaveSlot("victim");
    EXPECT_TRUE(fs::exists("victim/globals.ls"));
    EXPECT_FALSE(fs::exists("save/victim/globals.gs"));
    EXPECT_FALSE(fs::exists("escape"));
    EXPECT_FALSE(fs::exists("description.txt"));
    EXPECT_FALSE(fs::exists("/tmp/x/globals.gs"));
    // The running game cannot be saved over or loaded onto itself.
    EXPECT_FALSE(game->LoadGame("current"));
    game->SaveGame("current", "self");
    EXPECT_FALSE(fs::exists("save/current/description.txt"));
    EXPECT_TRUE(fs::exists("save/current/town/inn.ls"));
}

// A visited level's state that is there but does not copy (a folder or a
// pipe by its name, a link) would come back as its level file left it: the
// save fails instead, says so, and the slot keeps its old save whole. Only
// a state that was never written is left out, as before.
TEST_F(SaveSlotTest, ASaveWhoseLevelStateDoesNotCopyKeepsTheOldSlotAndSaysSo) {
    StartPlaying();
    ASSERT_TRUE(game->SaveGame("save3", "old"));
    const std::map<std::string, std::string> old = TreeContents("save/save3");
    dir.Write("outside/inn.ls", "outside");
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"a folder", [] { fs::create_directory("save/current/town/inn.ls"); }},
        {"a pipe", [] { ASSERT_EQ(::mkfifo("save/current/town/inn.ls", 0600), 0); }},
        {"a link", [] { fs::create_symlink("../../../outside/inn.ls", "save/current/town/inn.ls"); }},
    };
    const std::string inn = dir.Read("save/current/town/inn.ls");
    for (const auto& [what, put] : cases) {
        SCOPED_TRACE(what);
        fs::remove("save/current/town/inn.ls");
        put();
        EXPECT_FALSE(game->SaveGame("save3", "new"));
        EXPECT_EQ(TreeContents("save/save3"), old);
        EXPECT_EQ(dir.Read("outside/inn.ls"), "outside");
        EXPECT_NE(dir.Log().find("Error: save/current/town/inn.ls could not be copied into save/save3"),
                  std::string::npos);
        fs::remove("save/current/town/inn.ls");
    }
    // A state that was never written: the save stands without it.
    EXPECT_TRUE(game->SaveGame("save3", "new"));
    EXPECT_FALSE(fs::exists("save/save3/town/inn.ls"));
    EXPECT_EQ(game->ReadSaveDescription("save3"), "new");
    dir.Write("save/current/town/inn.ls", inn);
}

// A shared slot may be a link to a folder anywhere: it is never loaded,
// deleted or written through (the load page shows it as an empty slot), and
// saving into it puts a folder of the game's own in its place.
TEST_F(SaveSlotTest, ASlotThatIsALinkIsNeverLoadedDeletedOrWrittenThrough) {
    StartPlaying();
    dir.Write("outside/slot/globals.gs", "{\n ls0 \"forest\"\n ls1 \"town/inn\"\n gold \"77\"\n}\n");
    dir.Write("outside/slot/description.txt", "shared");
    WriteLevel("outside/slot/forest.ls", {{"marker", "outside forest"}});
    WriteLevel("outside/slot/town/inn.ls", {{"marker", "outside inn"}});
    dir.Write("outside/slot/keep.txt", "keep");
    fs::create_directory_symlink("../outside/slot", "save/save5");
    const auto outside = TreeContents("outside");

    EXPECT_FALSE(game->SaveSlotExists("save5"));
    EXPECT_EQ(game->ReadSaveDescription("save5"), "");
    EXPECT_FALSE(game->LoadGame("save5"));
    EXPECT_EQ(Global("gold"), "1");
    game->DeleteSaveSlot("save5");
    EXPECT_EQ(TreeContents("outside"), outside);

    ASSERT_TRUE(game->SaveGame("save5", "mine"));
    EXPECT_TRUE(fs::is_directory(fs::symlink_status("save/save5")));
    EXPECT_EQ(game->ReadSaveDescription("save5"), "mine");
    EXPECT_EQ(TreeContents("outside"), outside);
}

// Inside a slot, a link is not followed: a level state or a folder of level
// states behind one is not read, the slot does not load (the running game
// stays; the load page says the slot is damaged), and deleting the slot
// removes no file they lead to. (A description or a picture behind one is
// left out, and the game loads: save_copies_test.cpp.)
TEST_F(SaveSlotTest, LinksInsideASlotAreNotFollowedAndTheSlotDoesNotLoad) {
    StartPlaying();
    ASSERT_TRUE(game->SaveGame("save6", "linked"));
    WriteLevel("outside/forest.ls", {{"marker", "outside forest"}});
    WriteLevel("outside/town/inn.ls", {{"marker", "outside inn"}});
    const auto outside = TreeContents("outside");
    const std::vector<std::pair<const char*, const char*>> links = {
        {"save/save6/forest.ls", "../../outside/forest.ls"},
        {"save/save6/town", "../../outside/town"},
    };
    SetGlobal("gold", "9");
    for (const auto& [name, target] : links) {
        SCOPED_TRACE(name);
        fs::remove_all(name);
        fs::create_symlink(target, name);
        EXPECT_FALSE(game->LoadGame("save6"));
        EXPECT_EQ(Global("gold"), "9");
        EXPECT_NE(dir.Log().find(std::string("Error: saved game save6 could not be read: ") + name),
                  std::string::npos);
        EXPECT_EQ(TreeContents("outside"), outside);
    }
    game->DeleteSaveSlot("save6");
    EXPECT_FALSE(game->SaveSlotExists("save6"));
    EXPECT_EQ(TreeContents("outside"), outside);
}

} // namespace
