#include "core/resources/texture_cache.h"
#include "tests/core/fake_texture_device.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_host.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

class TextureCacheTest : public ::testing::Test {
protected:
    TextureCacheTest() { cache.SetDevice(&device); }

    // A texture with one reference and the given size (4 bytes a pixel).
    CTexture* Add(const std::string& name, int size = 16) {
        CTexture* const texture = cache.GetTexture(name);
        texture->SetSizes(size, size, size, size);
        return texture;
    }

    // The names the device uploaded or loaded, in order, filtered by verb.
    std::vector<std::string> Events(const std::string& verb) const {
        std::vector<std::string> names;
        for (const std::string& event : device.Events())
            if (event.rfind(verb + " ", 0) == 0)
                names.push_back(event.substr(verb.size() + 1));
        return names;
    }

    CTestHost host;
    CFakeTextureDevice device;
    CTextureCache cache{64};
};

} // namespace

TEST_F(TextureCacheTest, SharesOneRecordPerNameAndCountsReferences) {
    CTexture* const a = cache.GetTexture("data/textures/a.png");
    EXPECT_EQ(cache.GetTexture("data/textures/a.png"), a);
    EXPECT_EQ(a->GetReferenceCount(), 2);
    cache.ReleaseTexture("data/textures/a.png");
    cache.ReleaseTexture("data/textures/none.png");
    EXPECT_EQ(a->GetReferenceCount(), 1);
    EXPECT_EQ(cache.GetCount(), 1);
    EXPECT_EQ(cache.CountReferences(), 1);
    EXPECT_TRUE(a->AreMipLevelsAllowed());
    EXPECT_EQ(a->GetMemorySize(), 196u);
}

TEST_F(TextureCacheTest, CancelKeepsATextureRequestedInTheSameTick) {
    CTexture* const t = Add("t");
    t->Request();
    t->CancelRequest();
    EXPECT_TRUE(t->IsWanted());
    cache.ResetUseCounts();
    t->CancelRequest();
    EXPECT_FALSE(t->IsWanted());

    t->Touch(); // neither loaded nor wanted: nothing
    EXPECT_FALSE(t->IsWanted());
    EXPECT_FALSE(t->IsTouched());

    t->Load();
    t->Touch(); // loaded: wanted again
    EXPECT_TRUE(t->IsWanted());
    EXPECT_TRUE(t->IsTouched());
}

