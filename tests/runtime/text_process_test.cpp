/*
 * Tests the text process, which lays strings out as a pool of glyph entities, and the character
 * map, which turns character codes into glyph animations. The fixture writes a small glyph
 * renderer and a map into a temporary folder and builds a CTextProcess with MakeText. Placed then
 * reads back the positions of the first GetPrintedCount pool entries. Each Print lays its text out
 * around a point by the alignment flags and adds to what is already placed until Clear. The later
 * tests run a whole CEngine to cover projection through a process camera and the choice of
 * language file named in save/config.ini.
 */
#include "runtime/screens/text_process.h"

#include "core/entities/entity.h"
#include "core/files/file_facts.h"
#include "core/files/files.h"
#include "core/resources/renderer.h"
#include "core/resources/resource_caches.h"
#include "runtime/screens/character_map.h"
#include "runtime/engine.h"
#include "tests/runtime/engine_fixture.h"
#include "tests/support/memory_file.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_host.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Glyphs 10 wide and 20 high centred on their position: animation 0 and 1
// are letters, 2 the panel, 3 the caret.
constexpr const char* kGlyphRenderer = R"(1 1
"font.png" 64 64 64 64 1 64 64
0 0
3
4
0 0 -5 10 0 0 10 20
0 0 -5 10 10 0 20 20
0 0 -5 10 20 0 30 20
0 0 -5 10 30 0 40 20
4
1 0 1 0 0
1 1 1 1 0
1 2 "panel" 1 2 0
1 3 "caret" 1 3 0
-5 -10 5 10
0
)";

// A and C show glyph 0, B glyph 1; space has no glyph.
constexpr const char* kCharMap = "data/glyphs.rs 1\ntooltip 2 cursor 3\n65 0 66 1 67 0\n";

// One expected or observed glyph: its centre and the renderer animation it shows.
struct Spot {
    float x, y;
    int animation;
};

class TextProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        CreateResourceCaches();
        dir_.Write("data/glyphs.rs", kGlyphRenderer);
        dir_.Write("data/misc/english.ini", kCharMap);
    }
    void TearDown() override {
        // The text process is released while the caches its Load drew on still exist.
        text_.reset();
        DestroyResourceCaches();
    }

    // Load must succeed with the fixture map. The third constructor argument is the texture set: 0
    // here, and 1 in the sample font test, which checks GetTextureSet.
    CTextProcess& MakeText(int maxCharacters = 64, int viewDistance = 1024) {
        text_ = std::make_unique<CTextProcess>(maxCharacters, viewDistance, 0);
        EXPECT_TRUE(text_->Load());
        return *text_;
    }

    // Where the printed glyph entities stand, in pool order.
    std::vector<Spot> Placed() const {
        std::vector<Spot> spots;
        // Only the first GetPrintedCount entities are read, so glyphs from an earlier print that
        // Clear dropped are not seen.
        for (int i = 0; i < text_->GetPrintedCount(); ++i) {
            const CEntity* const entity = text_->GetGlyphEntity(i);
            spots.push_back({entity->GetPositionX(), entity->GetPositionY(), entity->GetAnimation()});
        }
        return spots;
    }

    CTestHost host_;
    CTempDir dir_;
    std::unique_ptr<CTextProcess> text_;
};

void ExpectSpots(const std::vector<Spot>& actual, const std::vector<Spot>& expected) {
    // The sizes are asserted first, so a short result stops before any index runs past its end.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_FLOAT_EQ(actual[i].x, expected[i].x) << "glyph " << i;
        EXPECT_FLOAT_EQ(actual[i].y, expected[i].y) << "glyph " << i;
        EXPECT_EQ(actual[i].animation, expected[i].animation) << "glyph " << i;
    }
}

// Records which entities a frame draws.
class DrawRecorder : public CEntityHooks {
public:
    // Installs itself as the entity hooks and keeps the previous hooks to put back in the
    // destructor. Copying is deleted so that this restore runs exactly once.
    DrawRecorder() : previous_(SetEntityHooks(this)) {}
    ~DrawRecorder() override { SetEntityHooks(previous_); }
    DrawRecorder(const DrawRecorder&) = delete;
    DrawRecorder& operator=(const DrawRecorder&) = delete;
    // Only records the entity, in the order the frame hands them over.
    void DrawEntity(CProcess&, CEntity& entity) override { drawn.push_back(&entity); }
    std::vector<CEntity*> drawn;

private:
    CEntityHooks* previous_;
};

} // namespace

