// The journal screen on the real standard processes and the real game
// object, headless: its rows, opening entries, scrolling and closing.
#include "core/variables/variable.h"
#include "tests/ui/overlay_fixture.h"
#include "ui/game/screens/journal_screen.h"
#include "world/game/button_protocol.h"
#include "world/game/game.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

namespace {

class Journal : public OverlayScreenTest {
protected:
    // Active entries 100, 101, ... in order; entry 102 has 20 lines of text.
    // The count of active entries claims the number given, or the entries.
    void StartGame(int entries, const char* claimed = nullptr) {
        std::string table = "{\n";
        for (int i = 0; i < entries; ++i)
            table += " entry" + std::to_string(100 + i) + " \"Quest " + std::to_string(i) + "\"\n";
        for (int line = 0; line < 20; ++line)
            table += " text102_" + std::to_string(line) + " \"line\"\n";
        table += " text100_0 \"The first quest\"\n}\n";
        WriteDataFile("journal.txt", table);

        game = std::make_unique<CGame>();
        Set("player_gender", "male");
        Set("journal_male", "data/journal.txt");
        game->LoadJournal();
        Set("journal_numactiveentries", claimed ? std::string(claimed) : std::to_string(entries));
        for (int i = 0; i < entries; ++i) {
            Set("journal_active" + std::to_string(i), std::to_string(100 + i));
            Set("journal_new" + std::to_string(i), "1");
        }
        Open(new CJournalScreen);
        Enter();
        Tick(); // the first idle tick: rows and score printed
    }
    void Set(const std::string& name, const std::string& value) { game->GetVariable(name)->SetString(value); }
    // The game reads its journal from data/ only: the linked sample data
    // becomes a folder of the test's own, its entries linked one by one.
    void WriteDataFile(const std::string& name, const std::string& contents) {
        namespace fs = std::filesystem;
        const fs::path data = dir.Path() / "data";
        if (fs::is_symlink(data)) {
            fs::remove(data);
            fs::create_directory(data);
            for (const fs::directory_entry& entry : fs::directory_iterator(SourcePath("data")))
                fs::create_symlink(entry.path(), data / entry.path().filename());
        }
        dir.Write("data/" + name, contents);
    }
    int Screen(const char* name) { return Overlay().GetVariable(name)->GetInt(); }
    bool Registered(const char* name) { return Element(name).GetVariable("uielement")->IsTrue(); }
    // A click at a point of the screen's frame (x 0..1024, y 0..-768).
    void ClickAt(float x, float y) {
        MoveMouseTo(static_cast<int>(x), static_cast<int>(-y));
        Tick();
        Button(0, true);
        Tick();
        Button(0, false);
        Tick();
    }
    // The middle of a row's slot, where its title is printed.
    void ClickEntry(int row) { ClickAt(770.0f, -165.0f - 30.0f * static_cast<float>(row)); }

    std::unique_ptr<CGame> game;
};

} // namespace

TEST_F(Journal, WithoutEntriesOnlyThePanelAndTheScoreShow) {
    StartGame(0);
    EXPECT_EQ(Screen("line_total"), 0);
    EXPECT_FALSE(Registered("scroller"));
    EXPECT_FALSE(Registered("scrollup"));
    EXPECT_GT(PrintedOn("smalltext"), 0); // the score line
}

// A saved game may claim any number of entries: the screen lists as many as
// its entity table holds beside its own elements, and the entries it has
// no values for read as nothing, without being made.
TEST_F(Journal, AClaimOfTwoBillionEntriesListsWhatTheScreenHolds) {
    StartGame(3, "2147483647");
    EXPECT_EQ(Screen("line_total"), 1024);
    EXPECT_NE(Overlay().FindEntity("entryhighlight1023"), nullptr);
    EXPECT_EQ(Overlay().FindEntity("entry1024"), nullptr);
    EXPECT_EQ(game->FindVariable("journal_active500"), nullptr);
    Tick();
    EXPECT_TRUE(Element("entry0").IsVisible());
}

TEST_F(Journal, SixteenEntriesAllShowWithTheScrollBar) {
    StartGame(16);
    EXPECT_EQ(Screen("line_total"), 16);
    EXPECT_TRUE(Registered("scroller"));
    EXPECT_TRUE(Registered("scrolldown"));
    EXPECT_TRUE(Element("entry15").IsVisible());
}

TEST_F(Journal, AnOpenEntryAddsItsLinesAndScrollsFiveRowsAPress) {
    StartGame(5);
    ClickEntry(2);
    EXPECT_EQ(Screen("entryclicked"), 2);
    EXPECT_EQ(Screen("line_total"), 25);
    EXPECT_FALSE(game->GetVariable("journal_new2")->IsTrue());
    EXPECT_TRUE(game->GetVariable("journal_new1")->IsTrue());
    EXPECT_TRUE(Registered("scrolldown"));

    // The down arrow stands at (962, -570).
    const int expected[] = {5, 10, 15, 20, 24, 24};
    for (int rows : expected) {
        ClickAt(962.0f, -570.0f);
        EXPECT_EQ(Screen("line_no"), rows);
    }
    // Rows above the first shown hide their slots.
    EXPECT_FALSE(Element("entry0").IsVisible());
}

