// A full renderer, picture or sound cache whose records are all held: a new
// name of the game's own data finds no room, a fault of the game's, with the
// full table's line and box; a new name of outside input is refused to its
// caller, which goes without it, and the first such refusal of each cache
// is logged in one line.
#include "core/files/origin.h"
#include "core/resources/renderer_cache.h"
#include "core/resources/sound_cache.h"
#include "core/resources/texture_cache.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_host.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class CacheOrigin : public ::testing::TestWithParam<const char*> {
protected:
    CacheOrigin() {
        for (int i = 0; i < 4; ++i)
            dir.Write(Name(i), "1 1 \"data/p.png\" 8 8 8 8 0 8 8 0 0 3 0 0 0 0 0 0 0");
    }
    static std::string Name(int i) { return "data/r" + std::to_string(i) + ".rs"; }

    // True when the cache gave a record.
    bool Get(int i) {
        const std::string kind = GetParam();
        if (kind == "renderer")
            return renderers.GetRenderer(Name(i))->HasName();
        if (kind == "picture")
            return textures.GetTexture(Name(i)) != nullptr;
        return sounds.GetSound(Name(i)) != nullptr;
    }
    int CountLogged(const std::string& text) const {
        int count = 0;
        for (std::size_t at = host.log.find(text); at != std::string::npos; at = host.log.find(text, at + 1))
            ++count;
        return count;
    }

    CTempDir dir;
    CTestHost host;
    // Tables of two, all their room open to outside input.
    CRendererCache renderers{2, 0};
    CTextureCache textures{2, 0};
    CSoundCache sounds{2, 0};
};

TEST_P(CacheOrigin, OutsideInputIsRefusedWithOneLineAndTheGamesOwnEndsWithTheBox) {
    ASSERT_TRUE(Get(0));
    ASSERT_TRUE(Get(1));
    {
        const COriginScope outside(EOrigin::kOutside);
        EXPECT_FALSE(Get(2));
        EXPECT_FALSE(Get(3));
    }
    EXPECT_TRUE(host.fatalErrors.empty());
    EXPECT_EQ(CountLogged(std::string("Not kept: ") + GetParam() + " data/r2.rs"), 1) << host.log;
    EXPECT_EQ(CountLogged("Not kept: "), 1) << host.log;

    EXPECT_FALSE(Get(2));
    ASSERT_EQ(host.fatalErrors.size(), 1u) << host.log;
    EXPECT_EQ(host.fatalErrors[0], "Maximum CList size exceeded while allocating: data/r2.rs");
}

INSTANTIATE_TEST_SUITE_P(Caches, CacheOrigin, ::testing::Values("renderer", "picture", "sound"));

} // namespace