TEST_F(TextProcessTest, LoadBuildsThePoolAndTheGlyphBox) {
    // A pool of 32 gets the keys text10000 to text10031, the index added to 10000. Entity 0 stays
    // hidden until printed. Glyph size comes from the renderer's 10 by 20 box, and a view distance
    // of 1536 gives a depth of -768, minus half of it.
    CTextProcess& text = MakeText(32, 1536);
    EXPECT_EQ(text.GetEntityCount(), 32);
    EXPECT_STREQ(text.GetEntityKeyAt(0), "text10000");
    EXPECT_EQ(text.GetGlyphEntity(0), text.FindEntity("text10000"));
    EXPECT_EQ(text.GetGlyphEntity(31), text.FindEntity("text10031"));
    EXPECT_FALSE(text.GetGlyphEntity(0)->IsVisible());
    EXPECT_FLOAT_EQ(text.GetGlyphWidth(), 10.0f);
    EXPECT_FLOAT_EQ(text.GetGlyphHeight(), 20.0f);
    EXPECT_FLOAT_EQ(text.GetPositionZ(), -768.0f);
    EXPECT_EQ(text.GetPrintedCount(), 0);

    // A request above kMaxCharacters is clamped to it. This object is never loaded.
    CTextProcess large(5000, 1024, 0);
    EXPECT_EQ(large.GetMaxCharacters(), CTextProcess::kMaxCharacters);
}

TEST_F(TextProcessTest, AlignmentPlacesLinesAndCharacters) {
    struct Case {
        const char* name;
        int flags;
        const char* text;
        std::vector<Spot> expected;
    };
    // Glyphs are 10 by 20 and y grows upward. Centred ABA at x 100 spans 30 units from 85, so its
    // centres fall at 90, 100 and 110. Left alignment puts the edge at 100 (first centre 105), and
    // top alignment puts the top edge at 50 (centre 40); right and bottom mirror this. Two lines
    // are 40 high, so their centres sit at 60 and 40. In the gap case three lines give 70, 50 and
    // 30. The two high bytes still take columns, so A stands at 90.
    const std::vector<Case> cases = {
        // An odd centred line puts its middle character on x.
        {"centred", 0, "ABA", {{90, 50, 0}, {100, 50, 1}, {110, 50, 0}}},
        {"left top", CTextProcess::kAlignLeft | CTextProcess::kAlignTop, "AB", {{105, 40, 0}, {115, 40, 1}}},
        {"right bottom",
         CTextProcess::kAlignRight | CTextProcess::kAlignBottom,
         "AB",
         {{85, 60, 0}, {95, 60, 1}}},
        // Two centred lines straddle y; each line is centred on its own.
        {"two lines", 0, "AB\nC", {{95, 60, 0}, {105, 60, 1}, {100, 40, 0}}},
        {"bottom two lines",
         CTextProcess::kAlignBottom | CTextProcess::kAlignLeft,
         "A\nB",
         {{105, 80, 0}, {105, 60, 1}}},
        // A blank keeps its place; a line feed starts the next line.
        {"gap", CTextProcess::kAlignLeft, "A B\n\nC", {{105, 70, 0}, {125, 70, 1}, {105, 30, 0}}},
        {"high bytes have no glyph", 0, "A\xc3\xa9", {{90, 50, 0}}},
    };
    CTextProcess& text = MakeText();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared between cases, since Print adds to what is already placed.
        text.Clear();
        text.SetAlignment(c.flags);
        text.Print(100, 50, c.text);
        ExpectSpots(Placed(), c.expected);
    }
}

