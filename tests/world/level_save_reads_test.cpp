// Each level reads from save/ within an account of its own: entering a
// level starts one, and so does leaving it, so that what the next level,
// or the menus after it, read is not charged to it.
#include "tests/world/level_fixture.h"

#include "core/files/save_reads.h"
#include "core/resources/renderer_cache.h"

#include <cstdint>
#include <string>

namespace {

constexpr std::int64_t kRendererBytes = 10000;

class LevelSaveReadsTest : public LevelTest {
protected:
    LevelSaveReadsTest() {
        previousMost_ = SetMostSaveReadBytes(2 * kRendererBytes);
        std::string sprite = "0 0\n0 0\n3\n0\n0\n0 0 1 1\n0\n";
        sprite.resize(static_cast<std::size_t>(kRendererBytes), ' ');
        for (char name = 'a'; name <= 'f'; ++name)
            dir.Write(std::string("save/save1/") + name + ".rs", sprite);
    }
    ~LevelSaveReadsTest() override {
        SetMostSaveReadBytes(previousMost_);
        StartSaveReads();
    }

    // Whether the level's new entity showing the renderer got its file read.
    static bool Shows(CLevel& level, char renderer) {
        const std::string name = std::string("save/save1/") + renderer + ".rs";
        CEntity* const entity = AddEntity(level, std::string("shows_") + renderer);
        entity->SetRenderer(name);
        return entity->GetRenderer() && entity->GetRenderer()->HasName();
    }

private:
    std::int64_t previousMost_ = 0;
};

} // namespace

TEST_F(LevelSaveReadsTest, EachLevelReadsFromSaveWithinItsOwnBytes) {
    CLevel* level = LoadLevel();
    EXPECT_TRUE(Shows(*level, 'a'));
    EXPECT_TRUE(Shows(*level, 'b'));
    EXPECT_FALSE(Shows(*level, 'c'));
    EXPECT_NE(host->log.find("save/save1/c.rs not read"), std::string::npos) << host->log;

    // The next level: the renderers the last one read are let go with it.
    level = LoadLevel();
    PurgeResourceCaches();
    EXPECT_TRUE(Shows(*level, 'd'));
    EXPECT_TRUE(Shows(*level, 'e'));
    EXPECT_FALSE(Shows(*level, 'f'));

    // The level let go of, as on the way back to the menus.
    ASSERT_TRUE(engine->AddProcess("game", new CProcess));
    EXPECT_EQ(GetSaveReadBytes(), 0);
}
