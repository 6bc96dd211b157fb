#include "core/resources/renderer_file.h"
#include "tests/core/resource_fixture.h"
#include "tests/support/memory_file.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

std::string Write(const CRendererFile& file) {
    return WrittenText([&](std::FILE* out) { WriteRendererFile(out, file); });
}

bool Read(const std::string& text, CRendererFile& file, std::string* problem = nullptr,
          CRendererReadWork* work = nullptr) {
    const CMemoryFile in(text + " ");
    std::string why;
    const bool read = ReadRendererFile(in.get(), file, why, work);
    if (problem)
        *problem = why;
    return read;
}

// A model: two texture sets of two, one sound set, two triangles a frame, a
// fixed frame and a directional one, two animations, a box and walls.
const char* const kModel = R"(2 2
"data/textures/a.png" 64 64 128 128 0 64 64
"data/textures/b.png" 32 32 32 32 1 32 32
"data/textures/c.png" 16 16 16 16 2 16 16
"data/textures/a.png" 64 64 128 128 0 64 64
1 2
"data/soundfx/step.wav" 0
"data/soundfx/voice.wav" 3
1 2
2
0
1
0 0 0 0 0
1 0 0 1 0
0 1 0 0 1
1 1 0 1 1
2
0
0 0 0 0 0
0 1 0 0 1
1 0 0 1 0
1 1 0 1 1
1
0 0 0 0 0
1 0 0 1 0
0 1 0 0 1
1 1 0 1 1
2
2 0 "walk" "slow"
3 0 7
3 1 0
1 0 ""
4 -1 0
10 0 -10 5
2
5 1 5 -3 2
-1 0 1 0 0
)";

} // namespace

TEST(RendererFile, ReadsEveryStepOfAModel) {
    CRendererFile file;
    ASSERT_TRUE(Read(kModel, file));
    EXPECT_EQ(file.textureSetCount, 2);
    EXPECT_EQ(file.texturesPerSet, 2);
    ASSERT_EQ(file.textures.size(), 4u);
    EXPECT_EQ(file.textures[1].name, "data/textures/b.png");
    EXPECT_EQ(file.textures[1].formatKind, 1);
    EXPECT_EQ(file.textures[0].width1, 128);
    ASSERT_EQ(file.sounds.size(), 2u);
    EXPECT_EQ(file.sounds[1].flags, 3);
    EXPECT_EQ(file.primitiveKind, kPrimitiveTriangleStrip);
    EXPECT_EQ(file.primitivesPerFrame, 2);
    ASSERT_EQ(file.frames.size(), 2u);
    EXPECT_EQ(file.frames[0].subFrameCount, 0); // a fixed model still has one sub-frame
    ASSERT_EQ(file.frames[0].subFrames.size(), 1u);
    EXPECT_EQ(file.frames[0].subFrames[0].vertices.size(), 4u); // strip: primitives + 2
    ASSERT_EQ(file.frames[1].subFrames.size(), 2u);
    EXPECT_EQ(file.frames[1].subFrames[1].textureIndex, 1);
    EXPECT_EQ(file.frames[1].subFrames[1].vertices[1].x, 1.0f);

    ASSERT_EQ(file.animations.size(), 2u);
    EXPECT_TRUE(file.animations[0].hasName);
    EXPECT_EQ(file.animations[0].name, "walk\nslow");
    EXPECT_EQ(file.animations[0].frames[0].value, 7);
    EXPECT_FALSE(file.animations[1].hasName); // "" is no name, and the frame after it reads right
    EXPECT_EQ(file.animations[1].frames[0].duration, 4);
    EXPECT_EQ(file.animations[1].frames[0].frame, -1);

    // Box corners and wall ends come out ordered.
    EXPECT_EQ(file.box.x1, -10.0f);
    EXPECT_EQ(file.box.x2, 10.0f);
    EXPECT_EQ(file.box.y1, 0.0f);
    EXPECT_EQ(file.box.y2, 5.0f);
    ASSERT_EQ(file.walls.size(), 2u);
    EXPECT_EQ(file.walls[0].y1, -3.0f);
    EXPECT_EQ(file.walls[0].y2, 1.0f);
    EXPECT_EQ(file.walls[0].group, 2);
}