TEST_F(TextProcessTest, GlyphsTakeColourAndAlphaFade) {
    CTextProcess& text = MakeText();
    // Red is not checked; green and blue show the colour reaches the glyph, and the scale stays 1
    // without a panel.
    text.SetColour(1.0f, 0.5f, 0.25f);
    text.SetAlpha(0.5f);
    text.Print(0, 0, "A");
    const CEntity* const glyph = text.GetGlyphEntity(0);
    EXPECT_TRUE(glyph->IsVisible());
    EXPECT_FLOAT_EQ(glyph->GetAlpha(), 0.5f);
    EXPECT_FLOAT_EQ(glyph->GetGreen(), 0.5f);
    EXPECT_FLOAT_EQ(glyph->GetBlue(), 0.25f);
    EXPECT_FLOAT_EQ(glyph->GetScaleX(), 1.0f);

    // A fade goes one step each time the text is printed again.
    text.SetAlphaFade(0.0f, 0.125f);
    // The fade runs from 0.5 towards 0 in steps of 0.125. Four prints reach 0 and the fifth stays
    // there: the fade does not pass its target.
    for (const float expected : {0.375f, 0.25f, 0.125f, 0.0f, 0.0f}) {
        text.Clear();
        text.Print(0, 0, "A");
        EXPECT_FLOAT_EQ(glyph->GetAlpha(), expected);
    }
}

TEST_F(TextProcessTest, PanelCoversTheTextInWhite) {
    CTextProcess& text = MakeText();
    text.SetColour(1.0f, 0.0f, 0.0f);
    text.SetAlignment(CTextProcess::kAlignLeft | CTextProcess::kAlignTop);
    // Two lines and three columns make 30 by 40 of text from (0, 0) downward, printed as the panel
    // plus five letters. The panel stands at the text's centre (15, -20) and is scaled to 4 by 2.5
    // glyphs, 40 by 50 units, 10 more each way than the text. It is white whatever the colour,
    // while the letters stay red.
    text.Print(0, 0, "AB\nABA", true);
    ASSERT_EQ(text.GetPrintedCount(), 6);
    // The panel takes the first pool entry, ahead of the letters.
    const CEntity* const panel = text.GetGlyphEntity(0);
    EXPECT_EQ(panel->GetAnimation(), 2);
    EXPECT_FLOAT_EQ(panel->GetPositionX(), 15.0f);
    EXPECT_FLOAT_EQ(panel->GetPositionY(), -20.0f);
    EXPECT_FLOAT_EQ(panel->GetScaleX(), 4.0f);
    EXPECT_FLOAT_EQ(panel->GetScaleY(), 2.5f);
    EXPECT_FLOAT_EQ(panel->GetGreen(), 1.0f);
    EXPECT_FLOAT_EQ(text.GetGlyphEntity(1)->GetGreen(), 0.0f);

    text.Clear();
    text.SetAlignment(0);
    // Centred, the panel's centre is the print point itself.
    text.Print(7, 9, "ABA", true);
    EXPECT_FLOAT_EQ(text.GetGlyphEntity(0)->GetPositionX(), 7.0f);
    EXPECT_FLOAT_EQ(text.GetGlyphEntity(0)->GetPositionY(), 9.0f);
}

TEST_F(TextProcessTest, CaretBlinksSevenTicksInFifteen) {
    CTextProcess& text = MakeText();
    text.SetAlignment(CTextProcess::kAlignLeft);
    // The blink counter runs a cycle of 15 Update calls and shows the caret on the first 7 of
    // them; after 15 calls it is back at 0.
    int shown = 0;
    for (int tick = 0; tick < 15; ++tick) {
        text.Clear();
        // The caret after the last character stands where the next one would.
        text.Print(0, 0, "AB", false, 2);
        // Three printed means both letters plus the caret; the caret at index 2 takes the third
        // column, x 25.
        if (text.GetPrintedCount() == 3) {
            ++shown;
            ExpectSpots(Placed(), {{5, 0, 0}, {15, 0, 1}, {25, 0, 3}});
        }
        EXPECT_EQ(text.GetPrintedCount() == 3, tick < 7) << "tick " << tick;
        text.Update();
    }
    EXPECT_EQ(shown, 7);
    EXPECT_EQ(text.GetBlinkCounter(), 0);
}

TEST_F(TextProcessTest, CaretOnABlankAndOnALineEnd) {
    CTextProcess& text = MakeText();
    text.SetAlignment(CTextProcess::kAlignLeft);
    // A caret index on a blank takes the blank's column and enters the pool between A and B.
    text.Print(0, 0, "A B", false, 1);
    ExpectSpots(Placed(), {{5, 0, 0}, {15, 0, 3}, {25, 0, 1}});
    text.Clear();
    // On the line feed the caret stands at the end of the first line, x 15. The two lines are
    // centred on y 0, at 10 and -10.
    text.Print(0, 0, "A\nB", false, 1);
    ExpectSpots(Placed(), {{5, 10, 0}, {15, 10, 3}, {5, -10, 1}});
}

