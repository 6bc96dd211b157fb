// A game played in the real korva program on the sample data: a new game
// starts in the village, the player is moved by a script variable (through
// the developer console) into the trigger of the east gate, the meadow loads,
// and a quick save and a quick load bring the meadow back as it was saved.
#include "tests/e2e/program_fixture.h"

#include <string>

namespace {

class LivingLevelTest : public ProgramTest {
protected:
    // Asks the console for the running level's name until it is the one
    // expected.
    bool WaitForLevel(unsigned long window, const std::string& name, int frames) {
        const std::string answer = "engine.game.levelname is \"" + name + "\"";
        return WaitShown(
            [&] {
                if (Log().find(answer) != std::string::npos)
                    return true;
                TypeLine(window, "engine.game.levelname");
                return WaitForLog(answer, 30);
            },
            frames);
    }
    bool SaveHolds(const std::string& file, const std::string& text) {
        return dir_.Read(file).find(text) != std::string::npos;
    }
};

} // namespace

TEST_F(LivingLevelTest, TheGateTriggerLeadsToTheMeadowWhichSavesAndLoads) {
    dir_.Write("save/config.ini",
               "DisplayResolution = 0\nDisplayMode = 0\n{\n vid_logo \"1\"\n vid_prologue \"1\"\n}\n");

    CKorvaProcess program({"-qorp"});
    ASSERT_TRUE(program.Started());
    const std::optional<X11WindowInfo> window = WaitForWindowOfSize(program, 640, 480);
    ASSERT_TRUE(window);
    ASSERT_TRUE(WaitForOpenMainMenu(window->id)) << "the main menu did not open";
    ASSERT_TRUE(StartNewGame(window->id)) << "no game was started";

    ASSERT_TRUE(OpenConsole(window->id)) << Log();
    ASSERT_TRUE(WaitForLevel(window->id, "The village", kLongFrames)) << Log();
    // The player is put down on the spot in the gate, no walking needed.
    ASSERT_TRUE(TypeLine(window->id, "engine.game.player.teleport_to spot_gate"));
    ASSERT_TRUE(WaitShown([&] { return SaveHolds("save/current/globals.gs", " currentlevel \"meadow\""); },
                          kLongFrames))
        << "the gate did not lead to the meadow\n"
        << Log();
    EXPECT_TRUE(std::filesystem::exists(dir_.Path() / "save/current/village.ls"));
    ASSERT_TRUE(WaitForLevel(window->id, "The meadow", kLongFrames)) << Log();

    // The quick save holds the meadow; a mark made after it is gone once
    // the quick load has brought the saved meadow back. Both are asked for
    // through the interface's request variables, as the quick keys do (a
    // key can be dropped while the console hands the input back).
    ASSERT_TRUE(TypeLine(window->id, "engine.ui.savegame quicksave"));
    ASSERT_TRUE(WaitShown([&] {
        return SaveHolds("save/quicksave/globals.gs", " currentlevel \"meadow\"") &&
               std::filesystem::exists(dir_.Path() / "save/quicksave/meadow.ls");
    })) << "no quick save of the meadow\n"
        << Log();
    ASSERT_TRUE(TypeLine(window->id, "engine.game.mark after_the_save"));
    ASSERT_TRUE(TypeLine(window->id, "engine.game.mark"));
    ASSERT_TRUE(WaitForLog("engine.game.mark is \"after_the_save\""));
    ASSERT_TRUE(TypeLine(window->id, "engine.ui.loadgame quicksave"));
    EXPECT_TRUE(WaitShown(
        [&] {
            TypeLine(window->id, "engine.game.mark");
            return WaitForLog("engine.game.mark is not defined.", 30);
        },
        kLongFrames))
        << Log();
    EXPECT_TRUE(WaitForLevel(window->id, "The meadow", kFrames));

    ASSERT_TRUE(SendCloseRequest(window->id));
    EXPECT_EQ(program.WaitForExit(kTimeoutMs), 0);
}