TEST_F(Journal, OpeningAnotherEntryClosesTheFirstAndClickingItAgainClosesIt) {
    StartGame(5);
    ClickEntry(2);
    ASSERT_EQ(Screen("line_total"), 25);
    ClickEntry(0); // still on row 0: entry 0 opens with its one line
    EXPECT_EQ(Screen("entryclicked"), 0);
    EXPECT_EQ(Screen("line_total"), 6);
    EXPECT_FALSE(Registered("scroller"));
    EXPECT_EQ(Screen("line_no"), 0);
    ClickEntry(0);
    EXPECT_EQ(Screen("entryclicked"), -1);
    EXPECT_EQ(Screen("line_total"), 5);
}

TEST_F(Journal, EscapeClosesTheJournalAndFreesTheMenuButtons) {
    StartGame(3);
    CProcess& bar = *engine.FindProcess("menubuttons");
    bar.GetVariable("button")->SetString("journalhighlight");
    Tap(kScanEscape);
    EXPECT_EQ(Action(), "cancelhighlight");
    Tick(kFadeOutTicks + 1);
    EXPECT_TRUE(OverlayIsEmpty() || std::string(Overlay().GetVariable("name")->GetString()) == "status");
    EXPECT_EQ(GetButton(bar), "");
    EXPECT_TRUE(bar.GetVariable("enabled")->IsTrue());
}

// The sample game's journal as it ships: every title sits in its slot, and
// every line of every entry's text stays on the page, clear of the scroll
// bar's column.
class ShippedJournal : public Journal {
protected:
    void StartShipped(int entries) {
        game = std::make_unique<CGame>();
        Set("player_gender", "male");
        Set("journal_male", "data/misc/journal.gs");
        game->LoadJournal();
        Set("journal_numactiveentries", std::to_string(entries));
        for (int i = 0; i < entries; ++i) {
            Set("journal_active" + std::to_string(i), std::to_string(i));
            Set("journal_new" + std::to_string(i), "1");
        }
        Open(new CJournalScreen);
        Enter();
        Tick();
    }
    CTextProcess& Small() { return *static_cast<CTextProcess*>(engine.FindProcess("smalltext")); }
};

TEST_F(ShippedJournal, TitlesSitInTheirSlotsAndTextStaysOnThePage) {
    constexpr int kEntries = 4;
    StartShipped(kEntries);
    const CScreenBox page = BoxOf(Element("panel"));
    const float textRight = BoxOf(Element("scrollbar")).left;
    for (int entry = 0; entry < kEntries; ++entry) {
        SCOPED_TRACE("entry " + std::to_string(entry));
        const std::string title = game->FindJournalVariable("entry" + std::to_string(entry))->GetString();
        ASSERT_FALSE(title.empty());
        ClickEntry(entry);
        ASSERT_EQ(Screen("entryclicked"), entry);
        // The rows print first: the titles, the open entry's text under its
        // own title; then the score line.
        const CScreenBox printed = PrintedBox(Small());
        EXPECT_TRUE(printed.left >= page.left && printed.right <= textRight)
            << printed << " beyond " << textRight;

        const CScreenBox slot = BoxOf(Element(("entry" + std::to_string(entry)).c_str()));
        const float slotMiddle = (slot.top + slot.bottom) / 2.0f;
        // The title's glyphs come after those of the rows above it.
        int first = 0;
        for (int above = 0; above < entry; ++above) {
            const std::string text = game->FindJournalVariable("entry" + std::to_string(above))->GetString();
            first +=
                static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) { return c != ' '; }));
        }
        const int count =
            static_cast<int>(std::count_if(title.begin(), title.end(), [](char c) { return c != ' '; }));
        CScreenBox titleBox{1e9f, -1e9f, -1e9f, 1e9f};
        const float scale = 1024.0f / static_cast<float>(Small().GetViewDistance());
        for (int i = first; i < first + count; ++i) {
            const CEntity& glyph = *Small().GetGlyphEntity(i);
            titleBox.top = std::max(titleBox.top, glyph.GetBoundY2() * scale - 384.0f);
            titleBox.bottom = std::min(titleBox.bottom, glyph.GetBoundY1() * scale - 384.0f);
        }
        const float titleMiddle = (titleBox.top + titleBox.bottom) / 2.0f;
        EXPECT_NEAR(titleMiddle, slotMiddle, 4.0f) << "title " << titleBox << " slot " << slot;
        ClickEntry(entry); // closed again: the next title is back on its own row
    }
}
