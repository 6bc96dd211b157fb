#include "core/variables/letter_case.h"

#include <gtest/gtest.h>

TEST(LetterCase, ChangesOnlyAsciiLetters) {
    EXPECT_EQ(LowerCase("Data/Levels_2.LS"), "data/levels_2.ls");
    EXPECT_EQ(UpperCase("heal 3"), "HEAL 3");
    // Bytes above 127 are no letters in the C locale: they pass unchanged.
    EXPECT_EQ(LowerCase("\xC4\xE4"), "\xC4\xE4");
}

TEST(LetterCase, EqualsIgnoringCaseNeedsTheSameLength) {
    EXPECT_TRUE(EqualsIgnoringCase("data/LEVELS", "Data/levels"));
    EXPECT_TRUE(EqualsIgnoringCase("", ""));
    EXPECT_FALSE(EqualsIgnoringCase("summon", "summons"));
    EXPECT_FALSE(EqualsIgnoringCase("\xC4", "\xE4"));
}
