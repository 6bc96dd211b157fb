// The names that become paths under save/ and data/levels/.
#include "world/save_paths.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SavePaths, SlotNamesArePlainNames) {
    for (const char* slot : {"current", "quicksave", "save1", "save99", "my_slot-2"})
        EXPECT_TRUE(IsValidSlotName(slot)) << slot;
    for (const char* slot :
         {"", ".", "..", "../save1", "save1/..", "a/b", "/tmp", "save\\1", "a b", "save1.", "~", "save*"})
        EXPECT_FALSE(IsValidSlotName(slot)) << slot;
    EXPECT_FALSE(IsValidSlotName(std::string(128, 'a')));
    EXPECT_FALSE(IsValidSlotName(std::string("save\0x", 6)));
}

TEST(SavePaths, LevelNamesStayBelowTheirFolder) {
    for (const char* level : {"forest", "town/inn", "town/inn/cellar", "level.2", "..x", "x.."})
        EXPECT_TRUE(IsValidLevelName(level)) << level;
    for (const char* level : {"", "/forest", "forest/", "town//inn", "../forest", "town/../../x", "./forest",
                              "town/.", "town\\inn", ".."})
        EXPECT_FALSE(IsValidLevelName(level)) << level;
    EXPECT_FALSE(IsValidLevelName(std::string(128, 'a')));
    EXPECT_FALSE(IsValidLevelName(std::string("forest\0/../x", 12)));
}

TEST(SavePaths, PlayersNameBecomesAPlainFileStem) {
    EXPECT_EQ(CharacterFileStem("Aron"), "Aron");
    EXPECT_EQ(CharacterFileStem("Mira the Bold"), "Mira the Bold");
    EXPECT_EQ(CharacterFileStem("../../evil"), "______evil");
    EXPECT_EQ(CharacterFileStem("a/b\\c"), "a_b_c");
    EXPECT_EQ(CharacterFileStem(""), "player");
    EXPECT_EQ(CharacterFileStem("   "), "player");
    EXPECT_EQ(CharacterFileStem(std::string(100, 'x')), std::string(64, 'x'));
}

TEST(SavePaths, PathsAreJoinedWithSlashes) {
    EXPECT_EQ(SlotFilePath("save3", "globals.gs"), "save/save3/globals.gs");
    EXPECT_EQ(LevelStatePath("save/current", "town/inn"), "save/current/town/inn.ls");
    EXPECT_EQ(LevelFilePath("forest"), "data/levels/forest.ls");
}

} // namespace