TEST(RendererFile, WrittenFilesReadBackTheSame) {
    CRendererFile first;
    ASSERT_TRUE(Read(kModel, first));
    const std::string written = Write(first);
    CRendererFile second;
    ASSERT_TRUE(Read(written, second));
    EXPECT_EQ(Write(second), written);
    EXPECT_EQ(second.animations[0].name, "walk\nslow");
    EXPECT_FALSE(second.animations[1].hasName);

    // Names keep every carriage return through any number of round trips.
    CRendererFile named = first;
    named.animations[0].name = "walk\r\r\nslow";
    const std::string withReturns = Write(named);
    CRendererFile back;
    ASSERT_TRUE(Read(withReturns, back));
    EXPECT_EQ(back.animations[0].name, "walk\r\r\nslow");
    EXPECT_EQ(Write(back), withReturns);

    CRendererFile sprite;
    ASSERT_TRUE(Read(R"(1 1 "s.png" 8 8 64 32 1 64 32 0 0 3
        2 0 0 -1.5 2.5 0 0 64 32 1 0 4 4 1 2 3 4
        1 2 0 "a" 5 0 0 5 1 0 -1 -1 1 1 0)",
                     sprite));
    CRendererFile again;
    ASSERT_TRUE(Read(Write(sprite), again));
    EXPECT_EQ(Write(again), Write(sprite));
    ASSERT_EQ(again.frames[1].subFrames[0].vertices.size(), 4u);
    EXPECT_EQ(again.frames[1].subFrames[0].vertices[0].x, 4.0f);
}

TEST(RendererFile, SpritesAreBuiltFromTheirTextureRectangle) {
    CRendererFile file;
    // Texture 100 wide and 50 high at quality 1; three sprites.
    ASSERT_TRUE(Read(R"(1 1 "s.png" 10 10 100 50 0 100 50 0 0 3 3
        0 0 10 20 0 0 100 50
        0 0 10 20 0 0 99 50
        0 0 0 0 90 40 10 0
        0 -1 -1 1 1 0)",
                     file));
    const auto& whole = file.frames[0].subFrames[0].vertices;
    ASSERT_EQ(whole.size(), 4u);
    // top left, top right, bottom left, bottom right; y grows upward
    EXPECT_EQ(whole[0].x, 10.0f);
    EXPECT_EQ(whole[0].y, 20.0f);
    EXPECT_EQ(whole[1].x, 110.0f);
    EXPECT_EQ(whole[2].y, -30.0f);
    EXPECT_EQ(whole[3].x, 110.0f);
    EXPECT_EQ(whole[3].z, 0.0f);
    EXPECT_EQ(whole[0].u, 0.0f); // exactly the whole texture: no inset
    EXPECT_EQ(whole[1].u, 1.0f);
    EXPECT_EQ(whole[0].v, 0.0f);
    EXPECT_EQ(whole[2].v, 1.0f);

    const auto& narrower = file.frames[1].subFrames[0].vertices;
    EXPECT_FLOAT_EQ(narrower[0].u, 0.0005f);
    EXPECT_FLOAT_EQ(narrower[1].u, 0.99f - 0.0005f);
    EXPECT_EQ(narrower[0].v, 0.0f); // the vertical pair still covers all of it

    // A rectangle given right to left and bottom to top keeps its size.
    const auto& flipped = file.frames[2].subFrames[0].vertices;
    EXPECT_EQ(flipped[1].x, 80.0f);
    EXPECT_EQ(flipped[2].y, -40.0f);
    EXPECT_FLOAT_EQ(flipped[0].u, 0.9f + 0.0005f);
    EXPECT_FLOAT_EQ(flipped[1].u, 0.1f - 0.0005f);
}

