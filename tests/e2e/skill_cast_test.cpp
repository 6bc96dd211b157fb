// A skill cast in the real program: a new game starts with SENSE selected;
// E casts it, the world waits while its glow plays, and a quick save (F5)
// after the freeze keeps the sensing in force and less blue energy.
#include "tests/e2e/program_fixture.h"
#include "tests/e2e/saved_level.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

// A globals value of a saved globals.gs, read as an integer.
std::optional<int> SavedInt(const std::string& text, const std::string& name) {
    const std::optional<std::string> value = SavedGlobal(text, name);
    if (!value)
        return std::nullopt;
    return std::atoi(value->c_str());
}

class SkillCastTest : public ProgramTest {
protected:
    // F5, then the saved globals once they are written again.
    std::string QuickSave(unsigned long window) {
        const std::filesystem::path globals = dir_.Path() / "save/quicksave/globals.gs";
        if (!ProgramTest::QuickSave(window, [&] { return std::filesystem::exists(globals); }))
            return "";
        return dir_.Read("save/quicksave/globals.gs");
    }
};

} // namespace

TEST_F(SkillCastTest, SenseCastWithEIsInForceAfterTheFreezeAndPaidInBlue) {
    dir_.Write("save/config.ini",
               "DisplayResolution = 0\nDisplayMode = 0\n{\n vid_logo \"1\"\n vid_prologue \"1\"\n}\n");
    CKorvaProcess program;
    ASSERT_TRUE(program.Started());
    const std::optional<X11WindowInfo> window = WaitForWindowOfSize(program, 640, 480);
    ASSERT_TRUE(window);
    ASSERT_TRUE(WaitForOpenMainMenu(window->id)) << "the main menu did not open";
    ASSERT_TRUE(StartNewGame(window->id)) << "no game was started";

    const std::string before = QuickSave(window->id);
    ASSERT_FALSE(before.empty()) << "no quick save";
    const std::optional<int> energy = SavedInt(before, "chakra_blue");
    ASSERT_TRUE(energy) << before;
    EXPECT_EQ(before.find("\n skill_number"), std::string::npos);

    // E once, then quick saves until the sensing is in force (the freeze
    // lasts 80 ticks); E again only when none has shown it for a long while.
    std::string after;
    const auto sensing = [&] {
        after = QuickSave(window->id);
        const std::optional<int> sense = SavedInt(after, "state_sense");
        return sense && *sense > 0;
    };
    bool cast = false;
    for (int press = 0; press < 3 && !cast; ++press) {
        ASSERT_TRUE(SendKeys(window->id, "e"));
        cast = WaitShown(sensing);
    }
    ASSERT_TRUE(cast) << after;
    const std::optional<int> left = SavedInt(after, "chakra_blue");
    ASSERT_TRUE(left);
    EXPECT_LT(*left, *energy);

    ASSERT_TRUE(SendCloseRequest(window->id));
    EXPECT_EQ(program.WaitForExit(kTimeoutMs), 0);
}
