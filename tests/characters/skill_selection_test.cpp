// Choosing a skill while the skill key is held: colours with energy in
// turn, the remembered slot or a search for a usable one, slot steps both
// ways, the hot keys, and a colour set with no energy at all.
#include "characters/skills/skill_selection.h"

#include "runtime/key_bindings.h"
#include "tests/player/player_fixture.h"
#include "tests/support/shipped_data.h"

#include <regex>
#include <set>
#include <string>

namespace {

class SkillSelectionTest : public PlayerControlTest {
protected:
    SkillSelectionTest() {
        SetGlobals({{"chakra_redmult", "10"},
                    {"chakra_orangemult", "0"},
                    {"chakra_yellowmult", "0"},
                    {"chakra_greenmult", "0"},
                    {"chakra_bluemult", "0"},
                    {"chakra_whitemult", "10"},
                    {"chakraselected_color", "red"},
                    {"chakraselected_index", "0"},
                    {"skill_level_red0", "1"},
                    {"skill_level_red1", "2"},
                    {"skill_level_white2", "1"},
                    {"is_casting", "1"}});
    }
    // The action's key goes down for one selection tick.
    void Select(int action) {
        Push(action, true);
        engine->GetInput().PollInput();
        UpdateSkillSelection(*level);
        Push(action, false);
        engine->GetInput().PollInput();
    }
    std::string Selected() { return Global("chakraselected_color") + Global("chakraselected_index"); }
};

TEST_F(SkillSelectionTest, ColourStepsSkipColoursWithoutEnergy) {
    Select(kActionMoveRight);
    EXPECT_EQ(Global("chakraselected_color"), "white");
    EXPECT_EQ(Global("chakralastselected_red"), "0");
    // White never had a slot chosen: slot 0 is not usable, the search down finds 2.
    EXPECT_EQ(Selected(), "white2");
    EXPECT_EQ(Global("is_casting"), "0");
    Select(kActionMoveRight);
    EXPECT_EQ(Selected(), "red0");
    SetGlobals({{"is_skillleft", "1"}});
    UpdateSkillSelection(*level);
    EXPECT_EQ(Selected(), "white2");
    EXPECT_EQ(Global("is_skillleft"), "0");
}

TEST_F(SkillSelectionTest, ARememberedSlotThatLostItsSkillSearchesDownward) {
    SetGlobals({{"chakralastselected_white", "3"}});
    Select(kActionMoveLeft);
    EXPECT_EQ(Selected(), "white2");
    SetGlobals({{"skill_level_white2", "0"}});
    Select(kActionMoveLeft);
    Select(kActionMoveLeft);
    EXPECT_EQ(Selected(), "white-1");
}

TEST_F(SkillSelectionTest, SlotStepsWrapBothWays) {
    SetGlobals({{"chakraselected_index", "3"}});
    Select(kActionMoveForward);
    EXPECT_EQ(Selected(), "red0");
    Select(kActionMoveForward);
    EXPECT_EQ(Selected(), "red1");
    Select(kActionMoveBack);
    EXPECT_EQ(Selected(), "red0");
    Select(kActionMoveBack);
    EXPECT_EQ(Selected(), "red1");
    // With nothing usable the forward step from no slot stays at none.
    SetGlobals({{"skill_level_red0", "0"}, {"skill_level_red1", "0"}, {"chakraselected_index", "-1"}});
    Select(kActionMoveForward);
    EXPECT_EQ(Selected(), "red-1");
    Select(kActionMoveBack);
    EXPECT_EQ(Selected(), "red-1");
    // An index outside the slots is searched from none.
    SetGlobals({{"skill_level_red2", "1"}, {"chakraselected_index", "9"}});
    Select(kActionMoveForward);
    EXPECT_EQ(Selected(), "red2");
}

TEST_F(SkillSelectionTest, HotKeysStoreTheSelectionEvenWithoutASlot) {
    Select(kActionHotKey2);
    EXPECT_EQ(Global("skillhotkey_color2"), "red");
    EXPECT_EQ(Global("skillhotkey_index2"), "0");
    SetGlobals({{"chakraselected_index", "-1"}});
    Select(kActionHotKey3);
    EXPECT_EQ(Global("skillhotkey_index3"), "-1");
    EXPECT_EQ(Global("skillhotkey_color1"), "");
}

TEST_F(SkillSelectionTest, WithNoEnergyAnywhereTheColourStaysAfterOnePass) {
    SetGlobals({{"chakra_redmult", "0"}, {"chakra_whitemult", "0"}});
    Select(kActionMoveRight);
    EXPECT_EQ(Global("chakraselected_color"), "red");
    // An unknown colour steps from red.
    SetGlobals({{"chakra_whitemult", "10"}, {"chakraselected_color", "purple"}});
    Select(kActionMoveLeft);
    EXPECT_EQ(Selected(), "white2");
    EXPECT_EQ(Global("chakralastselected_purple"), "");
}

// A new game as the sample ships it knows what the README tells: READ and
// SENSE. The picker, stepped through every colour and slot, offers those
// and nothing a new player never learned (it once listed HEAL, TELEPORT,
// REVERSAL and PROJECT); the selection and the hot keys start on them, and
// SLOW is added when Maren teaches it.
TEST_F(SkillSelectionTest, ANewGameOffersTheSkillsTheReadmeSaysHeStartsWith) {
    ReadShippedGlobals();
    const auto offered = [&] {
        std::set<std::string> seen;
        for (int colour = 0; colour < 6; ++colour) {
            SetGlobals({{"is_skillright", "1"}});
            UpdateSkillSelection(*level);
            for (int slot = 0; slot < 4; ++slot) {
                if (std::stoi("0" + Global(("skill_level_" + Selected()).c_str())) > 0)
                    seen.insert(Global(("skill_" + Selected()).c_str()));
                Select(kActionMoveForward);
            }
        }
        return seen;
    };
    EXPECT_GT(std::stoi(Global(("skill_level_" + Selected()).c_str())), 0) << Selected();
    for (const char* key : {"1", "2", "3"}) {
        const std::string colour = Global((std::string("skillhotkey_color") + key).c_str());
        if (!colour.empty()) {
            EXPECT_GT(std::stoi(Global(
                          ("skill_level_" + colour + Global((std::string("skillhotkey_index") + key).c_str()))
                              .c_str())),
                      0)
                << "F" << key << " on " << colour;
        }
    }

    // The README's sentence on what a new player knows: "SKILL (colour)".
    const std::string readme = ReadSourceFile("README.md");
    const std::size_t from = readme.find("The player starts with");
    ASSERT_NE(from, std::string::npos);
    const std::string sentence = readme.substr(from, readme.find('.', from) - from);
    std::set<std::string> told;
    static const std::regex skill(R"(\b([A-Z]{3,}) \((red|orange|yellow|green|blue|white)\))");
    for (std::sregex_iterator it(sentence.begin(), sentence.end(), skill), end; it != end; ++it)
        told.insert((*it)[1]);
    EXPECT_EQ(told, (std::set<std::string>{"READ", "SENSE"})) << sentence;
    EXPECT_EQ(offered(), told);

    // Maren's gift joins them.
    SetGlobals({{"skill_level_yellow0", "1"}});
    told.insert(Global("skill_yellow0"));
    EXPECT_EQ(offered(), told);
}

} // namespace