TEST_F(TextureCacheTest, StreamingStepsTakeOneTextureInNameOrder) {
    CTexture* const b = Add("b");
    CTexture* const a = Add("a");
    CTexture* const c = Add("c");
    b->Request();
    a->Request();
    cache.LoadOnePending();
    EXPECT_TRUE(a->HasSystemCopy());
    EXPECT_FALSE(b->HasSystemCopy());
    cache.LoadOnePending();
    cache.LoadOnePending(); // nothing left to load
    EXPECT_EQ(Events("load"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(cache.CountRequested(), 2);
    EXPECT_EQ(cache.CountCached(), 2);
    EXPECT_EQ(cache.CountNotRequested(), 1);

    c->Load(); // loaded but never requested
    EXPECT_EQ(cache.CountUncached(), 1);
    cache.ResetUseCounts();
    a->CancelRequest();
    cache.UnloadOneUnused(); // "a" comes first in name order
    EXPECT_FALSE(a->HasSystemCopy());
    EXPECT_TRUE(c->HasSystemCopy());
    cache.UnloadOneUnused();
    EXPECT_FALSE(c->HasSystemCopy());
    EXPECT_TRUE(b->HasSystemCopy());
    EXPECT_EQ(cache.CountLoaded(), 1);
}

TEST_F(TextureCacheTest, TextureDrawnThisTickOrTheOneBeforeIsNotUnloadedUnderTheDrawer) {
    CTexture* const t = Add("t");
    ASSERT_NE(t->GetDeviceTexture(), nullptr); // drawn without being wanted: loaded at once
    EXPECT_FALSE(t->IsWanted());
    cache.UnloadOneUnused();
    EXPECT_TRUE(t->HasSystemCopy()); // drawn in this tick
    cache.ResetUseCounts();
    cache.UnloadOneUnused();
    EXPECT_TRUE(t->HasSystemCopy()); // drawn in the tick before
    cache.ResetUseCounts();
    cache.UnloadOneUnused();
    EXPECT_FALSE(t->HasSystemCopy());
    EXPECT_FALSE(t->HasVideoCopy());
}

TEST_F(TextureCacheTest, DrawingLoadsUploadsAndCountsDraws) {
    CTexture* const t = Add("t", 8);
    CTextureCopy* const video = t->GetDeviceTexture();
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(t->GetDeviceTexture(), video);
    EXPECT_EQ(t->GetDraws(), 2);
    EXPECT_EQ(Events("load"), std::vector<std::string>{"t"});
    EXPECT_EQ(Events("upload"), std::vector<std::string>{"t"});
    EXPECT_EQ(t->GetVideoMemorySize(), 256);
    EXPECT_EQ(t->GetMemorySize(), 196u + 256u);
    EXPECT_EQ(t->GetLoadWidth(), 8);

    cache.UnloadUnused(); // drawn in this tick: kept
    EXPECT_TRUE(t->HasVideoCopy());
    cache.ResetUseCounts();
    EXPECT_EQ(t->GetPreviousDraws(), 2);
    cache.UnloadUnused(); // not drawn in the new tick
    EXPECT_FALSE(t->HasVideoCopy());
    EXPECT_TRUE(t->HasSystemCopy());

    device.missing.insert("gone");
    EXPECT_EQ(Add("gone")->GetDeviceTexture(), nullptr);
    device.failUploads = true;
    EXPECT_EQ(t->GetDeviceTexture(), nullptr);
}

TEST_F(TextureCacheTest, SuspendAndLevelChangeReleaseVideoCopies) {
    CTexture* const used = Add("used");
    CTexture* const unused = Add("unused");
    used->AddSetUse();
    used->GetDeviceTexture();
    unused->GetDeviceTexture();
    cache.UnloadUnreferenced();
    EXPECT_TRUE(used->HasVideoCopy());
    EXPECT_FALSE(unused->HasVideoCopy());
    cache.UnloadAll();
    EXPECT_FALSE(used->HasVideoCopy());
    EXPECT_TRUE(used->HasSystemCopy());
}

TEST(TextureReclaim, FormatFourDigitsClamps) {
    const struct {
        long long n;
        const char* text;
    } cases[] = {{7, "0007"},     {0, "0000"},  {9999, "9999"},
                 {12345, "9999"}, {-3, "0000"}, {1LL << 40, "9999"}};
    for (const auto& c : cases)
        EXPECT_EQ(FormatFourDigits(c.n), c.text) << c.n;
}

TEST_F(TextureCacheTest, ReclaimGivesUpVideoCopiesInPriorityOrder) {
    // name, references, draws in the previous tick, draws in this tick
    const struct {
        const char* name;
        int references;
        int previous;
        int current;
    } textures[] = {
        {"fell5to2", 1, 5, 2},   // priority 0005
        {"rose2to5", 1, 2, 5},   // 0001
        {"orphan", 0, 9, 1},     // 0000 whatever its counts
        {"fell3to2", 1, 3, 2},   // 0003
        {"steady", 2, 1, 1},     // 0001, more references
        {"also_steady", 1, 1, 1} // 0001
    };
    for (const auto& t : textures) {
        CTexture* const texture = Add(t.name);
        for (int i = 0; i < t.previous; ++i)
            texture->GetDeviceTexture();
        cache.ReleaseTexture(t.name);
        for (int i = 0; i < t.references; ++i)
            cache.GetTexture(t.name);
    }
    cache.ResetUseCounts();
    for (const auto& t : textures)
        for (int i = 0; i < t.current; ++i)
            cache.FindTexture(t.name)->GetDeviceTexture();
    ASSERT_EQ(cache.FindTexture("fell5to2")->GetPreviousDraws(), 5);

    // One copy at a time, to see the order.
    const long long bytesEach = 16 * 16 * 4;
    std::vector<std::string> order;
    for (int i = 0; i < 6; ++i) {
        std::vector<bool> before;
        for (const auto& t : textures)
            before.push_back(cache.FindTexture(t.name)->HasVideoCopy());
        EXPECT_EQ(cache.ReloadOrdered(1), bytesEach);
        for (std::size_t j = 0; j < before.size(); ++j)
            if (before[j] && !cache.FindTexture(textures[j].name)->HasVideoCopy())
                order.push_back(textures[j].name);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"orphan", "also_steady", "rose2to5", "steady", "fell3to2",
                                               "fell5to2"}));
    EXPECT_EQ(cache.ReloadOrdered(1), 0);

    // Asking for more than all copies together releases them all and stops.
    for (const auto& t : textures)
        cache.FindTexture(t.name)->GetDeviceTexture();
    EXPECT_EQ(cache.ReloadOrdered(1LL << 40), 6 * bytesEach);
    EXPECT_EQ(device.Used(), 0);
}

