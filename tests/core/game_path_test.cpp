/*
 * Checks how CGamePath reads one path string. Backslashes become slashes, and empty, "." and
 * trailing components drop. ".." stays in the text but marks the path as climbing. Each case is
 * read twice, the second time from the text the first read produced. Prefixes are checked last.
 */
#include "core/files/game_path.h"

#include <gtest/gtest.h>

#include <string>

// Every part of the file layer reads a path this one way.
TEST(GamePath, ReadsEachPathOnceForItsAreaComponentsAndClimbs) {
    const struct {
        std::string path;
        // The area is matched on whole components without regard to case, so "SAVE/slot" gets
        // kSave while "saved/x" and "database/x" get kNone.
        EPathArea area;
        const char* text;
        // True when any component is "..", even one that ends back inside its area, as
        // "data/a/../b" does.
        bool climbs;
        // In these cases a path is refused exactly when it climbs and its area is kSave; a climb
        // in data is reported but not refused.
        bool refused;
    } cases[] = {
        {"data/levels/town.ls", EPathArea::kData, "data/levels/town.ls", false, false},
        {"Data\\Levels\\Town.LS", EPathArea::kData, "Data/Levels/Town.LS", false, false},
        {"./save//slot/./globals.gs/", EPathArea::kSave, "save/slot/globals.gs", false, false},
        {"SAVE/slot", EPathArea::kSave, "SAVE/slot", false, false},
        {"save", EPathArea::kSave, "save", false, false},
        {"saved/x", EPathArea::kNone, "saved/x", false, false},
        {"database/x", EPathArea::kNone, "database/x", false, false},
        {"data/a/../b", EPathArea::kData, "data/a/../b", true, false},
        {"data/../outside", EPathArea::kNone, "data/../outside", true, false},
        {"../save/x", EPathArea::kNone, "../save/x", true, false},
        {"/tmp/save/../x", EPathArea::kNone, "/tmp/save/../x", true, false},
        // Climbing within, into or out of save/, however it is spelt.
        {"save/slot/../x", EPathArea::kSave, "save/slot/../x", true, true},
        {"save/slot/../../outside/file", EPathArea::kSave, "save/slot/../../outside/file", true, true},
        {"data/../save/x", EPathArea::kSave, "data/../save/x", true, true},
        {"x\\..\\Save\\y", EPathArea::kSave, "x/../Save/y", true, true},
        {"save/..", EPathArea::kSave, "save/..", true, true},
        // The system sees a path up to its first NUL.
        {std::string("data/x\0/../../y", 15), EPathArea::kData, "data/x", false, false},
        {"", EPathArea::kNone, "", false, false},
        {"./", EPathArea::kNone, ".", false, false},
        {"/", EPathArea::kNone, "/", false, false},
    };
    for (const auto& c : cases) {
        const CGamePath path(c.path);
        EXPECT_EQ(path.GetArea(), c.area) << c.path;
        // The text keeps each ".." as written, so reading never resolves a climb away.
        EXPECT_EQ(path.GetText(), c.text) << c.path;
        EXPECT_EQ(path.Climbs(), c.climbs) << c.path;
        EXPECT_EQ(path.IsRefused(), c.refused) << c.path;
        // Read again, a path says the same.
        const CGamePath again(path.GetText());
        EXPECT_EQ(again.GetArea(), c.area) << c.path;
        EXPECT_EQ(again.IsRefused(), c.refused) << c.path;
    }
    EXPECT_EQ(CGamePath("save/slot/globals.gs").GetPrefix(1).GetArea(), EPathArea::kSave);
    // Zero components of a relative path read as ".", and of an absolute path as "/".
    EXPECT_EQ(CGamePath("save/slot/globals.gs").GetPrefix(0).GetText(), ".");
    EXPECT_EQ(CGamePath("/a/b").GetPrefix(0).GetText(), "/");
}
