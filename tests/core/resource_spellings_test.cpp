// A name spelt in another letter case than the disk's is looked for on the
// disk once while the folders it was found in stay as they were: a script
// that switches an entity between two spellings of one renderer would
// otherwise search the disk on every switch. Once such a folder changes,
// by the game or by another program, the spelling is looked for again and
// names what the folder holds then.
#include "core/files/durable_files.h"
#include "core/files/folder_listings.h"
#include "core/resources/renderer_cache.h"
#include "core/resources/resource_keys.h"
#include "tests/core/resource_fixture.h"
#include "tests/support/temp_dir.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>

namespace {

namespace fs = std::filesystem;

// A renderer of no pictures whose box is `side` units wide.
std::string BoxRenderer(int side) { return "0 0\n0 0\n3\n0\n0\n0 0 " + std::to_string(side) + " 1\n0\n"; }

float BoxWidth(const CRenderer& renderer) {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    renderer.GetBox(x1, y1, x2, y2);
    return x2 - x1;
}

// The folders as they stand a while after they were last changed, as an
// installation's do; returns the time they were given.
fs::file_time_type AgeSpellingFolders(std::initializer_list<const char*> folders) {
    const fs::file_time_type time = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const char* folder : folders)
        fs::last_write_time(folder, time);
    return time;
}

class ResourceSpellings : public ResourceTest {
protected:
    // Each lookup looks at the folders, so that a change shows at once.
    ResourceSpellings() : check_(CResourceKeys::SetSpellingCheckNanoseconds(0)) {}
    ~ResourceSpellings() override { CResourceKeys::SetSpellingCheckNanoseconds(check_); }
    ResourceSpellings(const ResourceSpellings&) = delete;
    ResourceSpellings& operator=(const ResourceSpellings&) = delete;

    // The width of the renderer the name finds, given back at once.
    static float WidthNamed(const std::string& name) {
        const float width = BoxWidth(*g_rendererCache->GetRenderer(name));
        g_rendererCache->ReleaseRenderer(name);
        return width;
    }

private:
    std::int64_t check_;
};

TEST_F(ResourceSpellings, ASpellingInAnotherCaseIsLookedForOnceWhileItsFoldersStay) {
    CTempDir dir;
    dir.Write("data/models/crate.rs", BoxRenderer(10));
    AgeSpellingFolders({".", "data", "data/models"});
    const long long before = CountFolderMatches();
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(WidthNamed(i % 2 ? "Data/Models/Crate.rs" : "data/models/crate.rs"), 10.0f);
    EXPECT_EQ(g_rendererCache->GetCount(), 1);
    // Each of the three components once.
    EXPECT_EQ(CountFolderMatches() - before, 3);
}

// Built-ins charge a look at the disk for a name the cache does not know:
// the cache tells them so without a look of its own.
TEST_F(ResourceSpellings, ANameIsKnownOnlyWhereItsLookupLooksAtNoFolder) {
    CTempDir dir;
    dir.Write("data/models/crate.rs", BoxRenderer(10));
    AgeSpellingFolders({".", "data", "data/models"});
    CRendererCache& cache = *g_rendererCache;
    const long long before = CountFolderMatches();
    EXPECT_FALSE(cache.IsKnown("data/models/crate.rs"));
    EXPECT_FALSE(cache.IsKnown("Data/Models/Crate.rs"));
    EXPECT_FALSE(cache.IsKnown("data/models/nowhere.rs"));
    EXPECT_EQ(CountFolderMatches(), before);

    EXPECT_EQ(WidthNamed("data/models/crate.rs"), 10.0f);
    EXPECT_TRUE(cache.IsKnown("data/models/crate.rs"));
    EXPECT_TRUE(cache.IsKnown("./data//models/crate.rs"));
    // A spelling is looked at again while it is remembered, on every lookup
    // here (the fixture checks its folders each time).
    EXPECT_EQ(WidthNamed("Data/Models/Crate.rs"), 10.0f);
    EXPECT_FALSE(cache.IsKnown("Data/Models/Crate.rs"));
    const std::int64_t checking = CResourceKeys::SetSpellingCheckNanoseconds(60'000'000'000);
    EXPECT_EQ(WidthNamed("Data/Models/Crate.rs"), 10.0f);
    EXPECT_TRUE(cache.IsKnown("Data/Models/Crate.rs"));
    const long long known = CountFolderMatches();
    EXPECT_EQ(WidthNamed("Data/Models/Crate.rs"), 10.0f);
    EXPECT_EQ(CountFolderMatches(), known);
    EXPECT_FALSE(cache.IsKnown("DATA/MODELS/CRATE.RS"));
    CResourceKeys::SetSpellingCheckNanoseconds(checking);

    // A missing file's record is kept, unread: its name is known from then on.
    EXPECT_FALSE(g_rendererCache->GetRenderer("data/models/nowhere.rs")->HasName());
    g_rendererCache->ReleaseRenderer("data/models/nowhere.rs");
    EXPECT_TRUE(cache.IsKnown("data/models/nowhere.rs"));
}

TEST_F(ResourceSpellings, AFolderChangedByAnotherProgramIsSearchedAgain) {
    CTempDir dir;
    dir.Write("data/models/crate.rs", BoxRenderer(10));
    AgeSpellingFolders({".", "data", "data/models"});
    EXPECT_EQ(WidthNamed("data/models/Crate.rs"), 10.0f);
    // A file of that very spelling comes: the folder's time shows it.
    dir.Write("data/models/Crate.rs", BoxRenderer(20));
    EXPECT_EQ(WidthNamed("data/models/Crate.rs"), 20.0f);
    EXPECT_EQ(WidthNamed("data/models/crate.rs"), 10.0f);
}

TEST_F(ResourceSpellings, AFolderChangedByTheGameIsSearchedAgainWhereItsTimeCannotTell) {
    CTempDir dir;
    dir.Write("save/slot/walls.rs", BoxRenderer(10));
    const fs::file_time_type time = AgeSpellingFolders({".", "save", "save/slot"});
    EXPECT_EQ(WidthNamed("save/slot/Walls.rs"), 10.0f);
    // The game writes a file of that very spelling, and the folder's time
    // stays as a file system with coarse times would leave it.
    ASSERT_TRUE(WriteFileDurably("save/slot/Walls.rs", [](std::FILE* file) {
        return std::fputs(BoxRenderer(30).c_str(), file) >= 0;
    }));
    fs::last_write_time("save/slot", time);
    EXPECT_EQ(WidthNamed("save/slot/Walls.rs"), 30.0f);
}

} // namespace