TEST_F(TextProcessTest, ClipProcessViewLimitsTheText) {
    CTextProcess& text = MakeText();
    CProcess clip;
    // Four centred letters at x 0 have centres -15, -5, 5 and 15; only the two right of the view
    // edge at x 0 stay.
    clip.SetView(0.5f, 0.0f, 0.5f, 1.0f, 0.75f); // right half: x from 0
    text.Print(0, 0, "AAAA", false, -1, &clip);
    ExpectSpots(Placed(), {{5, 0, 0}, {15, 0, 0}});

    text.Clear();
    clip.SetView(0.0f, 0.5f, 1.0f, 0.5f, 0.75f); // lower half: y up to 0
    text.Print(0, 0, "A\nB\nC", false, -1, &clip);
    // Three centred lines stand at y 20, 0 and -20. B, centred on the edge itself, is kept
    // together with C.
    ExpectSpots(Placed(), {{0, 0, 1}, {0, -20, 0}});

    text.Clear();
    text.Print(600, 0, "A"); // off the screen without a clip process
    text.Print(0, 400, "A");
    // Neither print places anything; the two calls share the pool without a Clear between them.
    EXPECT_EQ(text.GetPrintedCount(), 0);
}

TEST_F(TextProcessTest, FullPoolStopsPlacingButNotLayout) {
    CTextProcess& text = MakeText(8);
    text.SetAlignment(CTextProcess::kAlignLeft);
    text.Print(0, 0, "AB AB AB AB AB", true); // panel + 10 letters
    EXPECT_EQ(text.GetPrintedCount(), 8);
    EXPECT_EQ(text.GetGlyphEntity(0)->GetAnimation(), 2);
    // Layout keeps counting columns after the pool is full. The letters sit in columns 0, 1, 3, 4,
    // 6, 7 and 9, so the seventh, in the last entry, is at 5 + 90.
    EXPECT_FLOAT_EQ(text.GetGlyphEntity(7)->GetPositionX(), 5 + 10 * 9); // seventh letter, 10th column
    // Once the pool is full a later print adds nothing, neither its panel nor its caret.
    text.Print(0, -100, "A", true, 1);
    EXPECT_EQ(text.GetPrintedCount(), 8);
}

TEST_F(TextProcessTest, ClearEmptiesAndDrawShowsOnlyWhatWasPrinted) {
    CTextProcess& text = MakeText();
    DrawRecorder recorder;
    text.Print(0, 0, "ABC");
    // Draw hands only the printed glyphs to the hooks, in pool order.
    text.Draw();
    ASSERT_EQ(recorder.drawn.size(), 3u);
    EXPECT_EQ(recorder.drawn[0], text.GetGlyphEntity(0));
    EXPECT_EQ(recorder.drawn[2], text.GetGlyphEntity(2));

    recorder.drawn.clear();
    text.Clear();
    EXPECT_EQ(text.GetPrintedCount(), 0);
    text.Draw();
    EXPECT_TRUE(recorder.drawn.empty());
}

TEST_F(TextProcessTest, BadModeLeavesNoTable) {
    // Mode 3 is refused: a failure line is logged and no table is built.
    dir_.Write("data/misc/english.ini", "data/glyphs.rs 3\ntooltip 2 cursor 3\n65 0\n");
    CTextProcess& text = MakeText();
    EXPECT_NE(host_.log.find("Text Loading Failed: data/misc/english.ini \n"), std::string::npos);
    EXPECT_FALSE(text.GetCharacterMap().HasTable());
    // The header words after a bad mode are not read: no panel either.
    text.Print(0, 0, "AB", true, 0);
    EXPECT_EQ(text.GetPrintedCount(), 0);
}

TEST_F(TextProcessTest, MissingMapAsksForTheDiscAndPlacesNothing) {
    std::filesystem::remove("data/misc/english.ini");
    // Verbose output logs the loading line, and the missing file is reported to the host exactly
    // once.
    host_.verbose = true;
    CTextProcess& text = MakeText();
    EXPECT_NE(host_.log.find("Loading Text: data/misc/english.ini \n"), std::string::npos);
    ASSERT_EQ(host_.fileErrors.size(), 1u);
    EXPECT_EQ(host_.fileErrors[0], "data/misc/english.ini");
    text.Print(0, 0, "AB", true, 0);
    EXPECT_EQ(text.GetPrintedCount(), 0);
}

