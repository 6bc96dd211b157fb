// What the checks of level states read: the load page's check of a slot
// (and the load's, and a resume's) and the check of the next level's state
// at a level change. A file that many states name is read once a check,
// and what the check read serves the load; the check reads from save/
// within an account of its own, as the level it checks will, and leaves
// the level being played what it may still read.
#include "core/files/save_reads.h"
#include "core/resources/renderer_cache.h"
#include "tests/support/text_count.h"
#include "tests/world/save_slot_fixture.h"

#include <cstdint>
#include <string>

namespace {

// A renderer of no pictures, `bytes` long (blanks after its text).
std::string CheckedRenderer(std::size_t bytes) {
    std::string text = "0 0\n0 0\n3\n0\n0\n0 0 1 1\n0\n";
    text.resize(bytes, ' ');
    return text;
}

class SlotCheckReads : public SaveSlotTest {
protected:
    ~SlotCheckReads() override {
        SetMostSaveReadBytes(kMostLevelSaveReadBytes);
        StartSaveReads();
    }

    // A level state whose one entity shows the renderer.
    void WriteStateShowing(const std::string& path, const std::string& renderer) {
        {
            CProcess state;
            auto* const entity = new CEntity(&state);
            entity->SetRenderer(renderer);
            state.AddEntity("struc_shown", entity);
            std::filesystem::create_directories(std::filesystem::path(path).parent_path());
            const UniqueFile file = OpenFile(path, "w");
            ASSERT_TRUE(file);
            state.SaveState(file.get());
        }
        // Writing it read the renderer: the cache lets it go again.
        PurgeResourceCaches();
    }

    // Whether the running level's entity shows its renderer, read whole.
    bool Shows(const std::string& entity) {
        const CEntity* const shown = Level() ? Level()->FindEntity(entity) : nullptr;
        return shown && shown->GetRenderer() && shown->GetRenderer()->HasName();
    }
};

} // namespace

// Twenty levels of a shared slot whose states each show one renderer of
// the slot's: the page's check reads it once, and the load reads it no more.
TEST_F(SlotCheckReads, AFileThatManyStatesNameIsReadOnceForTheCheckAndTheLoad) {
    StartPlaying();
    dir.Write("save/save1/walls.rs", CheckedRenderer(100));
    std::string globals = "{\n currentlevel \"big0\"\n gold \"4\"\n";
    for (int level = 0; level < 20; ++level) {
        const std::string name = "big" + std::to_string(level);
        WriteStateShowing("save/save1/" + name + ".ls", "save/save1/walls.rs");
        globals += " ls" + std::to_string(level) + " \"" + name + "\"\n";
    }
    dir.Write("save/save1/globals.gs", globals + "}\n");

    engine->GetSettings().ToggleVerbose();
    const std::size_t before = CountOf(dir.Log(), "Loading: save/save1/walls.rs");
    std::string reason;
    EXPECT_TRUE(game->CheckSaveSlot("save1", reason)) << reason;
    EXPECT_EQ(CountOf(dir.Log(), "Loading: save/save1/walls.rs") - before, 1u);
    ASSERT_TRUE(game->LoadGame("save1"));
    EXPECT_EQ(CountOf(dir.Log(), "Loading: save/save1/walls.rs") - before, 1u);
    EXPECT_TRUE(Shows("struc_shown"));
    EXPECT_EQ(Global("gold"), "4");
}

// The slot's states read within an account of their own, the level the
// load enters first: what the running level has read is not charged to it,
// nor is what the check reads charged to the running level, which may still
// read as much as it could before.
TEST_F(SlotCheckReads, ASlotsCheckReadsWithinItsOwnBytesAndLeavesTheRunningLevelItsOwn) {
    constexpr std::size_t kBytes = 10000;
    SetMostSaveReadBytes(2 * kBytes);
    StartPlaying();
    for (const char* name : {"a", "b", "c", "d"})
        dir.Write(std::string("save/shared/") + name + ".rs", CheckedRenderer(kBytes));
    WriteStateShowing("save/save1/other.ls", "save/shared/c.rs");
    WriteStateShowing("save/save1/entered.ls", "save/shared/b.rs");
    dir.Write("save/save1/globals.gs",
              "{\n currentlevel \"entered\"\n ls0 \"other\"\n ls1 \"entered\"\n gold \"4\"\n}\n");
    StartSaveReads();
    Level()->FindEntity("npc1")->SetRenderer("save/shared/a.rs");
    ASSERT_TRUE(Shows("npc1"));

    std::string reason;
    EXPECT_TRUE(game->CheckSaveSlot("save1", reason)) << reason;
    // The running level read a, and may read one more.
    auto* const more = new CEntity(Level());
    Level()->AddEntity("struc_more", more);
    more->SetRenderer("save/shared/d.rs");
    EXPECT_TRUE(Shows("struc_more"));

    ASSERT_TRUE(game->LoadGame("save1"));
    EXPECT_TRUE(Shows("struc_shown"));
    EXPECT_EQ(Global("gold"), "4");
}

// At a level change the next level's state is read before the level left
// goes: its renderers from save/ are read within the next level's bytes,
// not within what the level left had still to read, and show when it is
// entered.
TEST_F(SlotCheckReads, TheNextLevelsRenderersAreReadWithinItsOwnBytes) {
    constexpr std::size_t kBytes = 10000;
    SetMostSaveReadBytes(2 * kBytes);
    StartPlaying();
    for (const char* name : {"a", "b", "c"})
        dir.Write(std::string("save/shared/") + name + ".rs", CheckedRenderer(kBytes));
    WriteStateShowing("save/current/town/inn.ls", "save/shared/c.rs");
    StartSaveReads();
    // The level left has read all it may.
    Level()->FindEntity("npc1")->SetRenderer("save/shared/a.rs");
    auto* const more = new CEntity(Level());
    Level()->AddEntity("struc_more", more);
    more->SetRenderer("save/shared/b.rs");
    ASSERT_TRUE(Shows("struc_more"));

    SetGlobal("nextlevel", "town/inn");
    game->ChangeLevel();
    ASSERT_EQ(Global("currentlevel"), "town/inn");
    EXPECT_TRUE(Shows("struc_shown")) << dir.Log();
}
