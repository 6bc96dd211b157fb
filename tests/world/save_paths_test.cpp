// The names that become paths under save/ and data/levels/.
#include "world/game/save_paths.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

// The accepted names mix lowercase letters, digits, underscores and hyphens. The rejected ones
// cover empty and dot-only names, separators, a blank, a trailing dot, "~" and "*".
TEST(SavePaths, SlotNamesArePlainNames) {
    for (const char* slot : {"current", "quicksave", "save1", "save99", "my_slot-2"})
        EXPECT_TRUE(IsValidSlotName(slot)) << slot;
    for (const char* slot :
         {"", ".", "..", "../save1", "save1/..", "a/b", "/tmp", "save\\1", "a b", "save1.", "~", "save*"})
        EXPECT_FALSE(IsValidSlotName(slot)) << slot;
    EXPECT_FALSE(IsValidSlotName(std::string(128, 'a')));
    // The length-taking constructor keeps the NUL at index 4, so the check has to see the "x"
    // after it rather than stop at "save".
    EXPECT_FALSE(IsValidSlotName(std::string("save\0x", 6)));
}

TEST(SavePaths, LevelNamesStayBelowTheirFolder) {
    // "..x" and "x.." pass because only a whole "." or ".." segment is refused, not dots inside a
    // segment.
    for (const char* level : {"forest", "town/inn", "town/inn/cellar", "level.2", "..x", "x.."})
        EXPECT_TRUE(IsValidLevelName(level)) << level;
    for (const char* level : {"", "/forest", "forest/", "town//inn", "../forest", "town/../../x", "./forest",
                              "town/.", "town\\inn", ".."})
        EXPECT_FALSE(IsValidLevelName(level)) << level;
    EXPECT_FALSE(IsValidLevelName(std::string(128, 'a')));
    // The 12-byte string keeps the NUL, so "/../x" follows "forest" and must still be refused.
    EXPECT_FALSE(IsValidLevelName(std::string("forest\0/../x", 12)));
}

TEST(SavePaths, PlayersNameKeepsEverythingButWhatLeadsElsewhere) {
    // "../../evil" becomes "_._.._evil": the leading dot and each slash turn into "_". The 63 x's
    // plus a two-byte letter make 65 bytes, so the letter is dropped whole.
    const std::pair<std::string, std::string> cases[] = {
        {"Aron", "Aron"},
        {"Mira the Bold", "Mira the Bold"},
        {"O'Neil", "O'Neil"},
        {"Zo\xc3\xab", "Zo\xc3\xab"},
        {"../../evil", "_._.._evil"},
        {"a/b\\c:d", "a_b_c_d"},
        {".hidden", "_hidden"},
        {"tab\there\n", "tab_here_"},
        {"", "player"},
        {"   ", "player"},
        {std::string(100, 'x'), std::string(64, 'x')},
        // Two-byte letters: the 33rd would straddle the cap.
        {std::string(63, 'x').append("\xc3\xab"), std::string(63, 'x')},
    };
    for (const auto& [name, stem] : cases)
        EXPECT_EQ(CharacterFileStem(name), stem) << name;
}

TEST(SavePaths, PathsAreJoinedWithSlashes) {
    EXPECT_EQ(SlotFilePath("save3", "globals.gs"), "save/save3/globals.gs");
    // The level name keeps its slash as a subfolder and gains ".ls".
    EXPECT_EQ(LevelStatePath("save/current", "town/inn"), "save/current/town/inn.ls");
    EXPECT_EQ(LevelFilePath("forest"), "data/levels/forest.ls");
}

} // namespace