TEST(CharacterMap, ReadsHeaderWordsAndPairs) {
    struct Case {
        const char* name;
        std::string file;
        bool ok;
        int panel, caret, size;
        std::vector<std::pair<int, int>> glyphs; // code, glyph
    };
    // Mode 1 gives a table of 256 codes and mode 2 a table of 65536. The tooltip and cursor words
    // set the panel and caret glyphs in either order. An unknown word such as caret is skipped on
    // its own, and codes outside the table are dropped. Reading ends at the first pair that is not
    // two numbers, leaving later codes at -1. Any other mode, or none, fails and leaves the panel,
    // caret and table at their defaults.
    const std::vector<Case> cases = {
        {"both words", "f.rs 1 tooltip 7 cursor 8 65 1 66 2", true, 7, 8, 256, {{65, 1}, {66, 2}, {67, -1}}},
        {"either order", "f.rs 1\r\ncursor 8\r\ntooltip 7\r\n65 1\r\n", true, 7, 8, 256, {{65, 1}}},
        {"an unknown word is dropped alone", "f.rs 1 caret tooltip 7 32 5", true, 7, -1, 256, {{32, 5}}},
        {"large table",
         "f.rs 2 tooltip 1 cursor 2 1000 9 65535 4",
         true,
         1,
         2,
         65536,
         {{1000, 9}, {65535, 4}}},
        {"codes outside the table are ignored",
         "f.rs 1 tooltip 1 cursor 2 256 3 -1 3 255 6",
         true,
         1,
         2,
         256,
         {{255, 6}}},
        {"stops at a pair that is not numbers",
         "f.rs 1 tooltip 1 cursor 2 65 1 x 66 2",
         true,
         1,
         2,
         256,
         {{65, 1}, {66, -1}}},
        {"mode 0", "f.rs 0 tooltip 1 cursor 2 65 1", false, -1, -1, 0, {}},
        {"mode 3", "f.rs 3", false, -1, -1, 0, {}},
        {"no mode", "f.rs", false, -1, -1, 0, {}},
        {"empty file", "", false, -1, -1, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CMemoryFile file(c.file + " ");
        CCharacterMap map;
        EXPECT_EQ(ReadCharacterMap(file.get(), map), c.ok);
        // rendererName is checked only when the file had a word to read.
        if (!c.file.empty()) {
            EXPECT_EQ(map.rendererName, "f.rs");
        }
        EXPECT_EQ(map.panelGlyph, c.panel);
        EXPECT_EQ(map.caretGlyph, c.caret);
        EXPECT_EQ(static_cast<int>(map.table.size()), c.size);
        for (const auto& [code, glyph] : c.glyphs)
            EXPECT_EQ(map.GetGlyph(code), glyph) << "code " << code;
    }
}

TEST_F(TextProcessTest, ALanguageFileIsReadUpToTheBoundOfTextFilesAndRefusedUnreadPastIt) {
    for (const std::int64_t extra : {0, 1}) {
        SCOPED_TRACE(extra);
        dir_.Write("data/misc/big.ini", "f.rs 1 tooltip 2 cursor 3 65 1");
        // The file is padded with zero bytes to exactly kMostTextFileBytes, then to one byte more.
        // At the bound it is read; past it ReadCharacterMap fails before taking even the renderer
        // name.
        std::filesystem::resize_file(dir_.Path() / "data/misc/big.ini", kMostTextFileBytes + extra);
        const UniqueFile file = OpenFile("data/misc/big.ini", "rb");
        ASSERT_TRUE(file);
        CCharacterMap map;
        EXPECT_EQ(ReadCharacterMap(file.get(), map), extra == 0);
        EXPECT_EQ(map.rendererName, extra == 0 ? "f.rs" : "");
        EXPECT_EQ(map.GetGlyph(65), extra == 0 ? 1 : CCharacterMap::kNoGlyph);
    }
}

TEST_F(TextProcessTest, GlyphNumbersThePoolRendererLacksShowNothing) {
    // The renderer has only four animations, so the tooltip glyph 9 and B's glyph 4 show nothing,
    // and code -5 is ignored. A and the caret after the end at column 2 remain, and B's column
    // stays empty.
    dir_.Write("data/misc/english.ini", "data/glyphs.rs 1 tooltip 9 cursor 3 65 0 66 4 -5 1\n");
    CTextProcess& text = MakeText();
    text.SetAlignment(CTextProcess::kAlignLeft);
    text.Print(0, 0, "AB", true, 2);
    ExpectSpots(Placed(), {{5, 0, 0}, {25, 0, 3}});
}

TEST_F(TextProcessTest, PrintAtProjectsThroughTheProcessCamera) {
    CSaveFolder save; // the engine works in a folder of its own
    std::filesystem::create_directories("data/misc");
    std::filesystem::copy_file(dir_.Path() / "data/glyphs.rs", save.Path() / "data/glyphs.rs");
    std::filesystem::copy_file(dir_.Path() / "data/misc/english.ini", save.Path() / "data/misc/english.ini");
    CEngine engine;
    engine.GetSettings().SetScreenSize(800, 600);
    CTextProcess& text = MakeText();

    CProcess level;
    // Without a world-to-screen function, PrintAt places nothing.
    text.PrintAt(&level, 600, 150, "A");
    EXPECT_EQ(text.GetPrintedCount(), 0); // nothing to project with yet

    // Screen pixels equal to the world point.
    CTextProcess::SetWorldToScreen([](CProcess&, float x, float y, float, float& sx, float& sy) {
        sx = x;
        sy = y;
    });
    text.PrintAt(&level, 600, 150, "A");
    // The expected point fits pixels scaled from the 800 by 600 screen to a 1024 by 768 field
    // centred on the origin with y up. Pixel x 600 becomes 768, which is 256 right of centre;
    // pixel y 150 becomes 192, which is 192 above it.
    ExpectSpots(Placed(), {{256, 192, 0}});

    // Clipped to the process's view: its left half ends at x = 0.
    level.SetView(0.0f, 0.0f, 0.5f, 1.0f, 0.75f);
    text.Clear();
    text.PrintAt(&level, 600, 150, "A");
    text.PrintAt(&level, 300, 150, "B");
    // Point 600 lands at 256, outside the left half. Only B at 300, scaled to 384 and so at -128,
    // is placed.
    ExpectSpots(Placed(), {{-128, 192, 1}});
    // The function is static and shared, so it is reset for the tests that follow.
    CTextProcess::SetWorldToScreen(nullptr);
}

TEST(SampleFont, CharacterMapAndGlyphRendererFitTogether) {
    CTestHost host;
    CTempDir dir;
    // The source data folder is linked into the temporary folder, so this test reads the real
    // glyph renderer and language file.
    std::filesystem::create_directory_symlink(SourcePath("data"), "data");
    CreateResourceCaches();
    {
        CTextProcess text(16, 1024, 1);
        text.Load();
        const CCharacterMap& map = text.GetCharacterMap();
        ASSERT_TRUE(map.HasTable());
        EXPECT_EQ(map.GetGlyph(' '), CCharacterMap::kNoGlyph);
        const CRenderer* const renderer = text.GetGlyphEntity(0)->GetRenderer();
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->GetTextureSetCount(), 2);
        // The third constructor argument picks texture set 1 of the two.
        EXPECT_EQ(text.GetGlyphEntity(0)->GetTextureSet(), 1);
        // Each printable code from 33 to 126 must name an animation the renderer has.
        for (int code = 33; code < 127; ++code) {
            const int glyph = map.GetGlyph(code);
            EXPECT_GE(glyph, 0) << code;
            EXPECT_LT(glyph, renderer->GetAnimationCount()) << code;
        }
        EXPECT_GE(map.panelGlyph, 0);
        EXPECT_LT(map.caretGlyph, renderer->GetAnimationCount());
        EXPECT_GT(text.GetGlyphWidth(), 0.0f);
        EXPECT_GT(text.GetGlyphHeight(), text.GetGlyphWidth());

        text.Print(0, 0, "Korva 1.0", true, 9);
        // Nine characters with one blank print the panel, eight letters and the caret after the
        // end.
        EXPECT_EQ(text.GetPrintedCount(), 1 + 8 + 1);
    }
    DestroyResourceCaches();
    // No missing file was reported to the host.
    EXPECT_TRUE(host.fileErrors.empty());
}