TEST_F(TextureCacheTest, ReclaimKeepsTextureNamesApartBeyondTheNameTableLength) {
    // Two names that differ only in their last characters: a key cut to a
    // table's name length would make them one.
    const std::string stem(126, 'x');
    CTexture* const first = Add(stem + "a");
    CTexture* const second = Add(stem + "b");
    first->GetDeviceTexture();
    second->GetDeviceTexture();
    EXPECT_EQ(cache.ReloadOrdered(2 * 16 * 16 * 4), 2 * 16 * 16 * 4);
    EXPECT_FALSE(first->HasVideoCopy());
    EXPECT_FALSE(second->HasVideoCopy());
}

TEST_F(TextureCacheTest, UploadMakesRoomFirstAndStopsWhenNothingIsLeft) {
    const long long kHeadroom = 2 * 1024 * 1024; // kept free before every upload
    const long long bytesEach = 16 * 16 * 4;
    device.budget = kHeadroom + bytesEach - 1;
    CTexture* const a = Add("a");
    CTexture* const b = Add("b");
    a->GetDeviceTexture();
    // Less than the headroom is free: the upload of b first gives up a.
    ASSERT_NE(b->GetDeviceTexture(), nullptr);
    EXPECT_FALSE(a->HasVideoCopy());
    EXPECT_EQ(device.Used(), bytesEach);

    // The device runs out during the upload: copies are reclaimed and the
    // upload tried again.
    device.budget = kHeadroom * 2;
    device.reportedAvailable = kHeadroom;
    CTexture* const big = Add("big", 1024); // 4 MB
    ASSERT_NE(big->GetDeviceTexture(), nullptr);
    EXPECT_FALSE(b->HasVideoCopy());

    // A device that always reports too little: every copy goes, then the
    // upload is tried all the same instead of waiting forever.
    device.budget = 1LL << 40;
    device.reportedAvailable = 0;
    ASSERT_NE(a->GetDeviceTexture(), nullptr);
    EXPECT_FALSE(big->HasVideoCopy());

    // Too big for the whole device: fails once nothing is left to reclaim.
    device.budget = bytesEach;
    device.reportedAvailable = -1;
    EXPECT_EQ(big->GetDeviceTexture(), nullptr);
    EXPECT_FALSE(a->HasVideoCopy());
}

