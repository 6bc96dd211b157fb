// A large mod's own saves: levels that each fill much of the picture and
// sound caches, entered at an angle (which lets go of the level left
// behind), are played through, saved, chosen and loaded from the load page
// and resumed after a restart that keeps the game. The slot's check holds
// each level as play holds it, one level's records at a time.
#include "core/files/files.h"
#include "core/resources/renderer_file.h"
#include "core/resources/sound_cache.h"
#include "core/resources/texture_cache.h"
#include "tests/world/game_fixture.h"

#include <string>

namespace {

constexpr int kLevels = 5;
constexpr int kPictures = 250;
constexpr int kSounds = 60;

std::string ModLevel(int level) { return "mod" + std::to_string(level); }

class LargeModSaves : public GameTest {
protected:
    // The level's renderer names pictures and sounds of its own.
    void WriteModLevel(int level) {
        CRendererFile renderer;
        renderer.textureSetCount = 1;
        renderer.texturesPerSet = kPictures;
        for (int i = 0; i < kPictures; ++i) {
            CRendererTextureEntry& entry = renderer.textures.emplace_back();
            entry.name = "data/mod/" + ModLevel(level) + "/p" + std::to_string(i) + ".png";
            entry.width0 = entry.height0 = entry.width1 = entry.height1 = entry.loadWidth = entry.loadHeight =
                8;
        }
        renderer.soundSetCount = 1;
        renderer.soundsPerSet = kSounds;
        for (int i = 0; i < kSounds; ++i)
            renderer.sounds.push_back({"data/mod/" + ModLevel(level) + "/s" + std::to_string(i) + ".wav", 0});
        const std::string rendererPath = "data/mod/" + ModLevel(level) + ".rs";
        std::filesystem::create_directories("data/mod");
        {
            const UniqueFile file = OpenFile(rendererPath, "w");
            ASSERT_TRUE(file);
            WriteRendererFile(file.get(), renderer);
        }
        {
            CProcess state;
            state.GetVariable("angle")->SetBool(true);
            state.GetVariable("marker")->SetString(ModLevel(level));
            auto* const scenery = new CEntity(&state);
            scenery->SetRenderer(rendererPath);
            state.AddEntity("struc_scenery", scenery);
            std::filesystem::create_directories("data/levels");
            const UniqueFile file = OpenFile("data/levels/" + ModLevel(level) + ".ls", "w");
            ASSERT_TRUE(file);
            state.SaveState(file.get());
        }
        // What writing it named goes, as the angled arrival would let it go.
        PurgeResourceCaches();
    }

    void ExpectNoFullTableBox() {
        EXPECT_FALSE(engine->IsQuitting());
        EXPECT_EQ(dir.Log().find("Maximum CList size exceeded"), std::string::npos) << dir.Log();
    }
};

TEST_F(LargeModSaves, FiveAngledLevelsArePlayedSavedLoadedFromThePageAndResumed) {
    static_assert(kLevels * kPictures > CTextureCache::kCapacity &&
                  kLevels * kSounds > CSoundCache::kCapacity);
    WriteGlobals({{"gold", "1"}});
    for (int level = 1; level <= kLevels; ++level)
        WriteModLevel(level);

    game = std::make_unique<CGame>();
    SetGlobal("currentlevel", ModLevel(1));
    ASSERT_NE(game->LoadLevel(), nullptr);
    for (int level = 2; level <= kLevels; ++level) {
        SetGlobal("nextlevel", ModLevel(level));
        game->ChangeLevel();
        ASSERT_EQ(LevelVariable("marker"), ModLevel(level)) << dir.Log();
    }
    SetGlobal("gold", "5");
    ASSERT_TRUE(game->SaveGame("save1", "the mod"));

    // The load page reads the slot whole before it hands it to "ui", which
    // loads it.
    SetGlobal("gold", "0");
    std::string reason;
    EXPECT_TRUE(game->CheckSaveSlot("save1", reason)) << reason;
    ASSERT_TRUE(game->LoadGame("save1"));
    EXPECT_EQ(LevelVariable("marker"), ModLevel(kLevels));
    EXPECT_EQ(Global("gold"), "5");

    // The video screen's OK restarts the display and keeps the game.
    SetGlobal("gold", "6");
    RestartKeepingGame();
    EXPECT_EQ(LevelVariable("marker"), ModLevel(kLevels));
    EXPECT_EQ(Global("gold"), "6");
    EXPECT_TRUE(game->SaveSlotExists("current"));
    EXPECT_EQ(dir.Log().find("could not"), std::string::npos) << dir.Log();
    ExpectNoFullTableBox();

    // And the game goes on into its other levels.
    SetGlobal("nextlevel", ModLevel(1));
    game->ChangeLevel();
    EXPECT_EQ(LevelVariable("marker"), ModLevel(1));
    ExpectNoFullTableBox();
}

} // namespace