// save/config.ini comes from anyone (a saved-games folder is shared whole):
// the language file it names is read only below data/, as a regular file;
// any other is refused with a line in the log, and the default is read.
TEST(TextProcessLanguage, ALanguageFileOutsideTheDataFolderIsRefusedForTheDefault) {
    CSaveFolder save;
    const CBoxAnswer giveUp("cancel"); // a file that stays missing asks no more
    CreateResourceCaches();
    save.Write("data/misc/english.ini", "data/glyphs.rs 1\n65 0\n");
    save.Write("data/misc/finnish.ini", "data/finnish.rs 1\n65 0\n");
    save.Write("elsewhere.txt", "data/elsewhere.rs 1\n65 0\n");
    save.Write("save/language.ini", "data/elsewhere.rs 1\n65 0\n");
    const std::string absolute = (save.Path() / "elsewhere.txt").string();
    // Each name is refused: one climbs out of the folder, one lies beside data/, one escapes
    // through .., one is in save/, one is absolute and one is a folder. Each time the default
    // map's renderer is read and the refusal is logged.
    for (const std::string& language :
         {std::string("../elsewhere.txt"), std::string("elsewhere.txt"), std::string("data/../elsewhere.txt"),
          std::string("save/language.ini"), absolute, std::string("data/misc")}) {
        save.Write("save/config.ini", "Language = \"" + language + "\"\n");
        // The log is emptied so each search finds only this round's line.
        save.Write("save/session.log", "");
        {
            CEngine engine;
            CTextProcess text(8, 1024, 0);
            text.Load();
            EXPECT_EQ(text.GetCharacterMap().rendererName, "data/glyphs.rs") << language;
        }
        EXPECT_NE(save.Log().find("Refused language file: " + language + "\n"), std::string::npos)
            << language;
    }
    // A regular file below data/ is accepted.
    save.Write("save/config.ini", "Language = \"data/misc/finnish.ini\"\n");
    {
        CEngine engine;
        CTextProcess text(8, 1024, 0);
        text.Load();
        EXPECT_EQ(text.GetCharacterMap().rendererName, "data/finnish.rs");
    }
    DestroyResourceCaches();
}