TEST_F(TextureCacheTest, PurgeDeletesUnnamedRecordsAndUnloadsUnusedOnes) {
    CTexture* const named = Add("named");
    CTexture* const shown = Add("shown");
    Add("orphan");
    cache.ReleaseTexture("orphan");
    shown->AddSetUse();
    for (CTexture* t : {named, shown, cache.FindTexture("orphan")}) {
        t->Request();
        t->GetDeviceTexture();
    }
    cache.ReleaseUnused();
    EXPECT_EQ(cache.GetCount(), 2);
    EXPECT_EQ(cache.FindTexture("orphan"), nullptr);
    EXPECT_FALSE(named->HasSystemCopy());
    EXPECT_FALSE(named->HasVideoCopy());
    EXPECT_TRUE(shown->HasSystemCopy());
    EXPECT_TRUE(shown->HasVideoCopy());
}

TEST_F(TextureCacheTest, VerboseLoadAndUnloadLines) {
    host.verbose = true;
    CTexture* const t = Add("data/textures/a.png");
    t->Load();
    t->Unload();
    EXPECT_EQ(host.log, "Loading: data/textures/a.png\nUnloading: data/textures/a.png \n");
}

// The streaming thread walks the table while the main thread adds, draws,
// releases and purges records. Run under the sanitizers this catches a record
// deleted or a copy dropped under the other thread.
TEST_F(TextureCacheTest, StreamingThreadAndMainThreadShareTheTable) {
    std::atomic<bool> quit{false};
    std::thread streaming([&] {
        while (!quit) {
            std::lock_guard lock(GetStreamingLock());
            cache.LoadOnePending();
            cache.UnloadOneUnused();
        }
    });
    for (int round = 0; round < 200; ++round) {
        const std::string name = "t" + std::to_string(round % 17);
        CTexture* const t = Add(name, 4);
        if (round % 3)
            t->Request();
        else
            t->CancelRequest();
        if (round % 2) {
            EXPECT_NE(t->GetDeviceTexture(), nullptr);
        }
        cache.ReleaseTexture(name);
        if (round % 5 == 0) {
            cache.ResetUseCounts();
            cache.UnloadUnused();
        }
        if (round % 7 == 0)
            cache.ReleaseUnused();
        cache.CountCached();
    }
    quit = true;
    streaming.join();
    cache.ReleaseUnused();
    EXPECT_EQ(cache.GetCount(), 0);
}

// One picture named in many spellings is one record: a table of two holds
// it beside one other picture, and only a third picture fills it.
TEST_F(TextureCacheTest, OnePictureNamedManyWaysIsOneRecord) {
    CTempDir dir;
    dir.Write("Data/Textures/Skin.png", "");
    dir.Write("Data/Textures/Other.png", "");
    CTextureCache small(2, 0);
    const char* const spellings[] = {"Data/Textures/Skin.png", "data/textures/skin.png",
                                     "DATA/textures/SKIN.png", "Data//Textures/./Skin.png",
                                     "data\\textures\\Skin.PNG"};
    for (const char* spelling : spellings) {
        const CTexture* const texture = small.GetTexture(spelling);
        ASSERT_NE(texture, nullptr) << spelling;
        EXPECT_EQ(texture->GetName(), "Data/Textures/Skin.png");
    }
    EXPECT_NE(small.GetTexture("./data/textures/OTHER.png"), nullptr);
    EXPECT_EQ(small.GetCount(), 2);
    EXPECT_EQ(small.FindTexture("data/textures/SKIN.PNG")->GetReferenceCount(), 5);
    EXPECT_TRUE(host.fatalErrors.empty());
    // Held by one name still: a full table of held records refuses more.
    for (const char* spelling : spellings)
        if (spelling != spellings[0])
            small.ReleaseTexture(spelling);
    EXPECT_EQ(small.CountReferences(), 2);
    const COriginScope outside(EOrigin::kOutside);
    EXPECT_EQ(small.GetTexture("data/textures/third.png"), nullptr) << "a full cache refuses it";
    EXPECT_TRUE(host.fatalErrors.empty());
}