// A name given twice keeps the sizes of its last entry, in any set.
TEST(RendererFile, SpritesTakeTheSizesOfTheLastEntryOfTheirTextureName) {
    CRendererFile file;
    ASSERT_TRUE(Read(R"(2 2 "s.png" 10 10 10 10 0 10 10 "t.png" 10 10 20 40 0 20 40
                           "t.png" 10 10 50 50 0 50 50 "s.png" 10 10 100 50 0 100 50 0 0 3 2
                           0 0 0 0 0 0 100 50
                           0 1 0 0 0 0 50 50)",
                     file));
    // Whole textures at those sizes: no inset.
    EXPECT_EQ(file.frames[0].subFrames[0].vertices[3].u, 1.0f);
    EXPECT_EQ(file.frames[0].subFrames[0].vertices[3].v, 1.0f);
    EXPECT_EQ(file.frames[1].subFrames[0].vertices[3].u, 1.0f);
    EXPECT_EQ(file.frames[1].subFrames[0].vertices[3].v, 1.0f);
}

// Sprites over many texture entries: each sprite takes the sizes of the
// last entry of its texture's name. A walk over every entry for each sprite
// gave the right sizes in time of their product (hours for a file of a
// million entries); the reader looks at each entry once and then at one a
// sprite, which the count of entries looked at shows on a file of modest
// size.
TEST(RendererFile, ManySpritesOverManyTexturesReadInTimeOfTheirNumber) {
    constexpr int kEntries = 2000, kNames = 200, kSprites = 1000;
    // Entry i is named after i mod 200 and is 1 + i wide and twice that
    // high; a name's last entry is its 10th.
    const auto lastOf = [](int entry) { return entry % kNames + kEntries - kNames; };
    std::string text = "1 " + std::to_string(kEntries) + "\n";
    char line[96];
    for (int i = 0; i < kEntries; ++i) {
        std::snprintf(line, sizeof line, "\"t%03d\" 1 1 %d %d 0 1 1\n", i % kNames, 1 + i, 2 + 2 * i);
        text += line;
    }
    text += "0 0 3 " + std::to_string(kSprites) + "\n";
    // Sprite k shows entry 2k whole, at its last entry's sizes.
    for (int k = 0; k < kSprites; ++k) {
        const int last = lastOf(2 * k);
        std::snprintf(line, sizeof line, "0 %d 0 0 0 0 %d %d\n", 2 * k, 1 + last, 2 + 2 * last);
        text += line;
    }
    CRendererFile file;
    CRendererReadWork work;
    ASSERT_TRUE(Read(text, file, nullptr, &work));
    ASSERT_EQ(file.frames.size(), static_cast<std::size_t>(kSprites));
    int wrong = 0;
    for (const CRendererFrame& frame : file.frames) {
        const CRendererVertex& corner = frame.subFrames[0].vertices[3];
        wrong += corner.u != 1.0f || corner.v != 1.0f;
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_LE(work.textureEntriesLookedAt, kEntries + kSprites);
}

TEST(RendererFile, FileEndingBeforeAStepKeepsTheRestEmpty) {
    const struct {
        const char* text;
        std::size_t textures, frames, animations, walls;
    } cases[] = {
        {"", 0, 0, 0, 0},
        {R"(1 1 "a.png" 1 1 1 1 0 1 1)", 1, 0, 0, 0},
        {R"(0 0 0 0 0 1 1 0 0 1 1 1 1 1 2 2 2 2 2 3 3 3 3 3)", 0, 1, 0, 0},
        {R"(0 0 0 0 0 0 0 0 -1 -1 1 1)", 0, 0, 0, 0},
        {R"(0 0 0 0 0 0 0 0 -1 -1 1 1 1 0 0 1 1 0)", 0, 0, 0, 1},
    };
    for (const auto& c : cases) {
        CRendererFile file;
        std::string problem;
        EXPECT_TRUE(Read(c.text, file, &problem)) << c.text << ": " << problem;
        EXPECT_EQ(file.textures.size(), c.textures) << c.text;
        EXPECT_EQ(file.frames.size(), c.frames) << c.text;
        EXPECT_EQ(file.animations.size(), c.animations) << c.text;
        EXPECT_EQ(file.walls.size(), c.walls) << c.text;
    }
}

TEST(RendererFile, BrokenFilesAreRefused) {
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"negative texture sets", "-1 1"},
        {"negative per set", "1 -5"},
        {"huge texture table", "100000 100000"},
        {"texture entry cut short", R"(1 1 "a.png" 1 1)"},
        {"texture without a name", "1 1 1 1 1 1 0 1 1"},
        {"empty texture name", R"(1 1 "" 1 1 1 1 0 1 1)"},
        {"negative sound sets", "0 0 -2 1"},
        {"sound without flags", R"(0 0 1 1 "a.wav")"},
        {"unknown primitive kind", "0 0 0 0 7 1 0"},
        {"negative primitive kind", "0 0 0 0 -1 1 0"},
        {"negative primitives", "0 0 0 0 0 -2 1 0 0"},
        {"huge primitives", "0 0 0 0 0 2000000000 1 0 0 1 2 3 4 5"},
        {"negative frame count", "0 0 0 0 0 1 -1"},
        {"negative sub-frames", "0 0 0 0 0 1 1 -3 0"},
        {"vertices cut short", "0 0 0 0 0 1 1 0 0 1 2 3 4 5 1 2"},
        {"frame count beyond the data", "0 0 0 0 0 0 5 0 0"},
        {"texture index beyond the set", R"(1 1 "a.png" 1 1 1 1 0 1 1 0 0 0 0 1 0 1)"},
        {"negative texture index", R"(1 1 "a.png" 1 1 1 1 0 1 1 0 0 0 0 1 0 -1)"},
        {"sprite without textures", "0 0 0 0 3 1 0 0 0 0 0 0 1 1"},
        {"sprite in a renderer without sets", R"(0 1 0 0 3 1 0 0 0 0 0 0 1 1)"},
        {"negative animation count", "0 0 0 0 0 0 0 -1"},
        {"negative animation frames", "0 0 0 0 0 0 0 1 -1 0"},
        {"next animation beyond the table", "0 0 0 0 0 0 0 1 0 1"},
        {"negative next animation", "0 0 0 0 0 0 0 1 0 -1"},
        {"frame index beyond the frames", R"(0 0 0 0 0 0 1 0 0 1 1 0 "a" 1 1 0)"},
        {"animation frames cut short", R"(0 0 0 0 0 0 0 1 3 0 "a" 1 0 0)"},
        {"negative wall count", "0 0 0 0 0 0 0 0 0 0 0 0 -1"},
        {"wall cut short", "0 0 0 0 0 0 0 0 0 0 0 0 1 1 2 3"},
    };
    for (const auto& c : cases) {
        CRendererFile file;
        std::string problem;
        EXPECT_FALSE(Read(c.text, file, &problem)) << c.name;
        EXPECT_FALSE(problem.empty()) << c.name;
        EXPECT_TRUE(file.textures.empty() && file.frames.empty() && file.walls.empty()) << c.name;
    }
}

TEST(RendererFile, RendererWithoutTexturesTakesAnyTextureIndex) {
    CRendererFile file;
    ASSERT_TRUE(Read("0 0 0 0 0 0 1 0 5 0 0", file));
    EXPECT_EQ(file.frames[0].subFrames[0].textureIndex, 5);
}

TEST(RendererFile, NamesCutToTheirFieldsAndCrLfLineEnds) {
    const std::string longName(300, 'n');
    CRendererFile file;
    ASSERT_TRUE(Read("1 1\r\n\"" + longName +
                         "\" 1 1 1 1 0 1 1\r\n0 0\r\n0 0\r\n0\r\n1\r\n1 0 \"line\r\nbreak\"\r\n2 -1 0\r\n",
                     file));
    EXPECT_EQ(file.textures[0].name, std::string(127, 'n'));
    ASSERT_EQ(file.animations.size(), 1u);
    EXPECT_EQ(file.animations[0].name, "line\nbreak");
    EXPECT_EQ(file.animations[0].frames[0].duration, 2);
}