// A language file that this installation does not have (the configuration
// came with someone's saved games) gives way to the default with one line
// in the log, and no prompt for the disc: that is asked only for the
// default itself.
TEST(TextProcessLanguage, AMissingLanguageFileGivesWayToTheDefault) {
    CSaveFolder save;
    const CBoxAnswer giveUp("cancel");
    CreateResourceCaches();
    save.Write("data/misc/english.ini", "data/fonts/mono.rs 1\n65 0\n");
    std::filesystem::create_directory_symlink(SourcePath("data/fonts"), save.Path() / "data/fonts");
    save.Write("save/config.ini", "Language = \"data/misc/klingon.ini\"\n");
    {
        CEngine engine;
        CTextProcess text(8, 1024, 0);
        // The default names a real font linked from the source data, so loading completes.
        text.Load();
        EXPECT_EQ(text.GetCharacterMap().rendererName, "data/fonts/mono.rs");
        // No box was shown, so the engine is not quitting.
        EXPECT_FALSE(engine.IsQuitting());
    }
    std::string log = save.Log();
    EXPECT_NE(log.find("Language file not found: data/misc/klingon.ini; the default is read\n"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("Korva: "), std::string::npos) << log;    // no box
    EXPECT_EQ(log.find("klingon"), log.rfind("klingon")) << log; // once

    // Without the default either, the disc is asked for the default alone.
    std::filesystem::remove(save.Path() / "data/misc/english.ini");
    save.Write("save/session.log", "");
    {
        CEngine engine;
        CTextProcess text(8, 1024, 0);
        text.Load();
        EXPECT_FALSE(text.GetCharacterMap().HasTable());
        // The cancel answer to the disc prompt for the default leaves no table and the engine
        // quitting.
        EXPECT_TRUE(engine.IsQuitting());
    }
    log = save.Log();
    EXPECT_NE(log.find("Error reading file: data/misc/english.ini\n"), std::string::npos) << log;
    // The missing language file itself is never reported as a read error.
    EXPECT_EQ(log.find("Error reading file: data/misc/klingon.ini"), std::string::npos) << log;
    DestroyResourceCaches();
}
